// The flying and thrown enemies: kinds 1 and 7, the thrown kinds 8 to 10 and the flyers 20 to 23.
#include <gtest/gtest.h>

#include "actors/actor_kinds.h"
#include "actors/enemies.h"
#include "actors/enemy_shots.h"
#include "enemy_test_world.h"
#include "world/actor_manager.h"

namespace enemy_test {
namespace {

using FlyerTest = EnemyWorldTest;

// The counter restarts in the call that drops, so drops lie exactly 122 calls apart: 122, 244,
// with 366 beyond the 250 calls made here. The speed is checked after each call, the dropping ones
// included.
TEST_F(FlyerTest, CrosserDropsACopyOfItsVelocityEvery122Frames) {
    Actor* crosser = make(ActorCategory::Enemy, 1, 200, 100, 0);
    std::vector<int> firedAt;
    for (int call = 1; call <= 250; ++call) {
        const std::size_t before = shots().size();
        crosser->runBehaviour();
        EXPECT_EQ(crosser->velocity, pixels(-7, 0));
        if (shots().size() > before) {
            firedAt.push_back(call);
        }
    }
    EXPECT_EQ(firedAt, (std::vector<int>{122, 244}));
    EXPECT_EQ(shots()[0]->kind, EnemyShotKind::FallingBomb);
    EXPECT_EQ(shots()[0]->velocity, pixels(-7, 0));
    EXPECT_EQ(shots()[0]->facingRight, 0);
    delete crosser;
}

// The counter runs on while hurt: 118 grows to 124 over the six hurt calls, past the value that
// normally triggers a drop. The seventh call must still fire, so the trigger has to accept an
// overshoot; a test for one exact value would miss it.
TEST_F(FlyerTest, HurtCrosserDropsOnItsFirstUnhurtFrame) {
    Actor* crosser = make(ActorCategory::Enemy, 1, 200, 100, 1);
    crosser->frameCounter = 118;
    crosser->hurtTimer = 6;
    for (int frame = 0; frame < 6; ++frame) {
        crosser->runBehaviour();
        // No world step runs here, so the loop lowers the timer itself: the calls see 6 down to 1,
        // and the call after the loop sees 0.
        --crosser->hurtTimer;
    }
    EXPECT_TRUE(shots().empty());
    crosser->runBehaviour();
    EXPECT_EQ(shots().size(), 1u);
    delete crosser;
}

TEST_F(FlyerTest, HoverBomberClosesInThenBombsFromWithinReach) {
    placeHero(500, 300);
    Actor* bomber = make(ActorCategory::Enemy, 7, 200, 100, 1);
    bomber->runBehaviour();
    EXPECT_EQ(bomber->velocity, pixels(1, 0));
    // At 300 pixels sideways from the hero it approached; 100 is within reach. With the counter at
    // 211, one call stops it, throws the volley and restarts the counter.
    bomber->position = pixels(400, 100);
    bomber->frameCounter = 211;
    bomber->runBehaviour();
    EXPECT_EQ(bomber->velocity, pixels(0, 0));
    EXPECT_EQ(bomber->frameCounter, 0);
    const std::vector<Actor*> bombs = shots();
    ASSERT_EQ(bombs.size(), 3u);
    const FixedVec expected[3] = {pixels(-2, 5), pixels(0, 6), pixels(2, 5)};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(bombs[i]->kind, EnemyShotKind::SlantBomb);
        EXPECT_EQ(bombs[i]->velocity, expected[i]);
    }
    // Within reach it keeps its speed until the next volley.
    bomber->velocity = pixels(1, 0);
    bomber->runBehaviour();
    EXPECT_EQ(bomber->velocity, pixels(1, 0));
    delete bomber;
}

struct FlyerCase {
    std::int32_t kind;
    std::int32_t sprite;
    std::int32_t thrust;
    std::int32_t period;
};

class FlyerCycleTest : public EnemyWorldTest, public ::testing::WithParamInterface<FlyerCase> {};

// One full cycle, driven by the counter alone: 21 thrust calls, then period calls of coasting,
// then 20 of braking, and one more that restarts the counter. For kind 21 with period 80 that
// makes 21 + 80 + 20 + 1 = 122 calls.
TEST_P(FlyerCycleTest, ThrustsCoastsBrakesAndStartsAgain) {
    const FlyerCase& c = GetParam();
    Actor* flyer = make(ActorCategory::Enemy, c.kind, 200, 100, 1);
    EXPECT_EQ(flyer->param[kFlyerSprite], c.sprite);
    EXPECT_EQ(flyer->param[kFlyerThrust], c.thrust);
    EXPECT_EQ(flyer->param[kFlyerPeriod], c.period);
    // Thrust: thrust * n / period pixels in frame n, 0 to 20, each truncated to 1/1024.
    std::int32_t expected = 0;
    for (int n = 0; n <= 20; ++n) {
        flyer->runBehaviour();
        expected += c.thrust * n * 1024 / c.period;
        // Each frame may round one unit away from the integer sum, so the allowance grows with n.
        // For kind 21 a step is 38.4 * n units, and the total after n = 20 is just under 8064.
        ASSERT_NEAR(flyer->velocity.x, expected, 1 + n) << n;
    }
    const std::int32_t top = flyer->velocity.x;
    for (int n = 21; n <= c.period + 20; ++n) {
        flyer->runBehaviour();
    }
    EXPECT_EQ(flyer->velocity.x, top);
    for (int n = 0; n < 20; ++n) {
        flyer->runBehaviour();
    }
    // Losing a tenth in each of 20 frames leaves 0.9 to the power 20, about 0.12 or 1/8.2 of the
    // top speed, which falls between the two bounds.
    EXPECT_LT(flyer->velocity.x, top / 7);
    EXPECT_GT(flyer->velocity.x, top / 9);
    flyer->runBehaviour();
    EXPECT_EQ(flyer->frameCounter, 0);
    delete flyer;
}

INSTANTIATE_TEST_SUITE_P(Kinds, FlyerCycleTest,
                         ::testing::Values(FlyerCase{20, 4140, 1, 120}, FlyerCase{21, 4143, 3, 80},
                                           FlyerCase{22, 4141, 2, 100},
                                           FlyerCase{23, 4142, 2, 100}));

// 10 pixels are 10240 units, and nine tenths of that is 9216.
TEST_F(FlyerTest, HurtFlyerSlowsByATenthAndCountsOn) {
    Actor* flyer = make(ActorCategory::Enemy, 21, 200, 100, 1);
    flyer->velocity = pixels(10, 0);
    flyer->hurtTimer = 2;
    flyer->runBehaviour();
    EXPECT_EQ(flyer->velocity.x, 9216);
    EXPECT_EQ(flyer->frameCounter, 1);
    delete flyer;
}

class ThrownTest : public EnemyWorldTest {
  protected:
    // A stand-in for the throwing boss: alive while the test keeps it.
    Actor* thrower = make(ActorCategory::Hero, 0, 600, 100);

    // A test that deletes the thrower itself must set the pointer to null, or it would be deleted
    // twice.
    ~ThrownTest() override { delete thrower; }

    // The thrower needs hit points to count as alive; otherwise the thrown enemy would vanish for
    // lack of a thrower, whatever the test meant to check.
    Actor* thrown(std::int32_t kind, const FixedVec& velocity) {
        Actor* enemy = make(ActorCategory::Enemy, kind, 300, 300, 1, &velocity);
        thrower->hitPoints = 1;
        enemy->parent = thrower;
        return enemy;
    }
};

struct DriftCase {
    std::int32_t kind;
    std::int32_t vx;  // 1/1024 pixel a frame
    bool vanishes;
};

class ThrownDriftTest : public ThrownTest, public ::testing::WithParamInterface<DriftCase> {};

// The speed is read in whole pixels, rounded down and not toward zero. So 1023 reads 0 and the
// enemy vanishes, while -1 and -512 read -1 and it stays.
TEST_P(ThrownDriftTest, VanishesWhenItsSpeedReadsZero) {
    FixedVec velocity;
    velocity.x = GetParam().vx;
    Actor* enemy = thrown(GetParam().kind, velocity);
    enemy->runBehaviour();
    EXPECT_EQ(enemy->hitPoints == kVanishHitPoints, GetParam().vanishes);
    delete enemy;
}

INSTANTIATE_TEST_SUITE_P(Speeds, ThrownDriftTest,
                         ::testing::Values(DriftCase{9, 0, true}, DriftCase{9, 1023, true},
                                           DriftCase{9, -1, false}, DriftCase{9, 1024, false},
                                           DriftCase{10, 0, true}, DriftCase{10, 512, true},
                                           DriftCase{10, -512, false},
                                           DriftCase{10, -4096, false}));

// The counter moves by 8 for each pixel of speed, with its sign: 3 gives 24 and -2 gives -16. On
// the ground only the bouncer has its vertical speed replaced; both keep their sideways speed.
TEST_F(ThrownTest, RollersSpinWithTheirSpeedAndTheBouncerBounces) {
    Actor* bouncer = thrown(9, pixels(3, 4));
    bouncer->onGround = 1;
    bouncer->runBehaviour();
    EXPECT_EQ(bouncer->frameCounter, 24);
    EXPECT_EQ(bouncer->velocity, pixels(3, -20));
    Actor* roller = thrown(10, pixels(-2, 0));
    roller->onGround = 1;
    roller->runBehaviour();
    EXPECT_EQ(roller->frameCounter, -16);
    EXPECT_EQ(roller->velocity, pixels(-2, 0));
    delete bouncer;
    delete roller;
}

TEST_F(ThrownTest, BurstingKindLeavesAFlameWhereItLands) {
    Actor* burst = thrown(8, pixels(4, 4));
    burst->runBehaviour();
    EXPECT_TRUE(burst->isAlive());
    burst->onGround = 1;
    burst->runBehaviour();
    EXPECT_EQ(burst->hitPoints, kVanishHitPoints);
    ASSERT_EQ(shots().size(), 1u);
    EXPECT_EQ(shots()[0]->kind, EnemyShotKind::Flame);
    delete burst;
}

TEST_F(ThrownTest, VanishesWithoutRewardOnceItsThrowerIsGone) {
    Actor* enemy = thrown(10, pixels(-3, 0));
    // This copy of the handle must empty itself when the thrower is destroyed; that is how a
    // thrown enemy can notice the loss without a dangling pointer.
    ActorHandle parentOf = enemy->parent;
    delete thrower;
    thrower = nullptr;
    EXPECT_TRUE(parentOf.isEmpty());
    ASSERT_TRUE(actors().addEnemy(enemy));
    world.step(kNone);
    world.step(kNone);
    EXPECT_EQ(actors().score(), 0);
    EXPECT_TRUE(drops().empty());
    EXPECT_TRUE(effects().empty());
}

// The thrower is still alive here, so this death is a kill and pays out, unlike the vanishing
// above. Once added, the enemy is left to the manager and not deleted by the test.
TEST_F(ThrownTest, KilledItGivesScoreAnExplosionAndOneHealPickup) {
    Actor* enemy = thrown(10, pixels(-3, 0));
    ASSERT_TRUE(actors().addEnemy(enemy));
    actors().killEnemies(false);
    world.step(kNone);
    EXPECT_EQ(actors().score(), actorKinds[10].score);
    ASSERT_EQ(drops().size(), 1u);
    EXPECT_EQ(drops()[0]->kind, 1);
    EXPECT_EQ(effects().size(), 1u);
}

}  // namespace
}  // namespace enemy_test
