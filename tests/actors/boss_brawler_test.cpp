// Boss kind 1, the leaping brawler: its fall and landing, strikes, jump, leap and dive, charge,
// ground throw and the hit box of each pose.
#include "actors/boss_rules.h"
#include "boss_world.h"

namespace boss_test {
namespace {

// Puts boss kind 1 into one numbered state at a time and checks what it does there and which state
// follows: 0 stands, 1 strikes, 2 jumps into the air strike 3, 4 leaps and dives, 5 charges, 6
// throws, 7 falls. Tests that start on the floor call landedBrawler() before enter(), because
// landing waits for state 0. Counted think() calls pin a change to an exact update; bounded step()
// loops wait for changes that depend on movement.
class BrawlerTest : public BossTest {
  protected:
    // Standing on the floor right of the hero, timeline at 0.
    Actor* landedBrawler(std::int32_t x = 800) {
        Actor* boss = addBoss(1, x, 400);
        // The limit of 60 makes a boss that never lands fail the checks below instead of hanging
        // the test.
        for (int i = 0; i < 60 && boss->state != 0; ++i) {
            step();
        }
        EXPECT_EQ(boss->state, 0);
        EXPECT_TRUE(boss->onGround);
        boss->frameCounter = 0;
        return boss;
    }
    void enter(Actor* boss, std::int32_t state) { boss->setState(boss1Animations, state); }
};

TEST_F(BrawlerTest, FallsUntilItLandsThenStands) {
    Actor* boss = addBoss(1, 800, 300);
    EXPECT_EQ(boss->state, 7);
    step();
    EXPECT_EQ(boss->state, 7);
    EXPECT_EQ(boss->param[kBossSprite], 4880);
    for (int i = 0; i < 60 && boss->state == 7; ++i) {
        step();
    }
    EXPECT_EQ(boss->state, 0);
    // The falling box reaches 64 pixels below the position, so feet on the floor at 480 mean a
    // position of 416.
    EXPECT_EQ(boss->position.pixelY() + 64, 480);
}

TEST_F(BrawlerTest, GroundStrikeKeepsTheFacingItHadBeforeTurning) {
    Actor* boss = landedBrawler();
    // Facing away from the hero makes the two results differ: the strike keeps 1 while the boss
    // turns to 0.
    boss->facingRight = 1;
    enter(boss, 1);
    think(boss);
    const std::vector<Actor*> strikes = shots(BossShotKind::StrikeArea);
    ASSERT_EQ(strikes.size(), 1u);
    EXPECT_EQ(strikes[0]->facingRight, 1);
    EXPECT_EQ(strikes[0]->param[kStrikeFiringState], 1);
    EXPECT_EQ(strikes[0]->parent.get(), boss);
    // The hero is to the left.
    EXPECT_EQ(boss->facingRight, 0);
    // With the think above this makes 29 updates still in state 1; the 30th ends it.
    think(boss, 28);
    EXPECT_EQ(boss->state, 1);
    think(boss);
    EXPECT_EQ(boss->state, 0);
}

TEST_F(BrawlerTest, StrikeAreaEndsWhenTheBossChangesState) {
    Actor* boss = landedBrawler();
    enter(boss, 1);
    step();
    ASSERT_EQ(shots(BossShotKind::StrikeArea).size(), 1u);
    // A handle, not the raw pointer, because the strike may be deleted while the handle is still
    // being asked about it.
    const ActorHandle strike = shots(BossShotKind::StrikeArea)[0];
    // It sits on the boss before its own move applies gravity and the tiles.
    think(strike.get());
    EXPECT_EQ(strike.get()->position, boss->position);
    for (int i = 0; i < 40 && boss->state == 1; ++i) {
        step();
    }
    // The strike is dead first and gone one step later, as dead actors are deleted by a sweep and
    // not at the moment they die.
    EXPECT_FALSE(strike.isAlive());
    step();
    EXPECT_TRUE(strike.isEmpty());
}

TEST_F(BrawlerTest, JumpsTowardTheHeroThenStrikesInTheAir) {
    Actor* boss = landedBrawler();
    enter(boss, 2);
    step();
    EXPECT_EQ(boss->facingRight, 0);
    EXPECT_EQ(boss->velocity.pixelX(), -10);
    int updates = 0;
    while (boss->state == 2 && updates < 60) {
        step();
        ++updates;
    }
    ASSERT_EQ(boss->state, 3);
    // Rising at -18 less 0.625 a frame: the state ends once the whole-pixel speed is -9.
    const double speedWhenSeen = -18.0 + 0.625 * updates;
    // Together the two bounds accept 13 to 15 updates: 12 would give -10.5 here, and 16 would give
    // -8.625 in the next check.
    EXPECT_GT(speedWhenSeen, -10.0);
    EXPECT_LE(speedWhenSeen - 0.625, -9.0);
    step();
    const std::vector<Actor*> strikes = shots(BossShotKind::StrikeArea);
    ASSERT_EQ(strikes.size(), 1u);
    EXPECT_EQ(strikes[0]->param[kStrikeFiringState], 3);
    for (int i = 0; i < 200 && boss->state != 0; ++i) {
        step();
    }
    EXPECT_EQ(boss->state, 0);
}

TEST_F(BrawlerTest, LeapRisesThenDivesAtTheHeroAndLands) {
    Actor* boss = landedBrawler();
    enter(boss, 4);
    step();
    EXPECT_EQ(boss->stateWork[kBrawlerLeapPhase], 1);
    EXPECT_EQ(boss->param[kBossSprite], 4880);
    int updates = 0;
    while (boss->stateWork[kBrawlerLeapPhase] == 1 && updates < 60) {
        step();
        ++updates;
    }
    ASSERT_EQ(boss->stateWork[kBrawlerLeapPhase], 2);
    // Diving down and to the left, at the hero.
    EXPECT_LT(boss->velocity.pixelX(), 0);
    EXPECT_GT(boss->velocity.pixelY(), 0);
    // The split between x and y depends on where the two stand, so the length of the velocity is
    // checked, with a pixel of tolerance.
    EXPECT_NEAR(speedOf(boss->velocity), 15.0, 1.0);
    for (int i = 0; i < 100 && boss->state == 4; ++i) {
        step();
    }
    EXPECT_EQ(boss->state, 0);
    EXPECT_TRUE(boss->onGround);
}

TEST_F(BrawlerTest, DiveLevelWithTheHeroEndsAtOnceInTheAir) {
    Actor* boss = addBoss(1, 800, 200);
    enter(boss, 4);
    // Set by hand to the top of the rise: phase 1, off the floor, no speed left. With boss and
    // hero both at y 200, the dive has no downward part.
    boss->stateWork[kBrawlerLeapPhase] = 1;
    boss->onGround = 0;
    boss->velocity.clear();
    putHero(400, 200);
    think(boss);
    // State 0 does not imply a landing: a boss still in the air leaves it for the fall, state 7,
    // on the next think.
    EXPECT_EQ(boss->state, 0);
    think(boss);
    EXPECT_EQ(boss->state, 7);
}

TEST_F(BrawlerTest, DiveAtAHeroAboveRisesAgainAndEndsInTheAir) {
    Actor* boss = addBoss(1, 800, 300);
    enter(boss, 4);
    boss->stateWork[kBrawlerLeapPhase] = 1;
    boss->onGround = 0;
    putHero(400, 100);
    step();
    ASSERT_EQ(boss->stateWork[kBrawlerLeapPhase], 2);
    EXPECT_LT(boss->velocity.pixelY(), 0);
    int updates = 0;
    while (boss->state == 4 && updates < 60) {
        // The hero moves in each step too, so he is put back at y 100 every time to stay above the
        // boss.
        putHero(400, 100);
        step();
        ++updates;
        // The last step may already have left state 4, and the sprite is only fixed while the dive
        // lasts.
        if (boss->state == 4) {
            EXPECT_EQ(boss->param[kBossSprite], 4880);
        }
    }
    EXPECT_EQ(boss->state, 0);
    EXPECT_FALSE(boss->onGround);
    putHero(400, 100);
    step();
    EXPECT_EQ(boss->state, 7);
}

TEST_F(BrawlerTest, ChargeWindsUpThenRunsAndRestartsTheTimeline) {
    Actor* boss = landedBrawler();
    // A value other than 0, so that the 0 at the end shows the charge restarted the timeline.
    boss->frameCounter = 300;
    enter(boss, 5);
    boss->facingRight = 0;
    // The wind-up lasts 35 updates without movement, and the 36th sets the speed of 16.
    think(boss, 35);
    EXPECT_EQ(boss->param[kBossSprite], 4880);
    EXPECT_EQ(boss->velocity, FixedVec());
    think(boss);
    EXPECT_EQ(boss->velocity.pixelX(), -16);
    EXPECT_EQ(boss->velocity.pixelY(), 0);
    // Brings the total to 192 updates, the last one still in state 5; the 193rd returns to
    // standing.
    think(boss, 192 - 36);
    EXPECT_EQ(boss->state, 5);
    think(boss);
    EXPECT_EQ(boss->state, 0);
    EXPECT_EQ(boss->frameCounter, 0);
}

TEST_F(BrawlerTest, ChargeKeepsGoingOffTheFloorAndTurnsAtWalls) {
    Actor* boss = landedBrawler();
    enter(boss, 5);
    // A clock of 40 is past the 36 updates of the wind-up, so the run is already under way.
    boss->stateWork[kBrawlerClock] = 40;
    boss->onGround = 0;
    boss->hitWall = 1;
    boss->facingRight = 0;
    think(boss);
    EXPECT_EQ(boss->state, 5);
    // The turn and the new speed come in the same think that sees the wall.
    EXPECT_EQ(boss->facingRight, 1);
    EXPECT_EQ(boss->velocity.pixelX(), 16);
}

TEST_F(BrawlerTest, GroundThrowSendsAMissileFromTwentyPixelsAhead) {
    Actor* boss = landedBrawler();
    enter(boss, 6);
    // Nothing is thrown in 17 updates; the missile comes with the 18th.
    think(boss, 17);
    EXPECT_TRUE(shots(BossShotKind::Missile).empty());
    think(boss);
    const std::vector<Actor*> missiles = shots(BossShotKind::Missile);
    ASSERT_EQ(missiles.size(), 1u);
    // Facing left, ahead means a smaller x.
    EXPECT_EQ(missiles[0]->position.pixelX(), boss->position.pixelX() - 20);
    EXPECT_EQ(missiles[0]->velocity.pixelX(), -13);
    EXPECT_EQ(missiles[0]->facingRight, 0);
    EXPECT_EQ(missiles[0]->parent.get(), boss);
}

// The box is relative to the boss's position.
struct PoseBox {
    std::int32_t state;
    Rect box;
};

class BrawlerHitBoxTest : public BrawlerTest, public ::testing::WithParamInterface<PoseBox> {};

TEST_P(BrawlerHitBoxTest, BoxFollowsThePose) {
    Actor* boss = addBoss(1, 500, 200);
    // Written directly, without setState, since only the state number matters for the box here.
    boss->state = GetParam().state;
    boss->facingRight = 0;
    boss->refreshHitBox();
    Rect expected = GetParam().box;
    // At (500, 200) the standing box (-50, -10, 50, 60) becomes (450, 190, 550, 260).
    expected.left += 500;
    expected.right += 500;
    expected.top += 200;
    expected.bottom += 200;
    EXPECT_EQ(boss->hitBox, expected);
}

Rect box(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
    Rect rect;
    return rect.set(l, t, r, b);
}

// Three shapes cover the eight states: a low one for standing, 100 by 128 for 1, 2 and 7, and 128
// by 128 for 3 to 6.
INSTANTIATE_TEST_SUITE_P(
    States, BrawlerHitBoxTest,
    ::testing::Values(PoseBox{0, box(-50, -10, 50, 60)}, PoseBox{1, box(-50, -64, 50, 64)},
                      PoseBox{2, box(-50, -64, 50, 64)}, PoseBox{7, box(-50, -64, 50, 64)},
                      PoseBox{3, box(-64, -64, 64, 64)}, PoseBox{4, box(-64, -64, 64, 64)},
                      PoseBox{5, box(-64, -64, 64, 64)}, PoseBox{6, box(-64, -64, 64, 64)}));

TEST_F(BrawlerTest, HitsTintButNeverPush) {
    Actor* boss = landedBrawler();
    // The dummy is in no list, so the test deletes it itself. It is handed straight to hitBy,
    // without a touch test.
    Actor* attack = hero_test::makeDummy(26, 760, 416);
    boss->hitBy(attack);
    delete attack;
    EXPECT_EQ(boss->velocity, FixedVec());
    EXPECT_EQ(boss->hurtTimer, 15);
}

}  // namespace
}  // namespace boss_test
