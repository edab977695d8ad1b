// Tile collision at edges and corners, map clamping, conveyors, springs, damaging tiles and the
// camera at the map's edges.
#include <gtest/gtest.h>

#include "actors/hero.h"
#include "support/stage_builder.h"
#include "test_actors.h"
#include "world/actor_manager.h"
#include "world/stage_map.h"

namespace {

using test_actors::box;

// These are tile numbers. Each one indexes stage.attributes, where the fixture below gives it its
// behaviour.
constexpr std::uint8_t kWall = 1;
constexpr std::uint8_t kFloor = 2;
constexpr std::uint8_t kCeiling = 3;
constexpr std::uint8_t kConveyorLeft = 4;
constexpr std::uint8_t kConveyorRight = 5;
constexpr std::uint8_t kSpring = 6;
constexpr std::uint8_t kSpikes = 7;

class TileCollision : public testing::Test {
  protected:
    // A map of 20 by 12 tiles; every test places its own tiles.
    TileCollision() : stage(20, 12) {
        // Collision 2 stops a fall, 1 stops a rise, and 3 does both and also stops sideways moves.
        // In the four-value entries the third value is the effect, 1 and 2 for conveyors to the
        // left and right and 3 for a spring, and the fourth is the damage.
        stage.attributes[kWall].collision = 3;
        stage.attributes[kFloor].collision = 2;
        stage.attributes[kCeiling].collision = 1;
        stage.attributes[kConveyorLeft] = {0, 3, 1, 0};
        stage.attributes[kConveyorRight] = {0, 3, 2, 0};
        stage.attributes[kSpring] = {0, 3, 3, 0};
        stage.attributes[kSpikes] = {0, 0, 0, 5};
    }

    // The map holds the tiles as they were at the load, so a test that edits `stage` afterwards
    // has to call this again.
    void load() { ASSERT_TRUE(test_actors::load(map, actors, stage)); }

    // Serves for velocities too, as pixels per frame; one pixel is 1024 units.
    static FixedVec pixels(std::int32_t x, std::int32_t y) {
        FixedVec v;
        return v.setPixels(x, y);
    }

    stage_builder::Stage stage;
    StageMap map;
    ActorManager actors;
};

TEST_F(TileCollision, FallingBoxComesToRestOnAFloor) {
    stage.fillRow(10, kFloor);
    load();
    const Rect b = box(-10, -20, 10, 20);
    FixedVec position = pixels(100, 280);  // bottom at 300, 24 pixels down into row 10
    FixedVec velocity = pixels(0, 24);
    std::uint8_t onGround = 0;
    // The bottom would reach 300 + 24 = 324, inside row 10 (320 to 351), so the box is set onto
    // 320 and the call answers false for a hit.
    EXPECT_FALSE(map.collideVertical(b, position, velocity, onGround));
    EXPECT_EQ(position.pixelY() + 20, 320);
    EXPECT_EQ(position.y % 1024, 0);
    EXPECT_EQ(velocity.y, 0);
    EXPECT_EQ(onGround, 1);

    // Next frame, with gravity added, it stays.
    velocity.applyGravity();
    // collide answers for the sideways pass: no wall.
    EXPECT_TRUE(map.collide(b, position, velocity, onGround));
    EXPECT_EQ(position.pixelY() + 20, 320);
    EXPECT_EQ(onGround, 1);
}

TEST_F(TileCollision, PlatformsAndCeilingsStopOneWay) {
    stage.fillRow(5, kFloor);
    stage.fillRow(8, kCeiling);
    load();
    const Rect b = box(-10, -10, 10, 10);
    std::uint8_t onGround = 1;

    // Up through a floor-only row.
    FixedVec position = pixels(100, 6 * 32 + 11);
    // The top edge goes from 193 to 188, into row 5 (160 to 191), and is let through; onGround is
    // cleared because the box did not land.
    FixedVec velocity = pixels(0, -5);
    EXPECT_TRUE(map.collideVertical(b, position, velocity, onGround));
    EXPECT_EQ(velocity.y, -5 * 1024);
    EXPECT_EQ(onGround, 0);

    // Sideways into it.
    position = pixels(100, 5 * 32 + 16);
    velocity = pixels(8, 0);
    EXPECT_TRUE(map.collideSideways(b, position, velocity));
    EXPECT_EQ(velocity.x, 8 * 1024);

    // Falling onto a ceiling-only row.
    position = pixels(100, 8 * 32 - 12);
    velocity = pixels(0, 5);
    EXPECT_TRUE(map.collideVertical(b, position, velocity, onGround));
    EXPECT_EQ(velocity.y, 5 * 1024);

    // Jumping into it from below: the top lands on the tile's bottom edge.
    position = pixels(100, 9 * 32 + 12);
    // The top edge would go from 290 to 285, inside row 8 (256 to 287), and is set to 288 instead.
    velocity = pixels(0, -5);
    EXPECT_FALSE(map.collideVertical(b, position, velocity, onGround));
    EXPECT_EQ(position.pixelY() - 10, 9 * 32);
    EXPECT_EQ(velocity.y, 0);
    EXPECT_EQ(onGround, 0);
}

// Column 5 covers x 160 to 191. The right edge would reach 163 and is set to 159; the left edge
// would reach 187 and is set to 193. Each ends one pixel away from the tile's border at 160 or
// 192.
TEST_F(TileCollision, WallsLeaveOnePixelOfAir) {
    for (int r = 0; r < 12; ++r) {
        stage.set(5, r, kWall);
    }
    load();
    const Rect b = box(-10, -10, 10, 10);

    FixedVec position = pixels(145, 100);  // right edge 155
    FixedVec velocity = pixels(8, 0);
    EXPECT_FALSE(map.collideSideways(b, position, velocity));
    EXPECT_EQ(position.pixelX() + 10, 159);
    EXPECT_EQ(velocity.x, 0);

    position = pixels(205, 100);  // left edge 195
    velocity = pixels(-8, 0);
    EXPECT_FALSE(map.collideSideways(b, position, velocity));
    EXPECT_EQ(position.pixelX() - 10, 193);
    EXPECT_EQ(velocity.x, 0);
}

TEST_F(TileCollision, ProbeCountFollowsTheBoxSizeNotItsAlignment) {
    // A 32-pixel box with its left edge at x = 16 spans columns 0 and 1 but probes column 0.
    stage.set(1, 10, kFloor);
    load();
    const Rect b = box(0, -20, 32, 20);
    FixedVec position = pixels(16, 290);
    FixedVec velocity = pixels(0, 12);
    std::uint8_t onGround = 0;
    // The number of probes is the width divided by 32, rounded up: 32 gives one, 33 gives two. The
    // floor tile in column 1 is therefore missed here, though the box covers x 16 to 48.
    EXPECT_TRUE(map.collideVertical(b, position, velocity, onGround));
    EXPECT_EQ(onGround, 0);

    // 33 pixels wide probes two columns.
    const Rect wider = box(0, -20, 33, 20);
    velocity = pixels(0, 12);
    EXPECT_FALSE(map.collideVertical(wider, position, velocity, onGround));
    EXPECT_EQ(onGround, 1);
}

// Width 0 gives no probes, so even the stop below the map, which a 20-pixel box meets in
// BelowTheMapTheFallStopsEveryFrame, does not happen.
TEST_F(TileCollision, ZeroWidthBoxProbesNothing) {
    load();
    FixedVec position = pixels(100, 1000);  // far below the map
    FixedVec velocity = pixels(0, 5);
    std::uint8_t onGround = 0;
    EXPECT_TRUE(map.collideVertical(box(0, -5, 0, 5), position, velocity, onGround));
    EXPECT_EQ(velocity.y, 5 * 1024);
}

// Below the map the vertical speed is zeroed without counting as a landing: the answer stays true
// and onGround is cleared. The caller adds the velocity itself, so the box hangs at 424.
TEST_F(TileCollision, BelowTheMapTheFallStopsEveryFrame) {
    load();
    const Rect b = box(-10, -10, 10, 10);
    FixedVec position = pixels(100, 12 * 32 + 40);
    for (int frame = 0; frame < 3; ++frame) {
        FixedVec velocity = pixels(0, 6);
        std::uint8_t onGround = 1;
        EXPECT_TRUE(map.collideVertical(b, position, velocity, onGround));
        EXPECT_EQ(velocity.y, 0);
        EXPECT_EQ(onGround, 0);
        position.add(velocity);
    }
    EXPECT_EQ(position.pixelY(), 12 * 32 + 40);
}

// Unlike a vertical move, a sideways one outside the map's rows keeps its speed.
TEST_F(TileCollision, SidewaysProbesOutsideTheArrayStopNothing) {
    load();
    FixedVec position = pixels(100, -200);
    FixedVec velocity = pixels(-7, 0);
    EXPECT_TRUE(map.collideSideways(box(-10, -10, 10, 10), position, velocity));
    EXPECT_EQ(velocity.x, -7 * 1024);
}

// With no tiles, every probe falls outside the map: the fall is stopped as it is below a loaded
// map, and the sideways speed is kept.
TEST_F(TileCollision, EmptyMapStopsVerticalMovesOnly) {
    StageMap empty;
    FixedVec position = pixels(10, 10);
    FixedVec velocity = pixels(3, 3);
    std::uint8_t onGround = 1;
    EXPECT_TRUE(empty.collide(box(-5, -5, 5, 5), position, velocity, onGround));
    EXPECT_EQ(velocity.y, 0);
    EXPECT_EQ(velocity.x, 3 * 1024);
    EXPECT_EQ(onGround, 0);
}

// The tile index is row * width + column, so 3 * 20 + 20 = 80 = 4 * 20 + 0. The right edge moving
// from 636 to 642 meets that wall.
TEST_F(TileCollision, ColumnsPastTheRightEdgeContinueInTheNextRow) {
    // Column 20 of row 3 is the index of column 0 of row 4.
    stage.set(0, 4, kWall);
    load();
    const Rect b = box(-10, -10, 10, 10);
    FixedVec position = pixels(20 * 32 - 14, 3 * 32 + 16);  // right edge 636, row 3
    FixedVec velocity = pixels(6, 0);
    EXPECT_FALSE(map.collideSideways(b, position, velocity));
    EXPECT_EQ(position.pixelX() + 10, 20 * 32 - 1);
}

TEST_F(TileCollision, TallBoxProbesEveryRowOfItsLeadingEdge) {
    // 120 pixels from y = 178 probe four rows, 5 to 8; a wall in the last of them stops it.
    stage.set(6, 8, kWall);
    load();
    const Rect b = box(-10, -60, 10, 60);
    FixedVec position = pixels(6 * 32 - 12, 9 * 32 - 50);
    FixedVec velocity = pixels(4, 0);
    // 120 / 32 rounds up to four probes, counted from the row of the top edge. The right edge
    // would go from 190 to 194, into column 6.
    EXPECT_FALSE(map.collideSideways(b, position, velocity));
    EXPECT_EQ(position.pixelX() + 10, 6 * 32 - 1);
}

// Only the velocity changes, cut so that the moved box just touches the map's border: a right edge
// at 630 leaves 10 of 15 pixels, left and top edges at 5 leave -5 of -20, a bottom edge at 310
// leaves 10 of 30.
TEST_F(TileCollision, ClampToMapShortensTheVelocity) {
    StageMap narrow;
    ActorManager owner;
    ASSERT_TRUE(test_actors::load(narrow, owner, stage_builder::Stage(20, 10)));  // 640 by 320
    const Rect b = box(-10, -10, 10, 10);
    FixedVec velocity = pixels(15, 0);
    narrow.clampToMap(b, pixels(620, 100), velocity);  // right edge 630
    EXPECT_EQ(velocity.x, 10 * 1024);

    velocity = pixels(10, 0);
    narrow.clampToMap(b, pixels(620, 100), velocity);  // ending exactly at 640 is allowed
    EXPECT_EQ(velocity.x, 10 * 1024);

    velocity = pixels(-20, -20);
    narrow.clampToMap(b, pixels(15, 15), velocity);
    EXPECT_EQ(velocity.x, -5 * 1024);
    EXPECT_EQ(velocity.y, -5 * 1024);

    velocity = pixels(0, 30);
    narrow.clampToMap(b, pixels(100, 300), velocity);
    EXPECT_EQ(velocity.y, 10 * 1024);
}

TEST_F(TileCollision, CollideBounceReversesTheAxisThatHit) {
    stage.fillRow(10, kWall);
    load();
    const Rect b = box(-10, -10, 10, 10);
    FixedVec position = pixels(100, 300);
    FixedVec velocity = pixels(4, 20);
    std::uint8_t onGround = 0;
    // The call moves the box itself, x included. The bounce keeps seven tenths of the speed: 20480
    // * 7 / 10 = 14336, now upwards.
    map.collideBounce(b, position, velocity, onGround);
    EXPECT_EQ(position.pixelY() + 10, 320);
    EXPECT_EQ(velocity.y, -(20 * 1024 * 7 / 10));
    EXPECT_EQ(velocity.x, 4 * 1024);
    EXPECT_EQ(position.pixelX(), 104);
    EXPECT_EQ(onGround, 1);
}

class TileEffects : public TileCollision {
  protected:
    // The hero standing with its bottom edge on row 10 at x = 100 (columns 2 and 3).
    Hero& standingHero() {
        Hero& hero = actors.getHero();
        const FixedVec start = pixels(100, 320 - 63);
        hero.respawn(&start, 1);
        hero.onGround = 1;
        return hero;
    }
};

TEST_F(TileEffects, SpringThrowsTheHeroUp) {
    stage.fillRow(10, kWall);
    stage.set(3, 10, kSpring);
    load();
    Hero& hero = standingHero();
    map.applyTileEffects(hero);
    // 20 pixels per frame upwards. One of the two columns under the feet is enough; column 2 is
    // plain wall.
    EXPECT_EQ(hero.velocity.y, -20480);
    EXPECT_EQ(hero.position.x, 100 * 1024);
}

// Each conveyor column under the feet shifts the hero by one pixel, so left and right cancel out
// and two to the right give 102.
TEST_F(TileEffects, ConveyorsAddUp) {
    stage.fillRow(10, kWall);
    stage.set(2, 10, kConveyorLeft);
    stage.set(3, 10, kConveyorRight);
    load();
    Hero& hero = standingHero();
    map.applyTileEffects(hero);
    EXPECT_EQ(hero.position.x, 100 * 1024);

    stage.set(2, 10, kConveyorRight);
    load();
    Hero& again = standingHero();
    map.applyTileEffects(again);
    EXPECT_EQ(again.position.pixelX(), 102);

    // Only while on the ground.
    again.onGround = 0;
    map.applyTileEffects(again);
    EXPECT_EQ(again.position.pixelX(), 102);
}

TEST_F(TileEffects, FacingLeftMirrorsTheFeet) {
    // At x = 110 the feet span 85 .. 125 (columns 2 and 3) facing left, 95 .. 135 (columns 2
    // to 4) facing right.
    stage.fillRow(10, kWall);
    // Column 4 starts at x 128, beyond the feet's right end at 125 but within reach of 135.
    stage.set(4, 10, kConveyorRight);
    load();
    Hero& hero = standingHero();
    hero.position = pixels(110, 320 - 63);
    hero.facingRight = 0;
    map.applyTileEffects(hero);
    EXPECT_EQ(hero.position.pixelX(), 110);
    hero.facingRight = 1;
    map.applyTileEffects(hero);
    EXPECT_EQ(hero.position.pixelX(), 111);
}

TEST_F(TileEffects, DamageFromTilesAboveTheFloorRowOnly) {
    stage.fillRow(10, kSpikes);
    load();
    Hero& hero = standingHero();
    map.applyTileEffects(hero);
    EXPECT_EQ(hero.hitPoints, 127);
    EXPECT_EQ(hero.hurtTimer, 0);

    // Row 9 (y 288 to 319) is the row just above the one the hero stands on, so its body overlaps
    // the tile. Damage 5 takes 127 to 122, and -3072 is 3 pixels per frame.
    stage.set(3, 9, kSpikes);
    load();
    Hero& hurt = standingHero();
    map.applyTileEffects(hurt);
    EXPECT_EQ(hurt.hitPoints, 122);
    EXPECT_EQ(hurt.hurtTimer, 64);
    EXPECT_EQ(hurt.velocity.y, -3072);
    EXPECT_EQ(hurt.velocity.x, -3072);  // thrown backwards: facing right, pushed left
    EXPECT_EQ(hurt.getHeroState(), HeroState::Hurt);

    // Not again while the hurt timer runs.
    map.applyTileEffects(hurt);
    EXPECT_EQ(hurt.hitPoints, 122);
}

TEST_F(TileEffects, EmptyMapHasNoEffects) {
    StageMap empty;
    Hero& hero = standingHero();
    empty.applyTileEffects(hero);
    EXPECT_EQ(hero.position, pixels(100, 320 - 63));
    EXPECT_EQ(hero.hitPoints, 127);
}

// The map size is in tiles, the hero and the expected camera in pixels; the camera is the view's
// top-left corner.
struct CameraCase {
    std::int32_t width;
    std::int32_t height;
    std::int32_t heroX;
    std::int32_t heroY;
    std::int32_t cameraX;
    std::int32_t cameraY;
};

class CameraPlacement : public testing::TestWithParam<CameraCase> {};

TEST_P(CameraPlacement, FollowsTheHeroWithinTheMap) {
    const CameraCase& c = GetParam();
    StageMap map;
    ActorManager actors;
    ASSERT_TRUE(test_actors::load(map, actors, stage_builder::Stage(c.width, c.height)));
    const Camera camera = map.cameraFor(c.heroX, c.heroY);
    EXPECT_EQ(camera.x, c.cameraX);
    EXPECT_EQ(camera.y, c.cameraY);
}

// The camera is the hero minus 400 on both axes, kept between 0 and the map size minus the 800 by
// 600 view: 50 by 30 tiles are 1600 by 960 pixels, so at most 800 and 360. For 20 by 10 tiles that
// upper limit is negative, 640 - 800 = -160 and 320 - 600 = -280, and it wins over 0 wherever the
// hero is.
INSTANTIATE_TEST_SUITE_P(Cases, CameraPlacement,
                         testing::Values(CameraCase{50, 30, 100, 100, 0, 0},
                                         CameraCase{50, 30, 1000, 1000, 600, 360},
                                         CameraCase{50, 30, 700, 500, 300, 100},
                                         CameraCase{50, 30, 5000, -500, 800, 0},
                                         CameraCase{20, 10, 100, 100, -160, -280},
                                         CameraCase{20, 10, 9000, 9000, -160, -280}));

}  // namespace
