// Queueing into the draw layers: placement of screen and world sprites, culling, mirroring,
// rotation, tiles, pictures and the lists the render pass never shows.
#include <cmath>
#include <limits>

#include "graphics_test_support.h"
#include "maths/geometry.h"
#include "scene_images.h"

namespace {

using namespace graphics_test;

// Each test starts with an 800 x 600 view at the origin and the scene sheet loaded, so sprite 1 is
// 64 x 32 pixels and its half sizes are 32 and 16 in the sums below.
class DrawLayersTest : public GraphicsFixture {
  protected:
    // The base SetUp comes first because it makes the temporary folder current and creates the
    // window; the game files are written by relative name and initGraphics needs both. The set is
    // stored as "SCENE.CSV" and asked for in lower case, so the lookup has to ignore case.
    void SetUp() override {
        GraphicsFixture::SetUp();
        buildTrigTables();
        writeGameFiles(scene_images::entries(), scene_images::sets());
        ASSERT_TRUE(initGraphics());
        ASSERT_TRUE(graphics->loadTextureSet("scene.csv"));
        graphics->setViewRect(0, 0, 800, 600);
    }
    // The layer must hold an item, since back() of an empty list is undefined. The result refers
    // into the list, so take it again after queueing more on the same layer.
    const DrawItem& last(int layer) { return graphics->spriteList(layer).back(); }
    // Vertices run clockwise from the top left. The comparison is exact, which holds because the
    // expected corners are whole numbers that a float stores without error.
    static void expectCorners(const DrawItem& item, float left, float top, float right,
                              float bottom) {
        EXPECT_EQ(item.vertices[0].x, left);
        EXPECT_EQ(item.vertices[0].y, top);
        EXPECT_EQ(item.vertices[1].x, right);
        EXPECT_EQ(item.vertices[1].y, top);
        EXPECT_EQ(item.vertices[2].x, right);
        EXPECT_EQ(item.vertices[2].y, bottom);
        EXPECT_EQ(item.vertices[3].x, left);
        EXPECT_EQ(item.vertices[3].y, bottom);
        for (const SpriteVertex& v : item.vertices) {
            EXPECT_EQ(v.z, 0.0f);
            EXPECT_EQ(v.rhw, 1.0f);
        }
    }
};

TEST_F(DrawLayersTest, ScreenLayersPlaceByTheTopLeftCorner) {
    // Facing left and an angle of 300 are passed on purpose: this layer has to ignore both,
    // leaving an upright quad from (10, 20) to (10 + 64, 20 + 32) with u still running from 0 to
    // 0.5.
    graphics->drawSprite(2, 1, 10, 20, false, BlendMode::Alpha, 0xFFFFFFFF, 300, 1.0f, 1.0f);
    const DrawItem& item = last(2);
    expectCorners(item, 10, 20, 74, 52);
    EXPECT_EQ(item.vertices[0].u, 0.0f);  // neither mirrored nor rotated
    EXPECT_EQ(item.vertices[1].u, 0.5f);
    EXPECT_EQ(item.texture.get(),
              graphics->textureManager().findFrame(1)->texture->deviceTexture());
    // Scaling grows the quad away from its fixed corner: 64 x 2 gives a right edge of 128.
    graphics->drawSprite(1, 1, 0, 0, true, BlendMode::Alpha, 0xFFFFFFFF, 0, 2.0f, 1.0f);
    expectCorners(last(1), 0, 0, 128, 32);
}

TEST_F(DrawLayersTest, WorldLayersCentreOnTheCameraPosition) {
    // The position is the centre here, so the left edge is 10 - 32 = -22 and the top is 20 - 16 =
    // 4.
    graphics->drawSprite(3, 1, 10, 20, true, BlendMode::Alpha, 0xFFFFFFFF, 0, 1.0f, 1.0f);
    expectCorners(last(3), -22, 4, 42, 36);
    graphics->setViewRect(100, 0, 900, 600);
    graphics->drawSprite(3, 1, 10, 20, true, BlendMode::Alpha, 0xFFFFFFFF, 0, 1.0f, 1.0f);
    EXPECT_EQ(graphics->spriteList(3).size(), 1u);  // 10 + 48 < 100: culled
    // The view's left edge is subtracted before placing: 200 - 100 puts the centre at 100, and the
    // doubled half width of 64 reaches to either side.
    graphics->drawSprite(4, 1, 200, 20, true, BlendMode::Alpha, 0xFFFFFFFF, 0, 2.0f, 1.0f);
    expectCorners(last(4), 100 - 64, 4, 100 + 64, 36);
}

TEST_F(DrawLayersTest, CullingBoundIsTheSumOfBothHalfSizes) {
    graphics->setViewRect(100, 100, 900, 700);
    // One reach of 48 serves both axes, although the sprite extends only 32 sideways and 16 up or
    // down.
    const int reach = 32 + 16;
    graphics->drawSprite(5, 1, 100 - reach - 1, 300, true, BlendMode::Alpha, 0xFFFFFFFF, 0, 1, 1);
    EXPECT_TRUE(graphics->spriteList(5).empty());
    // The bound is inclusive: a centre at 52 is kept, while the one at 51 just before it was
    // dropped.
    graphics->drawSprite(5, 1, 100 - reach, 300, true, BlendMode::Alpha, 0xFFFFFFFF, 0, 1, 1);
    EXPECT_EQ(graphics->spriteList(5).size(), 1u);
    // One pixel beyond the right, bottom and top bounds in turn; the count must stay at the single
    // item kept above.
    graphics->drawSprite(5, 1, 900 + reach + 1, 300, true, BlendMode::Alpha, 0xFFFFFFFF, 0, 1, 1);
    graphics->drawSprite(5, 1, 300, 700 + reach + 1, true, BlendMode::Alpha, 0xFFFFFFFF, 0, 1, 1);
    graphics->drawSprite(5, 1, 300, 100 - reach - 1, true, BlendMode::Alpha, 0xFFFFFFFF, 0, 1, 1);
    EXPECT_EQ(graphics->spriteList(5).size(), 1u);
}

TEST_F(DrawLayersTest, DrawSpriteAtRoundsTheFixedPositionDown) {
    FixedVec position;
    // Negative input tells rounding down from truncation: -1 has to become pixel -1, where
    // truncation would give 0 and shift the quad right by one. At the other end 1023 still belongs
    // to pixel 0.
    position.x = -1;
    position.y = 1023;
    // The quad is centred on the position even on layer 1, where drawSprite places by the top left
    // corner.
    graphics->drawSpriteAt(1, 1, &position, true, BlendMode::Alpha, 0xFFFFFFFF, 0, 1, 1);
    expectCorners(last(1), -1 - 32, 0 - 16, -1 + 32, 0 + 16);
}

TEST_F(DrawLayersTest, FacingLeftSwapsOnlyTheUCoordinates) {
    graphics->drawSprite(6, 1, 300, 300, true, BlendMode::Alpha, 0xFFFFFFFF, 0, 1, 1);
    graphics->drawSprite(6, 1, 300, 300, false, BlendMode::Alpha, 0xFFFFFFFF, 0, 1, 1);
    // Both references are taken after the second draw, because a growing list would invalidate
    // earlier ones.
    const DrawItem& right = graphics->spriteList(6)[0];
    const DrawItem& left = graphics->spriteList(6)[1];
    // Each index maps to the vertex at the other end of the same horizontal edge, so v must agree
    // while u is exchanged.
    const int swapped[4] = {1, 0, 3, 2};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(left.vertices[i].x, right.vertices[i].x);
        EXPECT_EQ(left.vertices[i].y, right.vertices[i].y);
        EXPECT_EQ(left.vertices[i].v, right.vertices[i].v);
        EXPECT_EQ(left.vertices[i].u, right.vertices[swapped[i]].u);
    }
}

TEST_F(DrawLayersTest, QuarterTurnMovesEachCornerClockwise) {
    // An angle of 256 is a quarter turn. The top left corner, at (-32, -16) from the centre, moves
    // to (16, -32), which is (316, 268) on the screen.
    graphics->drawSprite(7, 1, 300, 300, true, BlendMode::Alpha, 0xFFFFFFFF, 256, 1, 1);
    const DrawItem& item = last(7);
    // (a, -b) becomes (b, a), and likewise for every corner.
    const int a = 32, b = 16;
    const int expected[4][2] = {{b, -a}, {b, a}, {-b, a}, {-b, -a}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(item.vertices[i].x, 300 + expected[i][0]) << i;
        EXPECT_EQ(item.vertices[i].y, 300 + expected[i][1]) << i;
    }
}

TEST_F(DrawLayersTest, UnknownSpritesAndLayersQueueNothing) {
    graphics->drawSprite(2, 999, 0, 0, true, BlendMode::Alpha, 0xFFFFFFFF, 0, 1, 1);
    graphics->drawSprite(14, 1, 0, 0, true, BlendMode::Alpha, 0xFFFFFFFF, 0, 1, 1);
    graphics->drawSprite(-1, 1, 0, 0, true, BlendMode::Alpha, 0xFFFFFFFF, 0, 1, 1);
    graphics->fillRect(14, 0, 0, 1, 1, 0);
    // All layers are checked, not just layer 2, so that an out-of-range index that lands in some
    // other list is noticed too.
    for (int layer = 0; layer < DrawLayer::Count; ++layer) {
        EXPECT_TRUE(graphics->spriteList(layer).empty());
        EXPECT_TRUE(graphics->fillList(layer).empty());
    }
}

TEST_F(DrawLayersTest, TilesAddressTheirCellOfTheSixteenBySixteenGrid) {
    struct Case {
        std::uint8_t tile;
        float u, v;
    };
    // The low four bits of the tile number pick the column and the high four the row, each cell
    // being 1/16 wide. For 0x12 that is column 2 and row 1, hence u = 0.125 and v = 0.0625. These
    // fractions are exact in a float, so plain equality works.
    for (const Case& c :
         {Case{0x00, 0, 0}, Case{0xFF, 0.9375f, 0.9375f}, Case{0x12, 0.125f, 0.0625f}}) {
        graphics->drawTile(c.tile, 64, 96, 0xFFFFFFFF, BlendMode::Alpha);
        const DrawItem& item = last(DrawLayer::Tiles);
        expectCorners(item, 64, 96, 96, 128);
        EXPECT_EQ(item.vertices[0].u, c.u);
        EXPECT_EQ(item.vertices[0].v, c.v);
        EXPECT_EQ(item.vertices[2].u, c.u + 0.0625f);
        EXPECT_EQ(item.vertices[2].v, c.v + 0.0625f);
        // No tileset is loaded in this test; the tile is queued all the same, with an empty
        // texture.
        EXPECT_FALSE(item.texture);
    }
}

TEST_F(DrawLayersTest, PictureNeedsALoadedImageWhileTheBackgroundIsAlwaysQueued) {
    graphics->drawPicture();
    EXPECT_TRUE(graphics->spriteList(0).empty());
    graphics->drawBackground();
    // No background image has been loaded either, yet the item is there and fills the whole view.
    ASSERT_EQ(graphics->spriteList(DrawLayer::Background).size(), 1u);
    expectCorners(last(DrawLayer::Background), 0, 0, 800, 600);
    ASSERT_TRUE(graphics->loadPicture("pic.png"));
    graphics->drawPicture();
    const DrawItem& picture = last(0);
    expectCorners(picture, 0, 0, 100, 60);
    EXPECT_EQ(picture.blend, BlendMode::Opaque);
    // The 100 x 60 image sits in a 128 x 64 texture, so the quad must stop at the image's edge
    // instead of at 1, or padding would show.
    EXPECT_FLOAT_EQ(picture.vertices[2].u, 100.0f / 128);
    EXPECT_FLOAT_EQ(picture.vertices[2].v, 60.0f / 64);
}

TEST_F(DrawLayersTest, ClearingKeepsTheReservedRoom) {
    const std::size_t room = graphics->spriteList(4).capacity();
    EXPECT_GE(room, 100u);
    EXPECT_GE(graphics->spriteList(DrawLayer::Tiles).capacity(), 588u);
    // A hundred items fit in the room checked above, so neither the filling nor the clearing may
    // change the capacity.
    for (int i = 0; i < 100; ++i)
        graphics->drawSprite(4, 1, 300, 300, true, 1, ~0u, 0, 1, 1);
    graphics->clearLayer(4);
    EXPECT_TRUE(graphics->spriteList(4).empty());
    EXPECT_EQ(graphics->spriteList(4).capacity(), room);
}

// "ZUR.TIP" rectangles that are huge but finite: their sprites, at any scale and place, stay
// quads of finite corners within the sprite size limit, and a huge one still covers the view.
class HugeSpriteTest : public GraphicsFixture {
  protected:
    // Multiplying 1e38 by a texture width of 100 already exceeds the largest float, about 3.4e38,
    // so unlimited sizes would become infinite. Sprite 2 runs from a positive to a negative edge
    // to cover reversed rectangles.
    void SetUp() override {
        GraphicsFixture::SetUp();
        buildTrigTables();
        writeGameFiles(
            {{"wide.png", test_images::solidPng(100, 60, 0xFF112233)}},
            {{"HUGE.CSV",
              {{"wide.png", {{1, 0, 0, 1e38f, 1e38f}, {2, 1e38f, 1e38f, -1e38f, -1e38f}}}}}});
        ASSERT_TRUE(initGraphics());
        ASSERT_TRUE(graphics->loadTextureSet("huge.csv"));
        graphics->setViewRect(0, 0, 800, 600);
    }
};

TEST_F(HugeSpriteTest, SizesAndCoordinatesAreHeldWithinTheirLimits) {
    const SpriteFrame* huge = graphics->textureManager().findFrame(1);
    EXPECT_EQ(huge->halfWidth, kMaxSpriteHalfSize);
    EXPECT_EQ(huge->halfHeight, kMaxSpriteHalfSize);
    EXPECT_EQ(huge->uLeft, 0.0f);
    EXPECT_EQ(huge->uRight, kMaxTextureCoordinate);
    EXPECT_EQ(huge->vBottom, kMaxTextureCoordinate);
    // Limiting keeps the sign: right minus left is negative, so the half width stops at the
    // negative limit and the coordinates at opposite ends.
    const SpriteFrame* reversed = graphics->textureManager().findFrame(2);
    EXPECT_EQ(reversed->halfWidth, -kMaxSpriteHalfSize);
    EXPECT_EQ(reversed->uLeft, kMaxTextureCoordinate);
    EXPECT_EQ(reversed->uRight, -kMaxTextureCoordinate);
}

TEST_F(HugeSpriteTest, QuadsStayFiniteAtAnyScaleAndPlace) {
    // The infinite and NaN scales must not reach the vertices, and the extreme places would
    // overflow if the view offset or half size were added in int.
    const float scales[] = {1.0f, 1e30f, -1e30f, HUGE_VALF, std::nanf("")};
    const int places[] = {400, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    for (int id : {1, 2}) {
        for (float scale : scales) {
            for (int place : places) {
                // Zero covers the upright quad and 300 the turned one, where an infinite size
                // times a zero sine or cosine would give NaN.
                for (int angle : {0, 300}) {
                    graphics->drawSprite(2, id, place, place, true, 1, ~0u, angle, scale, scale);
                    graphics->drawSprite(5, id, place, place, true, 1, ~0u, angle, scale, scale);
                }
            }
        }
    }
    // Corners lie within the place and twice the largest size from it.
    const double bound = 2.0 * std::numeric_limits<int>::max() + 4.0 * kMaxSpriteHalfSize;
    for (int layer : {2, 5}) {
        // Layer 5 culls by place, so the number of items is left open; requiring at least one
        // keeps the loop below from passing without checking anything.
        ASSERT_FALSE(graphics->spriteList(layer).empty());
        for (const DrawItem& item : graphics->spriteList(layer)) {
            for (const SpriteVertex& v : item.vertices) {
                ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
                ASSERT_LE(std::fabs(v.x), bound);
                ASSERT_LE(std::fabs(v.y), bound);
            }
        }
    }
}

TEST_F(HugeSpriteTest, AHugeSpriteCoversTheView) {
    // The centre of the view is used, so culling has no reason to drop the sprite and the quad
    // extends by the size limit on each side.
    graphics->drawSprite(5, 1, 400, 300, true, 1, ~0u, 0, 1.0f, 1.0f);
    ASSERT_EQ(graphics->spriteList(5).size(), 1u);
    const SpriteVertex* v = graphics->spriteList(5).back().vertices;
    EXPECT_EQ(v[0].x, 400.0f - kMaxSpriteHalfSize);
    EXPECT_EQ(v[0].y, 300.0f - kMaxSpriteHalfSize);
    EXPECT_EQ(v[2].x, 400.0f + kMaxSpriteHalfSize);
    EXPECT_EQ(v[2].y, 300.0f + kMaxSpriteHalfSize);
}

}  // namespace
