// The bosses' shots once fired: flights to a point and falls, the trail, the homing mine, the
// pulling column, the extending arm, and lifetimes bound to the firing boss.
#include "boss_world.h"

namespace boss_test {
namespace {

class BossShotTest : public BossTest {
  protected:
    void SetUp() override {
        // Must come first, since the owner is added to the actor lists the base set-up prepares.
        BossTest::SetUp();
        // Stands in for the firing boss: alive, still, out of everybody's way.
        owner = hero_test::makeDummy(2, 1100, 100);
        ASSERT_TRUE(actors().addBoss(owner));
    }
    Actor* fire(std::int32_t kind, std::int32_t x, std::int32_t y,
                const FixedVec* velocity = nullptr, std::uint8_t facing = 1) {
        // Builds the shot with the owner as its parent and hands it to the shot list. Targets and
        // frame counts are not set here: the caller writes them into stateWork before the first
        // step, when the shot begins to use them.
        Actor* shot = makeShot(kind, at(x, y), velocity, facing, owner);
        EXPECT_TRUE(actors().addEnemyShot(shot));
        return shot;
    }
    Actor* owner = nullptr;
};

// The flight covers (-300, -364) in 20 frames, which is -15 and -18.2 pixels a frame. Frame 21
// hangs still and frames 22 and 23 fall. Positions hold 1024 units to the pixel, hence the
// divisions.
TEST_F(BossShotTest, RisingDropReachesItsPointInTwentyFramesHangsThenFalls) {
    Actor* drop = fire(BossShotKind::RisingDrop, 600, 300);
    drop->stateWork[kDropTargetX] = 300;
    drop->stateWork[kDropTargetY] = -64;
    step(20);
    EXPECT_NEAR(drop->position.x / 1024.0, 300.0, 1.0);
    EXPECT_NEAR(drop->position.y / 1024.0, -64.0, 1.0);
    const FixedVec arrived = drop->position;
    step();
    EXPECT_EQ(drop->position, arrived);
    step(2);
    // Falling ever faster: 0.625, then 1.25 pixels.
    EXPECT_NEAR((drop->position.y - arrived.y) / 1024.0, 1.875, 0.01);
    EXPECT_TRUE(drop->isAlive());
}

// Each frame moves the latest position to the older pair and then stores where the drop is before
// it moves. On the first frame there is no earlier position, so both pairs get the start.
TEST_F(BossShotTest, TrailDropKeepsItsTwoLatestPositions) {
    Actor* drop = fire(BossShotKind::TrailDrop, 600, 300);
    drop->stateWork[kDropTargetX] = 200;
    drop->stateWork[kDropTargetY] = -64;
    step();
    EXPECT_EQ(drop->stateWork[kTrailOlderX], 600);
    EXPECT_EQ(drop->stateWork[kTrailOlderY], 300);
    EXPECT_EQ(drop->stateWork[kTrailLatestX], 600);
    EXPECT_EQ(drop->stateWork[kTrailLatestY], 300);
    // 40 frames to the point: -10 and -9.1 pixels a frame.
    EXPECT_NEAR(drop->velocity.x / 1024.0, -10.0, 0.01);
    EXPECT_NEAR(drop->velocity.y / 1024.0, -9.1, 0.01);
    const FixedVec afterFirst = drop->position;
    step();
    EXPECT_EQ(drop->stateWork[kTrailOlderX], 600);
    EXPECT_EQ(drop->stateWork[kTrailOlderY], 300);
    EXPECT_EQ(drop->stateWork[kTrailLatestX], afterFirst.pixelX());
    EXPECT_EQ(drop->stateWork[kTrailLatestY], afterFirst.pixelY());
    // With the two steps above this makes 40, the last still carrying the flight's speed. The 41st
    // clears it.
    step(38);
    EXPECT_NE(drop->velocity, FixedVec());
    step();
    EXPECT_EQ(drop->velocity, FixedVec());
}

// State 0 seeks, 1 counts down and 2 is the blast. The mine has no hit box on its way in, and its
// blast hurts for a small part of the time it is shown.
TEST_F(BossShotTest, HomingMineSeeksArmsAndBlastsBriefly) {
    Actor* mine = fire(BossShotKind::HomingMine, 560, 380);
    step();
    EXPECT_EQ(mine->hitBox, Rect());
    int updates = 0;
    while (mine->state == 0 && updates < 100) {
        step();
        ++updates;
    }
    ASSERT_EQ(mine->state, 1);
    step();
    EXPECT_EQ(mine->velocity, FixedVec());
    // Counting, blinking, then the blast at its 48th count.
    step(47);
    EXPECT_EQ(mine->state, 1);
    step();
    ASSERT_EQ(mine->state, 2);
    step();
    const std::int32_t x = mine->position.pixelX();
    const std::int32_t y = mine->position.pixelY();
    Rect blast;
    EXPECT_EQ(mine->hitBox, blast.set(x - 144, y - 144, x + 144, y + 144));
    // One update with the box is already done, so these make 15 in all. The 16th takes the box
    // away while the animation plays on.
    step(14);
    EXPECT_NE(mine->hitBox, Rect());
    step();
    EXPECT_EQ(mine->hitBox, Rect());
    // The blast shows its whole animation, 96 frames, and ends with it.
    int blastUpdates = 16;
    while (mine->isAlive() && blastUpdates < 200) {
        step();
        ++blastUpdates;
    }
    EXPECT_EQ(blastUpdates, 96);
}

// The pull and the hit box start at different times: the hero is drawn from the 32nd frame on, but
// the column can hurt only from the 65th.
TEST_F(BossShotTest, PullingColumnDrawsTheHeroInOnlyWhileFullyShown) {
    Actor* column = fire(BossShotKind::PullingColumn, 700, 300);
    column->stateWork[kColumnFramesLeft] = 264;
    const std::int32_t startX = hero().position.pixelX();
    step(31);
    EXPECT_EQ(hero().position.pixelX(), startX);
    step();
    EXPECT_EQ(hero().position.pixelX(), startX + 4);
    step(8);
    // Nine pulls of 4 pixels, the first in the step before these eight.
    EXPECT_EQ(hero().position.pixelX(), startX + 36);
    // Harmless through its first 64 frames.
    step(23);
    EXPECT_EQ(column->hitBox, Rect());
    step();
    EXPECT_EQ(column->hitBox, Rect());
    step();
    Rect full;
    // The box reaches 100 to each side of the column's x of 700 and covers y 0 to 600 whatever the
    // column's own y is.
    EXPECT_EQ(column->hitBox, full.set(600, 0, 800, 600));
}

TEST_F(BossShotTest, PullingColumnLastsItsFramesAndPullsNoMoreWhileFading) {
    Actor* column = fire(BossShotKind::PullingColumn, 700, 300);
    column->stateWork[kColumnFramesLeft] = 264;
    // 264 - 32 = 232 frames bring the column to its last 32, in which it fades and no longer
    // pulls. One more and then 31 use up all 264; the 265th step ends it.
    step(232);
    const std::int32_t x = hero().position.pixelX();
    step();
    EXPECT_EQ(hero().position.pixelX(), x);
    step(31);
    EXPECT_TRUE(column->isAlive());
    step();
    EXPECT_FALSE(column->isAlive());
}

// A hero level with the column is pulled left by 4, and on the next frame, now left of it, right
// by 4. The pull never settles but swings between x - 4 and x.
TEST_F(BossShotTest, PullingColumnRocksAHeroStandingOnItsLine) {
    const std::int32_t x = hero().position.pixelX();
    Actor* column = fire(BossShotKind::PullingColumn, x, 300);
    column->stateWork[kColumnFramesLeft] = 264;
    step(32);
    EXPECT_EQ(hero().position.pixelX(), x - 4);
    step();
    EXPECT_EQ(hero().position.pixelX(), x);
}

// The velocity passed in becomes the speed of the head, and the arm itself stays at its base.
// After 10 steps the head is at 400 + 15 * 10 = 550.
TEST_F(BossShotTest, ExtendingArmReachesFromItsBaseToItsRunningHead) {
    const FixedVec velocity = at(15, 0);
    Actor* arm = fire(BossShotKind::ExtendingArm, 400, 300, &velocity, 1);
    EXPECT_EQ(arm->param[kArmHeadX], 400);
    EXPECT_EQ(arm->param[kArmHeadSpeed], 15);
    EXPECT_EQ(arm->velocity, FixedVec());
    step(10);
    EXPECT_EQ(arm->param[kArmHeadX], 550);
    step();
    Rect reach;
    // The box after the 11th step is still built from the head at 550, where it was before that
    // step. It runs from 360 to 606: 16 past the head, then 40 on every side.
    EXPECT_EQ(arm->hitBox, reach.set(400 - 40, 300 - 40, 550 + 16 + 40, 300 + 40));
    EXPECT_EQ(arm->position.pixelX(), 400);
    // 10 + 1 + 288 = 299 steps, the arm's last one alive; the 300th ends it.
    step(288);
    EXPECT_TRUE(arm->isAlive());
    step();
    EXPECT_FALSE(arm->isAlive());
}

// Mirrored: the 16 past the head now lies to the left, so the box runs from 694 to 940 and its
// left edge stays below its right one.
TEST_F(BossShotTest, ExtendingArmFacingLeftReachesLeft) {
    const FixedVec velocity = at(-15, 0);
    Actor* arm = fire(BossShotKind::ExtendingArm, 900, 300, &velocity, 0);
    step(11);
    Rect reach;
    EXPECT_EQ(arm->hitBox, reach.set(900 - 150 - 16 - 40, 300 - 40, 900 + 40, 300 + 40));
}

TEST_F(BossShotTest, FanBoltLivesFortyEightFrames) {
    const FixedVec velocity = at(0, -8);
    Actor* bolt = fire(BossShotKind::FanBolt, 600, 400, &velocity);
    // The angle is kept when the bolt is made, before any step; straight up reads 768.
    EXPECT_EQ(bolt->stateWork[kFanBoltAngle], 768);
    step(47);
    EXPECT_TRUE(bolt->isAlive());
    step();
    EXPECT_FALSE(bolt->isAlive());
}

class ShotEndsWithItsBossTest : public BossShotTest,
                                public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(ShotEndsWithItsBossTest, EndsOnceItsBossIsGone) {
    const FixedVec velocity = at(1, 0);
    Actor* shot = fire(GetParam(), 600, 200, &velocity);
    // Set for every kind to keep the test uniform. The column needs it, so that its own countdown
    // does not end it before the boss is gone.
    shot->stateWork[kColumnFramesLeft] = 264;
    step();
    EXPECT_TRUE(shot->isAlive());
    owner->hitPoints = 0;
    step();
    EXPECT_FALSE(shot->isAlive());
}

// Discs and stars are left out because they outlive their boss, as the next test shows.
INSTANTIATE_TEST_SUITE_P(Kinds, ShotEndsWithItsBossTest,
                         ::testing::Values(BossShotKind::FanBolt, BossShotKind::RisingDrop,
                                           BossShotKind::TrailDrop, BossShotKind::HomingMine,
                                           BossShotKind::Missile, BossShotKind::PullingColumn,
                                           BossShotKind::ExtendingArm));

// The disc and star surviving 30 steps also shows that the owner's death does not clear the shot
// list by itself. The endings in the test above therefore come from each shot watching its boss.
TEST_F(BossShotTest, DiscsAndStarsIgnoreTheirBossButNotTheKillAll) {
    const FixedVec velocity = at(1, 0);
    Actor* disc = fire(BossShotKind::SpinningDisc, 600, 200, &velocity);
    Actor* star = fire(BossShotKind::SpinningStar, 600, 250, &velocity);
    owner->hitPoints = 0;
    step(30);
    EXPECT_TRUE(disc->isAlive());
    EXPECT_TRUE(star->isAlive());
    actors().killEnemies(false);
    // killEnemies leaves the shots dead in their list; it takes a step to sweep them out.
    step();
    EXPECT_EQ(actors().enemyShotList().count(), 0u);
}

}  // namespace
}  // namespace boss_test
