// Drops: the fan of spawnDrops, the pickups' bounce and life, collecting them, and the
// boss wreck's explosions and pickups.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "actors/actor_kinds.h"
#include "actors/drops.h"
#include "actors/effects.h"
#include "enemy_test_world.h"
#include "world/actor_manager.h"

namespace enemy_test {
namespace {

using DropTest = EnemyWorldTest;

// One call of spawnDrops and the fan expected from it. The rise equals the count up to 25 and
// stays there, so 30 pickups still rise at 25.
struct FanCase {
    std::int32_t count;
    std::int32_t rise;
    // Sideways speeds in the order thrown; the sign gives the facing (0 faces left).
    std::vector<std::int32_t> sideways;
};

class FanTest : public EnemyWorldTest, public ::testing::WithParamInterface<FanCase> {};

TEST_P(FanTest, ThrowsPairsRisingAtTheSameSpeed) {
    const FanCase& c = GetParam();
    spawnDrops(DropKind::ScorePickup, pixels(300, 200), c.count);
    const std::vector<Actor*> thrown = drops();
    ASSERT_EQ(thrown.size(), c.sideways.size());
    for (std::size_t i = 0; i < thrown.size(); ++i) {
        SCOPED_TRACE(i);
        // Up is negative y, so the rise enters with a minus sign. A pickup with no sideways speed
        // counts as facing left.
        EXPECT_EQ(thrown[i]->velocity, pixels(c.sideways[i], -c.rise));
        EXPECT_EQ(thrown[i]->facingRight, c.sideways[i] > 0 ? 1 : 0);
        EXPECT_EQ(thrown[i]->position, pixels(300, 200));
        EXPECT_EQ(thrown[i]->descriptor, &actorKinds[ActorKindId::ScorePickup]);
    }
}

// An even fan has no middle pickup, and its pairs start at 2 instead of 1. For a count of 4, k
// runs from 2 to 3 and gives 2, -2, 3, -3; for 30 it runs to 16, which makes 15 pairs.
std::vector<std::int32_t> evenFan(std::int32_t count) {
    std::vector<std::int32_t> speeds;
    for (std::int32_t k = 2; k <= count / 2 + 1; ++k) {
        speeds.push_back(k);
        speeds.push_back(-k);
    }
    return speeds;
}

INSTANTIATE_TEST_SUITE_P(Counts, FanTest,
                         ::testing::Values(FanCase{0, 0, {}}, FanCase{1, 1, {0}},
                                           FanCase{3, 3, {0, 1, -1}}, FanCase{4, 4, {2, -2, 3, -3}},
                                           FanCase{5, 5, {0, 1, -1, 2, -2}},
                                           FanCase{25, 25,
                                                   [] {
                                                       // An odd fan starts with one pickup going straight
                                                       // up, followed by pairs from 1: 1 + 2 x 12 = 25.
                                                       std::vector<std::int32_t> s{0};
                                                       for (int k = 1; k <= 12; ++k) {
                                                           s.push_back(k);
                                                           s.push_back(-k);
                                                       }
                                                       return s;
                                                   }()},
                                           FanCase{30, 25, evenFan(30)}));

TEST_F(DropTest, AFullDropListKeepsNoMoreOfAFan) {
    for (int i = 0; i < 500; ++i) {
        addDrop(0, 300, 100);
    }
    // The 30 new pickups meet a list already filled by the loop, and its size must stay at the
    // capacity.
    spawnDrops(DropKind::HealPickup, pixels(300, 100), 30);
    EXPECT_EQ(drops().size(), ActorManager::kDropCapacity);
}

// Kind 0 keeps three quarters of its landing speed and kind 1 half, fractions going up towards
// positive: 13 gives 9.75 and so 10 for kind 0, and -7 gives -3.5 and so -3 for kind 1. The
// vertical part is then turned upwards. A landing at 1 does not bounce, while one at 2 still does.
struct BounceCase {
    std::int32_t kind;
    std::int32_t landingVx;
    std::int32_t landingVy;
    // Whole-pixel velocity after the landing update, before the ground friction.
    std::int32_t bounceVx;
    std::int32_t bounceVy;
};

class BounceTest : public EnemyWorldTest, public ::testing::WithParamInterface<BounceCase> {};

// The landing reads the speeds kept from the update before, when the pickup was still falling.
TEST_P(BounceTest, KeepsPartOfItsSpeedAtALanding) {
    // The pickup is never put into the world, so the test sets the landing up by hand, on the
    // ground now but not in the update before, and deletes the pickup itself.
    const BounceCase& c = GetParam();
    Actor* pickup = make(ActorCategory::Drop, c.kind, 300, 200);
    pickup->param[kPickupWasOnGround] = 0;
    pickup->param[kPickupLastSpeedX] = c.landingVx;
    pickup->param[kPickupLastSpeedY] = c.landingVy;
    pickup->onGround = 1;
    pickup->runBehaviour();
    // Ground friction acts in the same update and on x alone: a bounce of 6 leaves as 4.2 pixels.
    // The kept speeds checked below are the whole-pixel values from before the friction.
    FixedVec expected = pixels(c.bounceVx, c.bounceVy);
    expected.scaleX(0.7f);
    EXPECT_EQ(pickup->velocity, expected);
    EXPECT_EQ(pickup->param[kPickupWasOnGround], 1);
    EXPECT_EQ(pickup->param[kPickupLastSpeedX], c.bounceVx);
    EXPECT_EQ(pickup->param[kPickupLastSpeedY], c.bounceVy);
    delete pickup;
}

INSTANTIATE_TEST_SUITE_P(Landings, BounceTest,
                         ::testing::Values(BounceCase{0, 8, 12, 6, -9}, BounceCase{1, 8, 12, 4, -6},
                                           BounceCase{0, -8, 13, -6, -10},
                                           BounceCase{1, -7, 13, -3, -7}, BounceCase{0, 3, 1, 3, 0},
                                           BounceCase{1, 3, 1, 2, 0}, BounceCase{0, 0, 2, 0, -2},
                                           BounceCase{1, 0, 2, 0, -1}));

// On the ground in both updates is no landing, so only friction applies and 4 becomes 2.8 pixels a
// frame.
TEST_F(DropTest, ALandedPickupDoesNotBounceAgainWhileItRests) {
    Actor* pickup = make(ActorCategory::Drop, 0, 300, 200);
    pickup->param[kPickupWasOnGround] = 1;
    pickup->param[kPickupLastSpeedX] = 4;
    pickup->param[kPickupLastSpeedY] = 0;
    pickup->onGround = 1;
    pickup->velocity = pixels(4, 0);
    pickup->runBehaviour();
    FixedVec expected = pixels(4, 0);
    expected.scaleX(0.7f);
    EXPECT_EQ(pickup->velocity, expected);
    delete pickup;
}

TEST_F(DropTest, APickupThrownOntoTheFloorComesToRest) {
    const FixedVec up = pixels(3, -12);
    Actor* pickup = addDrop(0, 200, 300, &up);
    // 200 frames are well within the 420 updates a kind 0 pickup lives, so the pointer is still
    // valid for the checks.
    world.run(200, kNone);
    EXPECT_TRUE(pickup->onGround);
    EXPECT_EQ(pickup->velocity.x, 0);
    EXPECT_GT(pickup->position.pixelX(), 200);
}

struct LifeCase {
    std::int32_t kind;
    int life;
};

class PickupLifeTest : public EnemyWorldTest, public ::testing::WithParamInterface<LifeCase> {};

TEST_P(PickupLifeTest, VanishesWhenItsLifeIsUsedUp) {
    Actor* pickup = addDrop(GetParam().kind, 200, 440);
    // The pickup is removed during the run, so it is followed by handle rather than by pointer. A
    // score still at 0 shows that it ran out and was not taken.
    const ActorHandle handle = pickup->handle();
    // Its last update leaves 0 hit points; the sweep of the next frame removes it.
    EXPECT_EQ(framesUntilGone(handle, 1000), GetParam().life + 1);
    EXPECT_EQ(actors().score(), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PickupLifeTest,
                         ::testing::Values(LifeCase{0, 420}, LifeCase{1, 480}));

TEST_F(DropTest, TakingPickupsAddsEachScoreAndTheHealGlow) {
    // The hero gets one frame before its position is read, and the pickups are put exactly there
    // to be taken together in the next step.
    placeHero(300, hero_test::kStandingY);
    world.step(kNone);
    const FixedVec at = world.hero().getPosition();
    addDrop(0, at.pixelX(), at.pixelY());
    addDrop(0, at.pixelX(), at.pixelY());
    addDrop(1, at.pixelX(), at.pixelY());
    world.step(kNone);
    EXPECT_EQ(actors().score(), 2 * actorKinds[ActorKindId::ScorePickup].score +
                                    actorKinds[ActorKindId::HealPickup].score);
    // Three pickups are taken but only the heal pickup makes a glow, so exactly one is expected.
    const std::vector<Actor*> made = effects();
    EXPECT_EQ(std::count_if(made.begin(), made.end(),
                            [](const Actor* e) {
                                return e->kind == static_cast<std::int32_t>(EffectKind::HealGlow);
                            }),
              1);
    // Taken pickups stay listed until the sweep of the following frame, so the list is checked
    // after one more step.
    world.step(kNone);
    EXPECT_TRUE(drops().empty());
}

// A wreck makes one explosion more than its periods: 5 periods give updates 0, 32, 64, 96, 128 and
// 160, and 0 periods give a single one at update 0.
struct WreckCase {
    std::int32_t periods;
    // Updates in which it made an explosion; the last one also throws the pickups.
    std::vector<int> explosions;
};

class WreckTest : public EnemyWorldTest, public ::testing::WithParamInterface<WreckCase> {};

TEST_P(WreckTest, ExplodesEveryThirtyTwoUpdatesThenThrowsItsPickups) {
    // The wreck stays outside the drop list, so the five drops counted at the end are its pickups
    // alone.
    Actor* wreck =
        make(ActorCategory::Drop, static_cast<std::int32_t>(DropKind::BossWreck), 300, 200);
    wreck->param[kWreckEffectKind] = static_cast<std::int32_t>(EffectKind::Explosion);
    wreck->param[kWreckPeriods] = GetParam().periods;
    wreck->param[kWreckSprite] = 4800;
    wreck->dropCount[0] = 4;
    wreck->dropCount[1] = 1;
    // Not set above, so this is the scale a wreck has until its maker chooses another, as the
    // thrower's death does with 4.
    EXPECT_EQ(wreck->param[kWreckExplosionScale], 2);
    std::vector<int> explosions;
    int update = 0;
    // The world itself is not stepped, so no effect ends meanwhile and a longer list means a new
    // explosion. The limit of 400 ends the loop if the wreck never dies.
    while (wreck->isAlive() && update < 400) {
        const std::size_t before = effects().size();
        wreck->runBehaviour();
        if (effects().size() > before) {
            explosions.push_back(update);
            EXPECT_EQ(effects().back()->param[kEffectExplosionScale], 2);
            EXPECT_EQ(effects().back()->position, pixels(300, 200));
        }
        ++update;
    }
    EXPECT_EQ(explosions, GetParam().explosions);
    const std::vector<Actor*> thrown = drops();
    ASSERT_EQ(thrown.size(), 5u);
    EXPECT_EQ(
        std::count_if(thrown.begin(), thrown.end(), [](const Actor* d) { return d->kind == 0; }),
        4);
    // The kind 0 pickups are thrown first and the kind 1 pickup last.
    EXPECT_EQ(thrown.back()->kind, 1);
    delete wreck;
}

INSTANTIATE_TEST_SUITE_P(Periods, WreckTest,
                         ::testing::Values(WreckCase{5, {0, 32, 64, 96, 128, 160}},
                                           WreckCase{1, {0, 32}}, WreckCase{0, {0}}));

TEST_F(DropTest, TouchingAWreckDoesNothingAndItHoldsTheStageOpen) {
    Actor* wreck = addDrop(static_cast<std::int32_t>(DropKind::BossWreck), 300, 300);
    // One period lasts 32 updates, so the wreck is still there after the 10 frames below.
    wreck->param[kWreckPeriods] = 1;
    wreck->hitBy(&world.hero());
    EXPECT_EQ(wreck->hitPoints, 1);
    EXPECT_EQ(actors().score(), 0);
    // The wreck hangs where it was left: no gravity, no velocity.
    world.run(10, kNone);
    EXPECT_EQ(wreck->position, pixels(300, 300));
}

}  // namespace
}  // namespace enemy_test
