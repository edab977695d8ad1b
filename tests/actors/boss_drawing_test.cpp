// What the bosses and their shots queue for drawing: layers, tints, the thrower's two bodies,
// the turned dive, the drop's trail and the column's fade, read back from the draw layers with a
// texture set whose every sprite has its own cell.
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "boss_world.h"
#include "graphics/direct_graphics.h"
#include "graphics/graphics_test_support.h"

namespace boss_test {
namespace {

namespace fs = std::filesystem;

const std::vector<int> kIds = {4800, 4801, 4802, 4805, 4842, 4880, 4881, 4882, 4883, 4884,
                               4940, 4941, 4942, 4990, 4991, 4992, 4993, 6050, 6051, 6052};
constexpr int kCells = 8;
constexpr int kCellPixels = 16;

struct Drawn {
    int sprite;
    std::uint32_t colour;
    std::int32_t blend;
    float left, top, right, bottom;
    bool axisAligned;

    float centreX() const { return (left + right) / 2; }
    float centreY() const { return (top + bottom) / 2; }
    float height() const { return bottom - top; }
};

class BossDrawingTest : public BossTest {
  protected:
    // The folder with the texture set must be in place before the world starts.
    void SetUp() override {
        char pattern[] = "/tmp/zur_boss_drawing_XXXXXX";
        base = mkdtemp(pattern);
        previous = fs::current_path();
        fs::current_path(base);
        graphics_test::TextureSpec sheet{"boss.png", {}};
        for (std::size_t i = 0; i < kIds.size(); ++i) {
            const float column = static_cast<float>(i % kCells);
            const float row = static_cast<float>(i / kCells);
            sheet.sprites.push_back({static_cast<std::uint32_t>(kIds[i]), column / kCells,
                                     row / kCells, (column + 1) / kCells, (row + 1) / kCells});
        }
        const int side = kCells * kCellPixels;
        std::vector<std::uint32_t> white(static_cast<std::size_t>(side * side), 0xFFFFFFFF);
        graphics_test::writeFile(
            "ZUR.pack",
            graphics_test::packFile({{"boss.png", test_images::encodePng(side, side, white)}}));
        graphics_test::writeFile("ZUR.TIP", graphics_test::tipFile({{"BOSS.CSV", {sheet}}}));
        ASSERT_TRUE(world.startGraphics("boss.csv"));
        BossTest::SetUp();
        clearLayers();
    }
    void TearDown() override {
        fs::current_path(previous);
        std::error_code ignored;
        fs::remove_all(base, ignored);
    }

    void clearLayers() { world.graphics().clearAllLayers(); }

    std::vector<Drawn> drawnOn(int layer) {
        std::vector<Drawn> drawn;
        for (const DrawItem& item : world.graphics().spriteList(layer)) {
            float minU = 1;
            float minV = 1;
            Drawn d{0, item.vertices[0].diffuse, item.blend, 1e9f, 1e9f, -1e9f, -1e9f, true};
            for (const SpriteVertex& v : item.vertices) {
                minU = std::min(minU, v.u);
                minV = std::min(minV, v.v);
                d.left = std::min(d.left, v.x);
                d.top = std::min(d.top, v.y);
                d.right = std::max(d.right, v.x);
                d.bottom = std::max(d.bottom, v.y);
            }
            d.axisAligned = item.vertices[0].y == item.vertices[1].y;
            const int cell = static_cast<int>(std::lround(minV * kCells)) * kCells +
                             static_cast<int>(std::lround(minU * kCells));
            d.sprite = kIds[static_cast<std::size_t>(cell)];
            drawn.push_back(d);
        }
        return drawn;
    }

    fs::path base;
    fs::path previous;
};

TEST_F(BossDrawingTest, ThrowerDrawsItsLowerBody224PixelsBelowItsUpperBody) {
    Actor* boss = addBoss(3, 800, 300, 0);
    think(boss);
    const std::vector<Drawn> drawn = drawnOn(7);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].sprite, 6052);
    EXPECT_EQ(drawn[1].sprite, 6050);
    EXPECT_FLOAT_EQ(drawn[1].centreX(), drawn[0].centreX());
    EXPECT_FLOAT_EQ(drawn[1].centreY() - drawn[0].centreY(), 224.0f);
    EXPECT_EQ(drawn[0].colour, 0xFFFFFFFFu);
    EXPECT_EQ(drawn[0].blend, BlendMode::Alpha);
}

TEST_F(BossDrawingTest, HurtBossesBlinkRedButTheGunnerNever) {
    Actor* walker = addBoss(4, 300, 200);
    Actor* gunner = addBoss(0, 600, 200);
    walker->hurtTimer = 9;
    gunner->hurtTimer = 9;
    think(walker);
    think(gunner);
    const std::vector<Drawn> drawn = drawnOn(7);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].sprite, 4990);
    EXPECT_EQ(drawn[0].colour, 0xFFFF8080u);
    EXPECT_EQ(drawn[1].colour, 0xFFFFFFFFu);
    clearLayers();
    walker->hurtTimer = 7;
    think(walker);
    EXPECT_EQ(drawnOn(7).at(0).colour, 0xFFFFFFFFu);
}

TEST_F(BossDrawingTest, BrawlerDiveIsTurnedAlongItsFlight) {
    Actor* boss = addBoss(1, 800, 200);
    boss->setState(boss1Animations, 4);
    boss->stateWork[0] = 1;
    boss->onGround = 0;
    boss->velocity.setPixels(0, 2);
    think(boss);
    const std::vector<Drawn> drawn = drawnOn(7);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_FALSE(drawn[0].axisAligned);
    EXPECT_GE(drawn[0].sprite, 4881);
    EXPECT_LE(drawn[0].sprite, 4884);
}

TEST_F(BossDrawingTest, TrailDropDrawsTwoFadingCopiesBehindItself) {
    Actor* drop = makeShot(BossShotKind::TrailDrop, at(600, 300), nullptr, 1, nullptr);
    drop->stateWork[0] = 200;
    drop->stateWork[1] = -64;
    ASSERT_TRUE(actors().addEnemyShot(drop));
    think(drop);
    const std::vector<Drawn> drawn = drawnOn(5);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].colour, 0x66FFFFFFu);
    EXPECT_EQ(drawn[0].blend, BlendMode::AlphaModulate);
    EXPECT_EQ(drawn[1].colour, 0xCCFFFFFFu);
    EXPECT_EQ(drawn[2].colour, 0xFFFFFFFFu);
    EXPECT_EQ(drawn[2].blend, BlendMode::Alpha);
    for (const Drawn& d : drawn) {
        EXPECT_EQ(d.sprite, 4842);
    }
    // The main sprite sits where this frame's move takes it: 10 pixels left, 9.1 up.
    EXPECT_NEAR(drawn[0].centreX() - drawn[2].centreX(), 10.0f, 1.0f);
}

TEST_F(BossDrawingTest, PullingColumnFadesInStretchedDownTheScreen) {
    Actor* column = makeShot(BossShotKind::PullingColumn, at(600, 300), nullptr, 1, nullptr);
    column->stateWork[3] = 264;
    Actor* boss = addBoss(2, 900, 200);
    column->parent = boss;
    ASSERT_TRUE(actors().addEnemyShot(column));
    think(column, 10);
    const std::vector<Drawn> drawn = drawnOn(5);
    ASSERT_EQ(drawn.size(), 10u);
    // Alpha 8 per frame: 80 at the tenth.
    EXPECT_EQ(drawn.back().colour, 0x50FFFFFFu);
    EXPECT_EQ(drawn.back().blend, BlendMode::AlphaModulate);
    EXPECT_NEAR(drawn.back().height(), 16.0f * 1.5625f, 1.5f);
}

}  // namespace
}  // namespace boss_test
