// What the bosses and their shots queue for drawing: layers, tints, the thrower's two bodies,
// the turned dive, the drop's trail and the column's fade, read back from the draw layers with a
// texture set whose every sprite has its own cell.
#include <memory>

#include "boss_world.h"
#include "drawn_sprites.h"
#include "graphics/direct_graphics.h"
#include "support/temp_folder.h"

namespace boss_test {
namespace {

const std::vector<int> kIds = {4800, 4801, 4802, 4805, 4842, 4880, 4881, 4882, 4883, 4884,
                               4940, 4941, 4942, 4990, 4991, 4992, 4993, 6050, 6051, 6052};
constexpr int kCells = 8;
constexpr int kCellPixels = 16;

using drawn_sprites::Drawn;

class BossDrawingTest : public BossTest {
  protected:
    // The folder with the texture set must be in place before the world starts.
    void SetUp() override {
        drawn_sprites::writeSheet("boss.png", "BOSS.CSV", kIds, kCells, kCellPixels);
        ASSERT_TRUE(world.startGraphics("boss.csv"));
        BossTest::SetUp();
        clearLayers();
    }

    void clearLayers() { world.graphics().clearAllLayers(); }

    std::vector<Drawn> drawnOn(int layer) {
        return drawn_sprites::drawnOn(world.graphics(), layer, kIds, kCells);
    }

    TempFolder folder;
    WorkingDirectory inFolder{folder.root()};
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
    boss->stateWork[kBrawlerLeapPhase] = 1;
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
    drop->stateWork[kDropTargetX] = 200;
    drop->stateWork[kDropTargetY] = -64;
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
    column->stateWork[kColumnFramesLeft] = 264;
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
