// Enemy set-up and death, and the ground enemies (kinds 0, 2, 3, 12, 13, 19) frame by frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "actors/actor_kinds.h"
#include "actors/enemies.h"
#include "actors/enemy_shots.h"
#include "enemy_test_world.h"
#include "support/stage_builder.h"
#include "world/actor_manager.h"
#include "world/stage_map.h"

namespace enemy_test {
namespace {

using GroundTest = EnemyWorldTest;

// The descriptor is an index into actorKinds and differs from the kind, for example 21 for kind 0.
// The last two fields count pickups of drop kind 0 and drop kind 1.
struct DeathCase {
    std::int32_t kind;
    std::int32_t descriptor;
    std::int32_t scoreDrops;
    std::int32_t healDrops;
};

class EnemyDeathTest : public EnemyWorldTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(EnemyDeathTest, GivesScoreOneExplosionAndItsDrops) {
    const DeathCase& c = GetParam();
    Actor* enemy = addEnemy(c.kind, 200, 300);
    ASSERT_EQ(enemy->descriptor, &actorKinds[c.descriptor]);
    // Zero hit points alone are enough: the next world step notices them and runs the death, with
    // no hit involved.
    enemy->hitPoints = 0;
    world.step(kNone);
    EXPECT_EQ(actors().score(), actorKinds[c.descriptor].score);
    const std::vector<Actor*> made = effects();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->kind, 0);
    const std::vector<Actor*> thrown = drops();
    EXPECT_EQ(std::count_if(thrown.begin(), thrown.end(), [](Actor* d) { return d->kind == 0; }),
              c.scoreDrops);
    EXPECT_EQ(std::count_if(thrown.begin(), thrown.end(), [](Actor* d) { return d->kind == 1; }),
              c.healDrops);
}

// Kinds 12 and 13 share descriptor 17, and so the same score, yet drop 5 + 0 and 7 + 1 pickups.
// The drops therefore cannot be looked up by descriptor; they depend on the kind.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EnemyDeathTest,
    ::testing::Values(DeathCase{0, 21, 3, 0}, DeathCase{1, 7, 4, 0}, DeathCase{2, 23, 9, 1},
                      DeathCase{3, 15, 17, 5}, DeathCase{4, 19, 9, 0}, DeathCase{5, 20, 9, 0},
                      DeathCase{7, 9, 9, 0}, DeathCase{11, 6, 15, 2}, DeathCase{12, 17, 5, 0},
                      DeathCase{13, 17, 7, 1}, DeathCase{16, 14, 13, 4}, DeathCase{17, 22, 2, 1},
                      DeathCase{18, 24, 16, 3}, DeathCase{19, 25, 16, 3}, DeathCase{20, 11, 6, 1},
                      DeathCase{21, 12, 6, 0}, DeathCase{23, 13, 4, 0}));

// Both enemies die in the same step and each pays in full: kind 0 drops 3 pickups and kind 12
// drops 5, as in the table above.
TEST_F(GroundTest, KillEnemiesStillRunsEveryDeath) {
    addEnemy(0, 200, 300);
    addEnemy(12, 260, 300);
    actors().killEnemies(false);
    world.step(kNone);
    EXPECT_EQ(actors().score(), actorKinds[21].score + actorKinds[17].score);
    EXPECT_EQ(drops().size(), 3u + 5u);
}

// Valid kinds run from 0 to 23, so -1 and 24 are the nearest values outside. Such an actor is
// still built and can be deleted, but it has no descriptor and is not alive, so code that reads
// the descriptor must allow for null.
TEST_F(GroundTest, KindsOutsideTheTableGetNoDescriptor) {
    for (std::int32_t kind : {-1, 24, 100}) {
        Actor* enemy = make(ActorCategory::Enemy, kind, 200, 200);
        EXPECT_EQ(enemy->descriptor, nullptr);
        EXPECT_FALSE(enemy->isAlive());
        delete enemy;
    }
}

TEST_F(GroundTest, TheStageLoaderSpawnsEveryEnemyCode) {
    stage_builder::Stage file(40, 20);
    file.fillRow(19, 1);
    file.attributes[1].collision = 3;
    file.heroX = kHeroX;
    file.heroY = 400;
    // Each entry holds the enemy code, x, y and facing. Codes 24 and -1 lie just outside the valid
    // range and must be skipped without disturbing the others, which leaves four enemies in file
    // order.
    file.objects = {{0, 100, 400, 0},  {2, 200, 400, 1},  {19, 300, 400, 1},
                    {23, 400, 200, 0}, {24, 500, 400, 1}, {-1, 600, 400, 1}};
    const std::vector<std::uint8_t> bytes = stage_builder::build(file);
    // The manager has to exist first, because loading the map puts the enemies into it.
    ASSERT_TRUE(actors().create());
    ASSERT_TRUE(world.map().load(bytes.data(), static_cast<std::uint32_t>(bytes.size()), actors(),
                                 nullptr));
    const std::vector<Actor*> spawned = listed(actors().enemyList());
    // This stops the test on a wrong count, since the loop below indexes four entries.
    ASSERT_EQ(spawned.size(), 4u);
    const std::int32_t kinds[4] = {0, 2, 19, 23};
    const std::int32_t descriptors[4] = {21, 23, 25, 13};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(spawned[i]->kind, kinds[i]);
        EXPECT_EQ(spawned[i]->descriptor, &actorKinds[descriptors[i]]);
        EXPECT_EQ(spawned[i]->onDeath, &enemyDefaultDeath);
    }
    EXPECT_EQ(spawned[0]->facingRight, 0);
    // The flyer parameters are filled in on this path too, so loading a stage runs the same kind
    // set-up as making an actor directly.
    EXPECT_EQ(spawned[3]->param[kFlyerSprite], 4142);
}

// The loop variable equals the counter value each call sees: 0 to 300 walk, 301 to 360 stand, and
// 361 leaps and restarts the counter. Facing left makes both the walk and the leap negative. The
// ground flag is set by hand, as no world step does it here.
TEST_F(GroundTest, WalkerWalksPausesThenLeaps) {
    Actor* walker = make(ActorCategory::Enemy, 0, 200, 300, 0);
    walker->onGround = 1;
    for (int c = 0; c <= 300; ++c) {
        walker->runBehaviour();
        ASSERT_EQ(walker->velocity, pixels(-1, 0)) << c;
    }
    for (int c = 301; c <= 360; ++c) {
        walker->runBehaviour();
        ASSERT_EQ(walker->velocity, pixels(0, 0)) << c;
    }
    walker->runBehaviour();
    EXPECT_EQ(walker->velocity, pixels(-7, -10));
    EXPECT_EQ(walker->frameCounter, 0);
    // In the air its velocity is left alone, and the counter runs from 0 again.
    walker->onGround = 0;
    walker->velocity = pixels(-7, -4);
    walker->runBehaviour();
    EXPECT_EQ(walker->velocity, pixels(-7, -4));
    EXPECT_EQ(walker->frameCounter, 1);
    delete walker;
}

// Unhurt, a counter of 360 falls in the pause and would set the speed to 0. While hurt the speed
// of 3 survives, so a push from a hit is not cancelled, but the counter still moves on to 361.
TEST_F(GroundTest, HurtWalkerFreezesItsDecisionsButCountsOn) {
    Actor* walker = make(ActorCategory::Enemy, 0, 200, 300, 1);
    walker->onGround = 1;
    walker->frameCounter = 360;
    walker->hurtTimer = 5;
    walker->velocity = pixels(3, 0);
    walker->runBehaviour();
    EXPECT_EQ(walker->velocity, pixels(3, 0));
    EXPECT_EQ(walker->frameCounter, 361);
    delete walker;
}

// An upward speed clears the ground flag before the walk is chosen. In the other order a walker
// that has just leapt, with its flag still set, would have its leap overwritten by the walking
// speed.
TEST_F(GroundTest, RisingWalkerLeavesTheGroundBeforeDeciding) {
    Actor* walker = make(ActorCategory::Enemy, 0, 200, 300, 1);
    walker->onGround = 1;
    walker->velocity = pixels(2, -3);
    walker->runBehaviour();
    EXPECT_EQ(walker->onGround, 0);
    EXPECT_EQ(walker->velocity, pixels(2, -3));
    delete walker;
}

// The wall flag is used up by the turn. If it stayed set, the walker would turn round again in
// each following call. The new direction already applies to the speed set in this same call.
TEST_F(GroundTest, WalkerTurnsAtWalls) {
    Actor* walker = make(ActorCategory::Enemy, 0, 200, 300, 1);
    walker->onGround = 1;
    walker->hitWall = 1;
    walker->runBehaviour();
    EXPECT_EQ(walker->facingRight, 0);
    EXPECT_EQ(walker->hitWall, 0);
    EXPECT_EQ(walker->velocity, pixels(-1, 0));
    delete walker;
}

struct LevelCase {
    std::int32_t heroAbove;  // hero y minus enemy y
    std::int32_t counter;
    bool fires;
};

class LevelShooterTest : public EnemyWorldTest, public ::testing::WithParamInterface<LevelCase> {};

// The height limit is strict on both sides: 127 fires and 128 does not. The counter must be above
// 110, and a larger value such as 500 still counts as reloaded, but even 5000 does not make up for
// a wrong height.
TEST_P(LevelShooterTest, FiresOnlyWhenLevelWithTheHeroAndReloaded) {
    placeHero(kHeroX, 300 + GetParam().heroAbove);
    Actor* shooter = make(ActorCategory::Enemy, 2, 200, 300, 0);
    shooter->frameCounter = GetParam().counter;
    shooter->runBehaviour();
    const std::vector<Actor*> fired = shots();
    ASSERT_EQ(fired.size(), GetParam().fires ? 1u : 0u);
    // It turned toward the hero on its right.
    EXPECT_EQ(shooter->facingRight, 1);
    if (GetParam().fires) {
        EXPECT_EQ(fired[0]->kind, EnemyShotKind::GroundShot);
        EXPECT_EQ(fired[0]->position, pixels(200, 276));
        // It began facing left, so a shot to the right shows that the turn comes before the shot
        // within one call. The shot starts 24 pixels above the shooter's position, 300 - 24 = 276.
        EXPECT_EQ(fired[0]->velocity, pixels(7, 0));
        EXPECT_EQ(shooter->frameCounter, 0);
    }
    delete shooter;
}

INSTANTIATE_TEST_SUITE_P(Heights, LevelShooterTest,
                         ::testing::Values(LevelCase{0, 111, true}, LevelCase{127, 111, true},
                                           LevelCase{-127, 500, true}, LevelCase{128, 111, false},
                                           LevelCase{-128, 5000, false}, LevelCase{0, 110, false}));

// A counter of 200 is well past the reload limit, so the reload is not what holds the shot back.
// Reloading continues during the hurt time, as the step to 201 shows.
TEST_F(GroundTest, HurtLevelShooterNeitherTurnsNorFires) {
    Actor* shooter = make(ActorCategory::Enemy, 2, 200, hero_test::kStandingY, 0);
    shooter->frameCounter = 200;
    shooter->hurtTimer = 3;
    shooter->runBehaviour();
    EXPECT_TRUE(shots().empty());
    EXPECT_EQ(shooter->facingRight, 0);
    EXPECT_EQ(shooter->frameCounter, 201);
    delete shooter;
}

// The charger stands in state 0 for 61 calls, and the 62nd switches to state 2 with a fresh
// counter. After 121 charging calls one more leads to state 1, the walk. Its boxes are replaced
// for the charge and must be put back when it ends.
TEST_F(GroundTest, ChargerStandsThenChargesAtFallingSpeedThenWalks) {
    Actor* charger = make(ActorCategory::Enemy, 3, 200, 300, 1);
    const Rect chargeBox = Rect().set(-127, -63, 127, 128);
    for (int frame = 0; frame <= 60; ++frame) {
        charger->runBehaviour();
        ASSERT_EQ(charger->state, 0);
    }
    charger->runBehaviour();
    ASSERT_EQ(charger->state, 2);
    ASSERT_EQ(charger->frameCounter, 0);
    for (int c = 0; c <= 120; ++c) {
        charger->runBehaviour();
        // 8 at the start, then one less every 15 frames: 7 for 1 to 15 ... 1 for 91 to 105.
        const std::int32_t expected = c == 0 ? 8 : std::max(0, 7 - (c - 1) / 15);
        ASSERT_EQ(charger->velocity.pixelX(), expected) << c;
        ASSERT_EQ(charger->terrainBox, chargeBox) << c;
        // The hit box is placed in the world only by this call, so it must run before the box is
        // compared; the terrain box stays relative to the actor.
        charger->refreshHitBox();
        ASSERT_EQ(charger->hitBox, chargeBox.offsetCopy(charger->position)) << c;
    }
    charger->runBehaviour();
    EXPECT_EQ(charger->state, 1);
    EXPECT_EQ(charger->terrainBox, actorKinds[15].terrainBox);
    charger->refreshHitBox();
    EXPECT_EQ(charger->hitBox, actorKinds[15].hitBox.offsetCopy(charger->position));
    charger->runBehaviour();
    EXPECT_EQ(charger->velocity.pixelX(), 1);
    delete charger;
}

struct HopCase {
    std::int32_t kind;
    std::uint8_t facingRight;
    FixedVec hop;
};

class HopperTest : public EnemyWorldTest, public ::testing::WithParamInterface<HopCase> {};

// The hero stands to the right: kind 13 turns to it, kind 12 keeps its way.
TEST_P(HopperTest, HopsWheneverItIsOnTheGround) {
    Actor* hopper = make(ActorCategory::Enemy, GetParam().kind, 200, 300, GetParam().facingRight);
    // The actor has not touched the ground yet, so this call must leave it at rest. Only the
    // second call, with the flag set, may hop.
    hopper->runBehaviour();
    EXPECT_EQ(hopper->velocity, pixels(0, 0));
    hopper->onGround = 1;
    hopper->runBehaviour();
    EXPECT_EQ(hopper->velocity, GetParam().hop);
    delete hopper;
}

// Kind 13 hops 4 pixels to the right from either facing, because it turns to the hero first. Kind
// 12 hops 2 pixels whichever way it was facing.
INSTANTIATE_TEST_SUITE_P(Kinds, HopperTest,
                         ::testing::Values(HopCase{12, 1, pixels(2, -18)},
                                           HopCase{12, 0, pixels(-2, -18)},
                                           HopCase{13, 0, pixels(4, -18)},
                                           HopCase{13, 1, pixels(4, -18)}));

// At 2 pixels a frame, 120 frames could carry it up to 240 pixels. Asking for only 60 leaves room
// for the first fall and the landings, and the second check makes sure it does not sink through
// the floor.
TEST_F(GroundTest, HopperHopsAlongTheFloorInTheWorld) {
    Actor* hopper = addEnemy(12, 200, 300, 1);
    world.run(120, kNone);
    EXPECT_GT(hopper->position.pixelX(), 260);
    EXPECT_LT(hopper->position.pixelY(), hero_test::kFloorY);
}

TEST_F(GroundTest, ScheduledGunnerWalksAndFiresOnItsTimetable) {
    Actor* gunner = make(ActorCategory::Enemy, 19, 200, 300, 0);
    gunner->onGround = 1;
    gunner->runBehaviour();
    // Counter value 0: walk for 60 frames (then one more, when the count reads below 0).
    EXPECT_EQ(gunner->state, 2);
    EXPECT_EQ(gunner->stateWork[kScheduledGunnerWalkLeft], 60);
    EXPECT_EQ(gunner->velocity, pixels(0, 0));
    EXPECT_EQ(gunner->facingRight, 1);
    int walked = 0;
    // The cap of 100 keeps a gunner that never leaves the state from hanging the test. The 62
    // calls match a count read as 60 down to -1, and it still moves in the last of them.
    while (gunner->state == 2 && walked < 100) {
        gunner->runBehaviour();
        ASSERT_EQ(gunner->velocity.pixelX(), 1);
        ++walked;
    }
    EXPECT_EQ(walked, 62);
    // The counter does not run outside the waiting state; it reaches 50 and shoots.
    int waited = 0;
    while (gunner->state == 0 && waited < 100) {
        gunner->runBehaviour();
        ++waited;
    }
    EXPECT_EQ(gunner->state, 2);  // 20: walk 40
    // Putting state and counter straight to the shooting mark skips the rest of the timetable.
    // This call only enters state 3; the beam leaves in the next one, the first of the ten calls
    // spent there.
    gunner->state = 0;
    gunner->frameCounter = 50;
    gunner->runBehaviour();
    ASSERT_EQ(gunner->state, 3);
    gunner->runBehaviour();
    const std::vector<Actor*> fired = shots();
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0]->kind, EnemyShotKind::Beam);
    EXPECT_EQ(fired[0]->velocity, pixels(9, 0));
    int shooting = 1;
    while (gunner->state == 3 && shooting < 100) {
        gunner->runBehaviour();
        ++shooting;
    }
    EXPECT_EQ(shooting, 10);
    EXPECT_EQ(shots().size(), 1u);
    delete gunner;
}

// State 1 is the airborne state: it holds the counter at 31 and leaves the speed alone. The call
// that sees the ground again only returns to state 0 without counting, so no mark of the timetable
// is skipped by a jump or a fall.
TEST_F(GroundTest, ScheduledGunnerInTheAirPausesItsTimetable) {
    Actor* gunner = make(ActorCategory::Enemy, 19, 200, 300, 0);
    gunner->onGround = 1;
    gunner->frameCounter = 30;
    gunner->runBehaviour();
    EXPECT_EQ(gunner->frameCounter, 31);
    gunner->onGround = 0;
    gunner->velocity = pixels(3, -5);
    for (int frame = 0; frame < 20; ++frame) {
        gunner->runBehaviour();
        EXPECT_EQ(gunner->state, 1);
    }
    EXPECT_EQ(gunner->frameCounter, 31);
    EXPECT_EQ(gunner->velocity, pixels(3, -5));
    gunner->velocity = pixels(0, 0);
    gunner->onGround = 1;
    gunner->runBehaviour();
    EXPECT_EQ(gunner->state, 0);
    EXPECT_EQ(gunner->frameCounter, 31);
    delete gunner;
}

}  // namespace
}  // namespace enemy_test
