// The effects: how many updates each lives, where the guard spark and the dust sit, the heal,
// the rising number's rise, and kinds that no maker asks for.
#include <gtest/gtest.h>

#include "actors/effects.h"
#include "hero_world.h"

namespace hero_test {
namespace {

class EffectTest : public ::testing::Test {
  protected:
    void SetUp() override { world.load(standardStage()); }

    Actor* spawn(EffectKind kind, std::int32_t x, std::int32_t y, std::uint8_t facingRight = 1) {
        return spawnKind(static_cast<std::int32_t>(kind), x, y, facingRight);
    }
    Actor* spawnKind(std::int32_t kind, std::int32_t x, std::int32_t y,
                     std::uint8_t facingRight = 1) {
        return add(make(kind, x, y, facingRight));
    }
    // The maker sets what it wants before handing the effect over.
    static Actor* make(std::int32_t kind, std::int32_t x, std::int32_t y,
                       std::uint8_t facingRight = 1) {
        FixedVec at;
        at.setPixels(x, y);
        return new Actor(ActorCategory::Effect, kind, &at, nullptr, facingRight);
    }
    Actor* add(Actor* effect) {
        EXPECT_TRUE(world.actors().addEffect(effect));
        return effect;
    }
    ActorList& effects() { return world.actors().effectList(); }

    HeroWorld world;
};

struct LifetimeCase {
    EffectKind kind;
    // The update that writes the life flag 0; the next sweep removes the effect.
    int lastUpdate;
};

class EffectLifetimeTest : public EffectTest, public ::testing::WithParamInterface<LifetimeCase> {};

TEST_P(EffectLifetimeTest, LivesItsNumberOfUpdates) {
    Actor* effect = spawn(GetParam().kind, 300, 300);
    int updates = 0;
    while (effect->isAlive() && updates < 500) {
        world.step(kNone);
        ++updates;
    }
    EXPECT_EQ(updates, GetParam().lastUpdate);
    world.step(kNone);
    EXPECT_EQ(effects().count(), 0u);
}

// Explosion: 8 sprites of 6 frames; hit spark 4 of 6; guard spark 8 of 2: each tested before
// its step. The ring counts 63 ages; the heal glow 12 sprites of 3, tested after its step; the
// rising number 60 frames and one more. Dust lives only while the hero skids, stops or attacks
// low, so beside a standing hero it goes after one update.
INSTANTIATE_TEST_SUITE_P(Kinds, EffectLifetimeTest,
                         ::testing::Values(LifetimeCase{EffectKind::Explosion, 49},
                                           LifetimeCase{EffectKind::Dust, 1},
                                           LifetimeCase{EffectKind::Ring, 63},
                                           LifetimeCase{EffectKind::HitSpark, 25},
                                           LifetimeCase{EffectKind::GuardSpark, 17},
                                           LifetimeCase{EffectKind::HealGlow, 36},
                                           LifetimeCase{EffectKind::RisingNumber, 61}));

TEST_F(EffectTest, ExplosionScaleIsTwoUntilItsMakerSetsOne) {
    Actor* explosion = spawn(EffectKind::Explosion, 300, 300);
    EXPECT_EQ(explosion->param[kEffectExplosionScale], 2);
}

TEST_F(EffectTest, GuardSparkStandsInFrontOfTheGuard) {
    Actor* right = spawn(EffectKind::GuardSpark, 300, 300, 1);
    Actor* left = spawn(EffectKind::GuardSpark, 300, 300, 0);
    EXPECT_EQ(right->position.pixelX(), 360);
    EXPECT_EQ(right->position.pixelY(), 290);
    EXPECT_EQ(left->position.pixelX(), 240);
    EXPECT_EQ(left->position.pixelY(), 290);
}

TEST_F(EffectTest, DustTrailsBehindTheHerosFeet) {
    Actor* behindRight = spawn(EffectKind::Dust, 0, 0, 1);
    Actor* behindLeft = spawn(EffectKind::Dust, 0, 0, 0);
    world.step(kNone);
    EXPECT_EQ(behindRight->position.pixelX(), kStartX - 35);
    EXPECT_EQ(behindRight->position.pixelY(), kStandingY + 48);
    EXPECT_EQ(behindLeft->position.pixelX(), kStartX + 35);
}

struct HealCase {
    std::int32_t before;
    std::int32_t after;
};

class HealGlowTest : public EffectTest, public ::testing::WithParamInterface<HealCase> {};

TEST_P(HealGlowTest, HealsTenUpToTheHerosMaximum) {
    world.hero().hitPoints = GetParam().before;
    spawn(EffectKind::HealGlow, 300, 300);
    EXPECT_EQ(world.hero().getHitPoints(), GetParam().after);
}

// A hero already dead is not brought back into its Dead state with hit points.
INSTANTIATE_TEST_SUITE_P(HitPoints, HealGlowTest,
                         ::testing::Values(HealCase{100, 110}, HealCase{120, 127},
                                           HealCase{127, 127}, HealCase{0, 0}, HealCase{-4, -4}));

TEST_F(EffectTest, HealGlowFadesAroundTheHero) {
    Actor* glow = spawn(EffectKind::HealGlow, 0, 0);
    world.step(kNone);
    EXPECT_EQ(glow->frameCounter, 248);
    world.run(35, kNone);
    EXPECT_EQ(glow->frameCounter, 3);
    // It is drawn at the hero; its own position never moves.
    EXPECT_EQ(glow->position.pixelX(), 0);
}

TEST_F(EffectTest, RisingNumberRisesOnePixelAFrame) {
    Actor* number = make(static_cast<std::int32_t>(EffectKind::RisingNumber), 300, 300);
    number->param[kEffectNumber] = -123;
    add(number);
    world.run(10, kNone);
    EXPECT_EQ(number->position.pixelY(), 290);
    EXPECT_EQ(number->position.pixelX(), 300);
}

TEST_F(EffectTest, RisingNumberOfTheLowestValueIsSafe) {
    Actor* number = make(static_cast<std::int32_t>(EffectKind::RisingNumber), 300, 300);
    number->param[kEffectNumber] = INT32_MIN;
    add(number);
    world.run(3, kNone);
    EXPECT_TRUE(number->isAlive());
}

TEST_F(EffectTest, AKindNoMakerAsksForEndsAtOnce) {
    spawnKind(7, 300, 300);
    world.step(kNone);
    world.step(kNone);
    EXPECT_EQ(effects().count(), 0u);
}

}  // namespace
}  // namespace hero_test
