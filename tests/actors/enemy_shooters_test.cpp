// The standing and hovering shooters (kinds 4, 5, 6, 11, 14, 15, 16, 17, 18), one behaviour call
// at a time.
#include <gtest/gtest.h>

#include <cmath>

#include "actors/actor_kinds.h"
#include "actors/enemies.h"
#include "actors/enemy_shots.h"
#include "enemy_test_world.h"
#include "world/actor_manager.h"

namespace enemy_test {
namespace {

using ShooterTest = EnemyWorldTest;

// The velocity is the one expected on the first shot, before any world step has moved it.
struct CycleCase {
    std::int32_t kind;
    std::uint8_t facingRight;
    std::int32_t shotKind;
    FixedVec velocity;
};

class TurretCycleTest : public EnemyWorldTest, public ::testing::WithParamInterface<CycleCase> {};

// Both fire when their counter reaches 360 and start again after 391 frames.
TEST_P(TurretCycleTest, FiresEvery391Frames) {
    const CycleCase& c = GetParam();
    Actor* turret = make(ActorCategory::Enemy, c.kind, 200, 300, c.facingRight);
    std::vector<int> firedAt;
    for (int call = 1; call <= 1200; ++call) {
        // Comparing the number of shots before and after a call shows which call fired, without
        // looking into the counter.
        const std::size_t before = shots().size();
        turret->runBehaviour();
        if (shots().size() > before) {
            firedAt.push_back(call);
        }
    }
    // The first shot comes after 360 calls and each later one 391 calls on: 360 + 391 = 751 and
    // 751 + 391 = 1142. A fourth would need call 1533.
    EXPECT_EQ(firedAt, (std::vector<int>{360, 751, 1142}));
    const std::vector<Actor*> fired = shots();
    ASSERT_FALSE(fired.empty());
    EXPECT_EQ(fired[0]->kind, c.shotKind);
    EXPECT_EQ(fired[0]->velocity, c.velocity);
    delete turret;
}

// The bomb of kind 4 is released at rest, while the level shot of kind 6 takes its sign from the
// facing the turret was given.
INSTANTIATE_TEST_SUITE_P(Kinds, TurretCycleTest,
                         ::testing::Values(CycleCase{4, 0, EnemyShotKind::Bomb, pixels(0, 0)},
                                           CycleCase{6, 1, EnemyShotKind::LevelShot, pixels(6, 0)},
                                           CycleCase{6, 0, EnemyShotKind::LevelShot,
                                                     pixels(-6, 0)}));

struct LobCase {
    std::int32_t heroDx;
    // Golden sideways speed in 1/1024 pixel: dx * 0.625 / 40 pixels, within +-5, truncated.
    std::int32_t vx;
};

class LobberTest : public EnemyWorldTest, public ::testing::WithParamInterface<LobCase> {};

// The formula amounts to dx / 64 pixels: 160 gives 2.5, or 2560 units, and 100 gives 1.5625, or
// 1600. At 320 it reaches the cap of 5 exactly, so 700 gives the same 5120. The upward speed is 20
// pixels at any distance.
TEST_P(LobberTest, LobsTowardTheHeroWithACap) {
    placeHero(400 + GetParam().heroDx, 200);
    Actor* lobber = make(ActorCategory::Enemy, 5, 400, 300, 1);
    lobber->onGround = 1;
    lobber->frameCounter = 299;
    lobber->runBehaviour();
    const std::vector<Actor*> fired = shots();
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0]->kind, EnemyShotKind::Bomb);
    EXPECT_EQ(fired[0]->velocity.x, GetParam().vx);
    EXPECT_EQ(fired[0]->velocity.y, -20 * 1024);
    delete lobber;
}

INSTANTIATE_TEST_SUITE_P(Distances, LobberTest,
                         ::testing::Values(LobCase{0, 0}, LobCase{160, 2560}, LobCase{-160, -2560},
                                           LobCase{320, 5120}, LobCase{700, 5120},
                                           LobCase{-900, -5120}, LobCase{100, 1600}));

// On the ground a counter of 299 fires in the very next call. Here the ground flag is not set, so
// the counter is held and the shot is put off, not lost.
TEST_F(ShooterTest, LobberInTheAirNeitherCountsNorFires) {
    Actor* lobber = make(ActorCategory::Enemy, 5, 400, 300, 1);
    lobber->frameCounter = 299;
    for (int frame = 0; frame < 50; ++frame) {
        lobber->runBehaviour();
    }
    EXPECT_EQ(lobber->frameCounter, 299);
    EXPECT_TRUE(shots().empty());
    delete lobber;
}

// Unlike the crosser's, this counter stops while hurt. Had it run on, 15 frames would have taken
// it from 205 to 220 and the wave due at 210 would be lost.
TEST_F(ShooterTest, WaveCasterHurtMidVolleyResumesWhereItStopped) {
    Actor* caster = make(ActorCategory::Enemy, 11, 200, 300, 1);
    caster->frameCounter = 205;
    caster->hurtTimer = 15;
    for (int frame = 0; frame < 15; ++frame) {
        caster->runBehaviour();
        --caster->hurtTimer;
    }
    EXPECT_EQ(caster->frameCounter, 205);
    std::vector<std::int32_t> firedAt;
    for (int frame = 0; frame < 16; ++frame) {
        // The value is read before the call because the call advances it, so firedAt holds counter
        // values and not call numbers. Sixteen calls cover 205 to 220, just far enough for both
        // waves.
        const std::int32_t c = caster->frameCounter;
        const std::size_t before = shots().size();
        caster->runBehaviour();
        if (shots().size() > before) {
            firedAt.push_back(c);
        }
    }
    EXPECT_EQ(firedAt, (std::vector<std::int32_t>{210, 220}));
    EXPECT_EQ(shots()[0]->kind, EnemyShotKind::Wave);
    EXPECT_EQ(shots()[0]->velocity, pixels(5, 0));
    EXPECT_EQ(caster->velocity, pixels(0, 0));
    delete caster;
}

TEST_F(ShooterTest, WaveCasterDriftsTowardTheHero) {
    placeHero(kHeroX, 300);
    Actor* caster = make(ActorCategory::Enemy, 11, 200, 300, 0);
    caster->runBehaviour();
    EXPECT_EQ(caster->velocity, pixels(1, 0));
    EXPECT_EQ(caster->facingRight, 1);
    delete caster;
}

// The countdown must not start at full health. 1000 frames is far longer than the longest fuse, so
// a counter that ran by itself would show up here.
TEST_F(ShooterTest, HeaterLeftAloneNeverBursts) {
    Actor* heater = make(ActorCategory::Enemy, 14, 200, 300, 1);
    for (int frame = 0; frame < 1000; ++frame) {
        heater->runBehaviour();
    }
    EXPECT_EQ(heater->frameCounter, 0);
    EXPECT_TRUE(heater->isAlive());
    EXPECT_TRUE(shots().empty());
    delete heater;
}

class HeaterBurstTest : public EnemyWorldTest,
                        public ::testing::WithParamInterface<std::int32_t> {};

// The fuse starts at the amount of the first damage and bursts at 255. With 5 damage the calls see
// 5, 6 and so on, and the 251st sees 255, which is 256 - 5. More early damage therefore means a
// shorter wait.
TEST_P(HeaterBurstTest, BurstsTheRestOf255FramesAfterItsFirstHit) {
    const std::int32_t damage = GetParam();
    Actor* heater = make(ActorCategory::Enemy, 14, 200, 300, 1);
    heater->hitPoints -= damage;
    int frames = 0;
    while (heater->isAlive() && frames < 400) {
        heater->runBehaviour();
        ++frames;
        // A later hit does not hasten it.
        if (frames == 10) {
            heater->hitPoints -= 1;
        }
    }
    EXPECT_EQ(frames, 256 - damage);
    // Only the behaviour runs here, not the death, which would add a blast of its own.
    ASSERT_EQ(shots().size(), 1u);
    EXPECT_EQ(shots()[0]->kind, EnemyShotKind::Blast);
    delete heater;
}

INSTANTIATE_TEST_SUITE_P(Damage, HeaterBurstTest, ::testing::Values(1, 5, 20));

// This kind has its own death in place of the common one: it still gives its score, but leaves a
// blast and no explosion effect. The pickups come in a fixed order: straight up, right, left.
TEST_F(ShooterTest, HeaterDeathThrowsThreeHealPickupsAndASecondBlast) {
    Actor* heater = addEnemy(14, 200, 300);
    heater->hitPoints = 0;
    world.step(kNone);
    EXPECT_EQ(actors().score(), actorKinds[8].score);
    const std::vector<Actor*> thrown = drops();
    ASSERT_EQ(thrown.size(), 3u);
    const FixedVec expected[3] = {pixels(0, -20), pixels(10, -20), pixels(-10, -20)};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(thrown[i]->kind, 1);
        // One move step has passed: gravity on the way up.
        FixedVec moved = expected[i];
        moved.y += FixedVec::kGravity;
        EXPECT_EQ(thrown[i]->velocity, moved);
    }
    ASSERT_EQ(shots().size(), 1u);
    EXPECT_EQ(shots()[0]->kind, EnemyShotKind::Blast);
    EXPECT_TRUE(effects().empty());
}

// Counter 80 starts a move and 81 a shot, and the counter waits while either runs. The move takes
// the calls s = 0 to 41 for its 40 move frames, and the shooting phase takes 50 calls with a
// single lob at s = 18.
TEST_F(ShooterTest, BobberFollowsItsTimetableAndLobsInItsShootingPhase) {
    placeHero(100, 200);
    Actor* bobber = make(ActorCategory::Enemy, 15, 300, 300, 1);
    EXPECT_EQ(bobber->param[kBobberHomeY], 300);
    bobber->frameCounter = 80;
    bobber->runBehaviour();
    EXPECT_EQ(bobber->state, 1);
    EXPECT_EQ(bobber->stateWork[kBobberMoveFrames], 40);
    EXPECT_EQ(bobber->facingRight, 0);
    bobber->runBehaviour();  // s = 0
    bobber->runBehaviour();  // s = 1: the saved speed 0 turns downward, then up
    // At its home height it counts as lower than 2 pixels above it, so it rises.
    EXPECT_EQ(bobber->velocity.pixelY(), -2);
    for (int s = 2; s <= 41; ++s) {
        bobber->runBehaviour();
    }
    EXPECT_EQ(bobber->state, 0);
    // The speed is kept in param although the velocity is cleared, because the next move starts
    // from the saved value and turns it round.
    EXPECT_EQ(bobber->param[kBobberSpeed], -2);
    EXPECT_EQ(bobber->velocity, pixels(0, 0));
    bobber->runBehaviour();  // counter 81: shoot
    EXPECT_EQ(bobber->state, 2);
    int lobs = 0;
    for (int s = 0; s <= 49; ++s) {
        const std::size_t before = shots().size();
        bobber->runBehaviour();
        if (shots().size() > before) {
            EXPECT_EQ(s, 18);
            ++lobs;
        }
    }
    EXPECT_EQ(lobs, 1);
    EXPECT_EQ(bobber->state, 0);
    const Actor* lob = shots()[0];
    EXPECT_EQ(lob->kind, EnemyShotKind::Lob);
    // dx -200: -200 * 0.625 / 20 = -6.25 pixels a frame, within the cap of 8.
    EXPECT_EQ(lob->velocity, FixedVec(-6.25f, -10.0f));
    delete bobber;
}

// The box in the table is meant for facing right and is mirrored for facing left. A change of
// facing shows in the hit box only after the next refresh.
TEST_F(ShooterTest, BobberHitBoxMirrorsWithItsFacing) {
    Actor* bobber = make(ActorCategory::Enemy, 15, 300, 300, 0);
    bobber->refreshHitBox();
    EXPECT_EQ(bobber->hitBox, actorKinds[16].hitBox.mirrored().offsetCopy(pixels(300, 300)));
    bobber->facingRight = 1;
    bobber->refreshHitBox();
    EXPECT_EQ(bobber->hitBox, actorKinds[16].hitBox.offsetCopy(pixels(300, 300)));
    delete bobber;
}

// A cycle is 6 + 260 + 42 = 308 calls and begins again at once, so the second eruption comes at
// 616. The six embers spread evenly from -20 to 20 pixels sideways in steps of 8: -20, -12, -4, 4,
// 12, 20.
TEST_F(ShooterTest, VolcanoErupsSixEmbersAtTheEndOfEachCycle) {
    Actor* volcano = make(ActorCategory::Enemy, 16, 200, 300, 1);
    std::vector<int> eruptions;
    for (int call = 1; call <= 700; ++call) {
        const std::size_t before = shots().size();
        volcano->runBehaviour();
        if (shots().size() > before) {
            EXPECT_EQ(shots().size() - before, 6u);
            eruptions.push_back(call);
        }
    }
    // 6 + 260 + seven times 6 frames.
    EXPECT_EQ(eruptions, (std::vector<int>{308, 616}));
    const std::vector<Actor*> embers = shots();
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(embers[i]->kind, EnemyShotKind::Ember);
        EXPECT_EQ(embers[i]->velocity, pixels(-20 + 8 * i, -20));
    }
    delete volcano;
}

// Each healing frame gives one point, so 32 frames give 30. The 187 calls after that could heal
// far more than the 10 points still lacking, so the second check proves the cap. Rest covers
// counter values 0 to 219, and the chase begins at 220.
TEST_F(ShooterTest, RegeneratorHealsFifteenOfSixteenRestFramesUpToItsMaximum) {
    placeHero(kHeroX, 300);
    Actor* regenerator = make(ActorCategory::Enemy, 17, 200, 300, 1);
    const std::int32_t full = actorKinds[22].hitPoints;
    regenerator->hitPoints = full - 40;
    for (int c = 0; c < 32; ++c) {
        regenerator->runBehaviour();
    }
    EXPECT_EQ(regenerator->hitPoints, full - 40 + 30);
    for (int c = 32; c < 219; ++c) {
        regenerator->runBehaviour();
    }
    EXPECT_EQ(regenerator->hitPoints, full);
    EXPECT_EQ(regenerator->velocity, pixels(0, 0));
    regenerator->runBehaviour();
    regenerator->runBehaviour();  // c = 220: the chase
    EXPECT_EQ(regenerator->velocity, pixels(1, 0));
    delete regenerator;
}

// Healing must be refused at 0 hit points. Otherwise a rest frame falling between the kill and the
// world's death check would lift it back to 1, and the score would never be given.
TEST_F(ShooterTest, RegeneratorKilledToExactlyZeroStaysDead) {
    Actor* regenerator = addEnemy(17, 200, 300);
    world.step(kNone);
    regenerator->hitPoints = 0;
    regenerator->frameCounter = 5;
    regenerator->runBehaviour();
    EXPECT_EQ(regenerator->hitPoints, 0);
    world.step(kNone);
    EXPECT_EQ(actors().score(), actorKinds[22].score);
}

TEST_F(ShooterTest, FanTurretFiresFiveShotsFromRightToLeftOverTheTop) {
    Actor* turret = make(ActorCategory::Enemy, 18, 200, 300, 1);
    int calls = 0;
    while (shots().empty() && calls < 500) {
        turret->runBehaviour();
        ++calls;
    }
    EXPECT_EQ(calls, 6 + 220 + 5 * 6);
    const std::vector<Actor*> fired = shots();
    ASSERT_EQ(fired.size(), 5u);
    const double pi = std::acos(-1.0);
    for (int i = 0; i < 5; ++i) {
        // A full circle is 1024 units, so 128 is 45 degrees. With y pointing down, the minus sign
        // turns the fan upward: i = 0 goes right, i = 2 straight up and i = 4 left, each at 4
        // pixels a frame.
        const double angle = -i * 128 * 2 * pi / 1024;
        EXPECT_EQ(fired[i]->kind, EnemyShotKind::BreakingShot);
        EXPECT_NEAR(fired[i]->velocity.x / 1024.0, 4 * std::cos(angle), 0.02) << i;
        EXPECT_NEAR(fired[i]->velocity.y / 1024.0, 4 * std::sin(angle), 0.02) << i;
    }
    delete turret;
}

// Call 100 falls inside the 220-frame entry. The 15 hurt calls are not counted toward it, so the
// fan comes at 256 + 15 = 271.
TEST_F(ShooterTest, FanTurretHurtDuringItsLongEntryDelaysTheFan) {
    Actor* turret = make(ActorCategory::Enemy, 18, 200, 300, 1);
    for (int call = 0; call < 100; ++call) {
        turret->runBehaviour();
    }
    turret->hurtTimer = 15;
    for (int frame = 0; frame < 15; ++frame) {
        turret->runBehaviour();
        --turret->hurtTimer;
    }
    // The 100 calls before the hit and the 15 hurt ones are already made, so the count goes on
    // from 115.
    int calls = 115;
    while (shots().empty() && calls < 500) {
        turret->runBehaviour();
        ++calls;
    }
    EXPECT_EQ(calls, 6 + 220 + 5 * 6 + 15);
    delete turret;
}

}  // namespace
}  // namespace enemy_test
