// Guarding and being hit: the gauge and its exhaustion, guarded and unguarded hits, the broken
// guard, the counter window and the guard counter, hurt and its frames of immunity.
#include <gtest/gtest.h>

#include <memory>

#include "actors/effects.h"
#include "hero_world.h"

namespace hero_test {
namespace {

// Positions and speeds are fixed point with 1024 units to a pixel, so 6 * kPixel is six pixels a
// frame.
constexpr std::int32_t kPixel = 1024;
// Enemy shot descriptors: damage 10, knockback 6; and a wide one of damage 2, knockback 1.
constexpr std::int32_t kShot = 39;
constexpr std::int32_t kWideShot = 48;
// An enemy of 40 hit points, 64 pixels square.
constexpr std::int32_t kEnemy = 21;

// Most tests here call takeHit directly with a shot that is not in the world, which shows the
// result of a hit before any step has changed it. Those that put an actor into the world's lists
// test the hit detection and its timing too.
class HeroGuardTest : public ::testing::Test {
  protected:
    void SetUp() override { world.load(standardStage()); }

    Hero& hero() { return world.hero(); }
    // The caller owns the shot, and the world does not know of it. A positive dx puts it to the
    // right of the hero, at the same height.
    std::unique_ptr<Actor> shotAt(std::int32_t dx) {
        return std::unique_ptr<Actor>(
            makeDummy(kShot, hero().position.pixelX() + dx, hero().position.pixelY()));
    }
    // Counts only effects still in the list, so a spark that has run out is no longer included.
    std::uint32_t effectsOfKind(EffectKind kind) {
        std::uint32_t n = 0;
        ActorList& effects = world.actors().effectList();
        for (std::uint32_t i = 0; i < effects.count(); ++i) {
            n += effects.item(i)->kind == static_cast<std::int32_t>(kind) ? 1 : 0;
        }
        return n;
    }
    // Entering costs no gauge: it is still 255 afterwards, and the first held frame takes it to
    // 254. The ASSERT leaves only this helper, not the calling test.
    void enterGuard() {
        world.step(kGuard);
        ASSERT_EQ(hero().getHeroState(), HeroState::Guard);
    }

    HeroWorld world;
};

TEST_F(HeroGuardTest, HeldGuardDrainsTheGaugeUntilItRefillsPastFull) {
    enterGuard();
    int guardFrames = 0;
    // The limit of 1000 ends the loop if the guard never gives way.
    while (hero().getHeroState() == HeroState::Guard && guardFrames < 1000) {
        world.step(kGuard);
        ++guardFrames;
        // On the frame that exhausts the gauge the hero has already left the guard, so the count
        // no longer applies.
        if (hero().getHeroState() == HeroState::Guard) {
            ASSERT_EQ(hero().getGuardGauge(), 255 - guardFrames);
        }
    }
    // 255 frames down to 0; the next one would go below 0 and exhausts the gauge.
    EXPECT_EQ(guardFrames, 256);
    EXPECT_EQ(hero().getHeroState(), HeroState::Stand);
    EXPECT_EQ(hero().getGuardGauge(), 0);
    EXPECT_EQ(hero().gaugeExhausted, 1);

    // +2 a frame: the flag clears only on the frame the refill passes 255.
    int standFrames = 0;
    while (hero().getHeroState() != HeroState::Guard && standFrames < 1000) {
        world.step(kGuard);
        ++standFrames;
    }
    // After 127 frames the gauge is at 254. The 128th would make it 256, which clears the flag,
    // and the held button starts the guard in that same frame.
    EXPECT_EQ(standFrames, 128);
    EXPECT_EQ(hero().gaugeExhausted, 0);
}

TEST_F(HeroGuardTest, UnguardedHitTurnsTheHeroAndKnocksItBack) {
    std::unique_ptr<Actor> shot = shotAt(50);
    // Turned away from the shot first, so that the turn towards it can be seen.
    hero().facingRight = 0;
    hero().takeHit(shot.get());
    EXPECT_EQ(hero().getHitPoints(), 117);
    EXPECT_EQ(hero().facingRight, 1);
    // The shot is on the right, so the push goes left; negative y is upward.
    EXPECT_EQ(hero().velocity.x, -6 * kPixel);
    EXPECT_EQ(hero().velocity.y, -6 * kPixel);
    EXPECT_EQ(hero().hurtTimer, 64);
    EXPECT_EQ(hero().getHeroState(), HeroState::Hurt);
}

TEST_F(HeroGuardTest, AttackerWithoutKindHurtsWithoutDamageOrKnockback) {
    std::unique_ptr<Actor> shot = shotAt(50);
    // Damage and knockback come from the descriptor. Without one both count as zero, but the hero
    // still enters Hurt.
    shot->descriptor = nullptr;
    hero().takeHit(shot.get());
    EXPECT_EQ(hero().getHitPoints(), 127);
    EXPECT_EQ(hero().velocity.x, 0);
    EXPECT_EQ(hero().velocity.y, 0);
    EXPECT_EQ(hero().getHeroState(), HeroState::Hurt);
}

// An equal x is treated like an attacker on the left: the hero faces left and is pushed right.
TEST_F(HeroGuardTest, AttackerAtTheSamePlaceTurnsTheHeroLeftAndPushesItRight) {
    std::unique_ptr<Actor> shot = shotAt(0);
    hero().takeHit(shot.get());
    EXPECT_EQ(hero().facingRight, 0);
    EXPECT_EQ(hero().velocity.x, 6 * kPixel);
}

TEST_F(HeroGuardTest, GuardedHitCostsGaugeAndMakesOneSpark) {
    enterGuard();
    std::unique_ptr<Actor> shot = shotAt(50);
    hero().takeHit(shot.get());
    // The gauge pays the shot's damage of 10 in place of the hit points.
    EXPECT_EQ(hero().getGuardGauge(), 245);
    EXPECT_EQ(hero().getHitPoints(), 127);
    EXPECT_EQ(hero().hurtTimer, 5);
    // 6 * 1024 / 10 is 614.4, and the fraction is dropped.
    EXPECT_EQ(hero().velocity.x, -614);  // a tenth of the knockback, against the facing
    EXPECT_EQ(hero().getHeroState(), HeroState::Guard);
    ASSERT_EQ(effectsOfKind(EffectKind::GuardSpark), 1u);
    Actor* spark = world.actors().effectList().item(0);
    EXPECT_EQ(spark->position.pixelX(), hero().position.pixelX() + 60);
    EXPECT_EQ(spark->position.pixelY(), hero().position.pixelY() - 10);

    // No new spark for the next 20 guard frames.
    world.run(20, kGuard);
    // A hit after exactly 20 guard frames makes no spark, and the first spark is gone by now. One
    // frame later a hit makes one again.
    hero().takeHit(shot.get());
    EXPECT_EQ(effectsOfKind(EffectKind::GuardSpark), 0u);
    world.step(kGuard);
    hero().takeHit(shot.get());
    world.step(kGuard);
    EXPECT_EQ(effectsOfKind(EffectKind::GuardSpark), 1u);
}

TEST_F(HeroGuardTest, BrokenGuardHurtsWithTheGuardsShortImmunity) {
    enterGuard();
    // Less than the shot's damage of 10, so the hit takes the gauge below zero and breaks the
    // guard.
    hero().guardGauge = 5;
    std::unique_ptr<Actor> shot = shotAt(50);
    hero().takeHit(shot.get());
    EXPECT_EQ(hero().getHitPoints(), 117);
    EXPECT_EQ(hero().getHeroState(), HeroState::Hurt);
    EXPECT_EQ(hero().hurtTimer, 5);
    // The sideways push stays at the guarded tenth, while the upward one is the full six pixels
    // and the hit points lose the full damage.
    EXPECT_EQ(hero().velocity.x, -614);
    EXPECT_EQ(hero().velocity.y, -6 * kPixel);
    // The gauge stays negative until the next step, which sets it to 0 and marks it exhausted.
    EXPECT_EQ(hero().getGuardGauge(), -5);
    EXPECT_EQ(effectsOfKind(EffectKind::GuardSpark), 1u);

    world.step(kGuard);
    EXPECT_EQ(hero().getGuardGauge(), 0);
    EXPECT_EQ(hero().gaugeExhausted, 1);
    EXPECT_NE(hero().getHeroState(), HeroState::Hurt);
}

// The frames count guard steps between the hit and the attack step, so 0 means attacking on the
// very next frame.
struct CounterWindowCase {
    int framesAfterHit;
    bool counters;
};

class HeroCounterWindowTest : public HeroGuardTest,
                              public ::testing::WithParamInterface<CounterWindowCase> {};

TEST_P(HeroCounterWindowTest, AttackInGuardCountersOnlyWithinThirtyFramesOfAGuardedHit) {
    enterGuard();
    std::unique_ptr<Actor> shot = shotAt(50);
    hero().takeHit(shot.get());
    world.run(GetParam().framesAfterHit, kGuard);
    world.step(kGuard | kAttack);
    EXPECT_EQ(hero().getHeroState(),
              GetParam().counters ? HeroState::GuardCounter : HeroState::Guard);
}

// With 29 frames between, the attack falls on the 30th frame after the hit and still counters;
// with 30 it falls on the 31st and the hero just keeps guarding.
INSTANTIATE_TEST_SUITE_P(Window, HeroCounterWindowTest,
                         ::testing::Values(CounterWindowCase{0, true}, CounterWindowCase{29, true},
                                           CounterWindowCase{30, false},
                                           CounterWindowCase{45, false}));

TEST_F(HeroGuardTest, AttackInGuardWithoutAGuardedHitDoesNothing) {
    enterGuard();
    world.run(3, kGuard);
    world.step(kGuard | kAttack);
    EXPECT_EQ(hero().getHeroState(), HeroState::Guard);
    // The refused attack must not leave an attack actor behind either.
    EXPECT_EQ(world.actors().heroAttackList().count(), 0u);
}

TEST_F(HeroGuardTest, GuardCounterLungesAndItsBurstStaysWhereItBegan) {
    enterGuard();
    std::unique_ptr<Actor> shot = shotAt(50);
    hero().takeHit(shot.get());
    world.step(kGuard | kAttack);
    ASSERT_EQ(hero().getHeroState(), HeroState::GuardCounter);
    // A copy, taken before the lunge, to compare with the burst while the hero moves away from it.
    FixedVec start = hero().position;

    world.step(kNone);
    ActorList& attacks = world.actors().heroAttackList();
    ASSERT_EQ(attacks.count(), 1u);
    Actor* burst = attacks.item(0);
    EXPECT_EQ(burst->kind, 8);
    EXPECT_EQ(burst->facingRight, 1);
    EXPECT_EQ(burst->position, start);
    // The counter spends all the gauge the guarded hit left, and the hero is then exhausted as
    // after a drained guard.
    EXPECT_EQ(hero().getGuardGauge(), 0);
    EXPECT_EQ(hero().gaugeExhausted, 1);

    // With the step above, these 23 make the 24 frames of the counter. The timer is checked before
    // each one, so the hero is immune throughout.
    for (int frame = 1; frame < 24; ++frame) {
        EXPECT_GT(hero().hurtTimer, 0);
        world.step(kNone);
        ASSERT_EQ(attacks.count(), 1u) << "frame " << frame;
        EXPECT_EQ(attacks.item(0)->position, start);
        // The thirteenth step of the counter: the lunge is running at ten pixels a frame and has
        // raised one puff of dust.
        if (frame == 12) {
            EXPECT_EQ(hero().velocity.x, 10 * kPixel);
            EXPECT_EQ(effectsOfKind(EffectKind::Dust), 1u);
        }
    }
    EXPECT_EQ(hero().getHeroState(), HeroState::Stand);
    // The burst saw the hero leave the counter in its last update; the next sweep removes it.
    world.step(kNone);
    EXPECT_EQ(attacks.count(), 0u);
}

TEST_F(HeroGuardTest, GuardCounterBurstRingsOnTheEnemyItHits) {
    enterGuard();
    std::unique_ptr<Actor> shot = shotAt(50);
    hero().takeHit(shot.get());
    // Out of the hero's reach, inside the burst's 128-pixel box.
    FixedVec enemyAt;
    // The enemy is 64 pixels square, so a centre 32 above the floor stands it on the ground. Its
    // near edge is 28 pixels from the hero's centre, and the burst reaches 64.
    enemyAt.setPixels(hero().position.pixelX() + 60, kFloorY - 32);
    // Not held in a unique_ptr, unlike the loose shots, because the world's list takes it over.
    Actor* enemy = makeDummy(kEnemy, enemyAt.pixelX(), enemyAt.pixelY());
    ASSERT_TRUE(world.actors().addEnemy(enemy));
    world.step(kGuard | kAttack);
    world.step(kNone);
    world.step(kNone);
    EXPECT_EQ(enemy->getHitPoints(), 40 - 30);
    // The burst marks its hit with a ring in place of the usual spark.
    EXPECT_EQ(effectsOfKind(EffectKind::Ring), 1u);
    EXPECT_EQ(effectsOfKind(EffectKind::HitSpark), 0u);
}

TEST_F(HeroGuardTest, HurtLastsNineteenFramesAndNothingLandsForSixtyFour) {
    // Placed right on the hero and wide enough to keep touching it after the knockback, so only
    // the timer holds back a second hit.
    Actor* shot = makeDummy(kWideShot, hero().position.pixelX(), hero().position.pixelY());
    ASSERT_TRUE(world.actors().addEnemyShot(shot));
    world.step(kNone);
    EXPECT_EQ(hero().getHitPoints(), 125);
    EXPECT_EQ(hero().getHeroState(), HeroState::Hurt);
    // One less than takeHit sets, as the countdown runs after the hit within the same step.
    EXPECT_EQ(hero().hurtTimer, 63);

    world.run(18, kNone);
    EXPECT_EQ(hero().getHeroState(), HeroState::Hurt);
    // The 20th step from the hit on; Hurt still held after the 19th.
    world.step(kNone);
    EXPECT_NE(hero().getHeroState(), HeroState::Hurt);

    // The shot stays on the hero: the next hit lands on the 65th frame, when the timer is out.
    world.run(44, kNone);
    EXPECT_EQ(hero().getHitPoints(), 125);
    world.step(kNone);
    EXPECT_EQ(hero().getHitPoints(), 123);
}

TEST_F(HeroGuardTest, DamagingTileHurtsOncePerImmunity) {
    stage_bytes::Stage stage = standardStage();
    // A run of tiles in the row above the hero's feet, from under its centre back to where the
    // knockback carries it.
    for (int column = kStartX / 32 - 6; column <= kStartX / 32; ++column) {
        stage.set(column, kFloorY / 32 - 2, stage_bytes::kSpikes);
    }
    // Replaces the standard stage that SetUp loaded.
    world.load(stage, true, false);
    world.step(kNone);
    EXPECT_EQ(hero().getHitPoints(), 127 - 5);
    EXPECT_EQ(hero().getHeroState(), HeroState::Hurt);
    // Still the full 64, unlike after a shot: the tile's hit comes after that frame's countdown.
    EXPECT_EQ(hero().hurtTimer, 64);
    // Thrown back and up at 3 px a frame.
    EXPECT_EQ(hero().velocity.x, -3 * kPixel);
    // 63 more steps bring the timer down to 1. The next one lets it run out and the tiles hurt
    // again in that same step.
    world.run(63, kNone);
    EXPECT_EQ(hero().getHitPoints(), 127 - 5);
    world.step(kNone);
    EXPECT_EQ(hero().getHitPoints(), 127 - 10);
}

TEST_F(HeroGuardTest, NoHitLandsDuringTheImmuneAttacks) {
    world.run(12, kNone);
    for (std::uint8_t mask : {kDown, kUp, static_cast<std::uint8_t>(kUp | kAttack)}) {
        world.step(mask);
    }
    ASSERT_EQ(hero().getHeroState(), HeroState::RisingAttack);
    // Its first step makes the hero immune from the next frame's hit test on.
    world.step(kNone);
    Actor* shot = makeDummy(kWideShot, hero().position.pixelX(), hero().position.pixelY());
    ASSERT_TRUE(world.actors().addEnemyShot(shot));
    // The check follows the step, so the frame on which the attack ends is covered as well.
    while (hero().getHeroState() == HeroState::RisingAttack) {
        world.step(kNone);
        ASSERT_EQ(hero().getHitPoints(), 127);
    }
}

}  // namespace
}  // namespace hero_test
