// Drawing the map around the camera: 20 rows of 27 tiles, edge tiles repeated beyond the map,
// hidden tiles left out, and the view rectangle for the world-space sprites.
#include <gtest/gtest.h>

#include <cmath>

#include "graphics/direct_graphics.h"
#include "support/stage_builder.h"
#include "test_actors.h"
#include "world/actor_manager.h"
#include "world/stage_map.h"

namespace {

// The tile number a queued tile quad shows, read back from its texture coordinates.
int tileShown(const DrawItem& item) {
    const SpriteVertex& topLeft = item.vertices[0];
    return static_cast<int>(std::lround(topLeft.u * 16.0f)) +
           16 * static_cast<int>(std::lround(topLeft.v * 16.0f));
}

class StageDraw : public testing::Test {
  protected:
    void load(const stage_builder::Stage& stage) {
        ASSERT_TRUE(test_actors::load(map, actors, stage));
    }

    const std::vector<DrawItem>& tiles() const { return graphics.spriteList(DrawLayer::Tiles); }

    StageMap map;
    ActorManager actors;
    DirectGraphics graphics;
};

TEST_F(StageDraw, EmptyMapDrawsNothingAndLeavesTheView) {
    graphics.setViewRect(1, 2, 3, 4);
    map.draw(100, 100, graphics);
    EXPECT_TRUE(tiles().empty());
    EXPECT_EQ(graphics.getViewRect().left, 1);
    EXPECT_EQ(graphics.getViewRect().bottom, 4);
}

TEST_F(StageDraw, TwentyRowsOfTwentySevenAroundTheCamera) {
    stage_builder::Stage stage(50, 30);
    for (std::int32_t r = 0; r < 30; ++r) {
        for (std::int32_t c = 0; c < 50; ++c) {
            stage.set(c, r, static_cast<std::uint8_t>((r * 50 + c) % 256));
        }
    }
    load(stage);
    map.draw(1000, 1000, graphics);  // camera (600, 360)
    ASSERT_EQ(tiles().size(), 540u);
    const DrawItem& first = tiles().front();
    // Column 18, row 11 at 18 * 32 - 600, 11 * 32 - 360.
    EXPECT_EQ(first.vertices[0].x, -24.0f);
    EXPECT_EQ(first.vertices[0].y, -8.0f);
    EXPECT_EQ(first.vertices[0].diffuse, 0xFFFFFFFFu);
    EXPECT_EQ(first.blend, BlendMode::Alpha);
    EXPECT_EQ(tileShown(first), (11 * 50 + 18) % 256);
    // Row by row, each from the left.
    EXPECT_EQ(tileShown(tiles()[1]), (11 * 50 + 19) % 256);
    EXPECT_EQ(tileShown(tiles()[27]), (12 * 50 + 18) % 256);
    const RECT& view = graphics.getViewRect();
    EXPECT_EQ(view.left, 600);
    EXPECT_EQ(view.top, 360);
    EXPECT_EQ(view.right, 1400);
    EXPECT_EQ(view.bottom, 960);
}

TEST_F(StageDraw, HiddenTilesAreLeftOut) {
    stage_builder::Stage stage(50, 30);
    stage.attributes[0].hidden = 1;
    stage.set(3, 2, 5);
    load(stage);
    map.draw(100, 100, graphics);
    ASSERT_EQ(tiles().size(), 1u);
    EXPECT_EQ(tiles()[0].vertices[0].x, 96.0f);
    EXPECT_EQ(tiles()[0].vertices[0].y, 64.0f);
    EXPECT_EQ(tileShown(tiles()[0]), 5);
}

TEST_F(StageDraw, SmallMapRepeatsItsEdgeTiles) {
    // 20 by 10 tiles: the camera stays at (-160, -280); rows -9 .. 10, columns -5 .. 21.
    stage_builder::Stage stage(20, 10);
    stage.attributes[0].hidden = 1;
    stage.set(0, 0, 7);   // the top-left corner
    stage.set(19, 9, 8);  // the bottom-right corner
    load(stage);
    map.draw(300, 200, graphics);
    // Corner 7 fills rows -9 .. 0 by columns -5 .. 0; corner 8 rows 9 .. 10 by columns 19 .. 21.
    ASSERT_EQ(tiles().size(), 10u * 6u + 2u * 3u);
    EXPECT_EQ(tileShown(tiles().front()), 7);
    EXPECT_EQ(tiles().front().vertices[0].x, -5 * 32 + 160.0f);
    EXPECT_EQ(tiles().front().vertices[0].y, -9 * 32 + 280.0f);
    EXPECT_EQ(tileShown(tiles().back()), 8);
    EXPECT_EQ(tiles().back().vertices[0].x, 21 * 32 + 160.0f);
    EXPECT_EQ(tiles().back().vertices[0].y, 10 * 32 + 280.0f);
    EXPECT_EQ(graphics.getViewRect().left, -160);
    EXPECT_EQ(graphics.getViewRect().top, -280);
}

}  // namespace
