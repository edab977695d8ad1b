// The two closing sequences: the death fall ending in the loss result and the stage clear with
// its animation and white veil ending in the clear result.
#include <gtest/gtest.h>

#include "accessors/accessors.h"
#include "graphics/direct_graphics.h"
#include "hero_world.h"

namespace hero_test {
namespace {

// Results of a world step; 0 means that play goes on.
constexpr std::int32_t kLost = 1;
constexpr std::int32_t kCleared = 2;

// Each test loads its own stage, because the second argument of load decides whether an enemy is
// there to hold back the clear.
class HeroSequenceTest : public ::testing::Test {
  protected:
    Hero& hero() { return world.hero(); }
    HeroWorld world;
};

TEST_F(HeroSequenceTest, DeathOnTheFloorEndsInTheSameFrame) {
    world.load(standardStage(), true, false);
    // A few idle frames put the hero on the floor, which the death sequence needs to end at once.
    world.run(3, kNone);
    hero().hitPoints = 0;
    EXPECT_EQ(world.step(kNone), kLost);
    EXPECT_EQ(hero().getHeroState(), HeroState::Dead);
}

TEST_F(HeroSequenceTest, DeathInTheAirSpinsUntilTheHeroLands) {
    world.load(standardStage(), true, false);
    world.run(3, kNone);
    world.step(kJump);
    world.run(5, kNone);
    hero().hitPoints = 0;
    EXPECT_EQ(world.step(kNone), 0);
    EXPECT_EQ(hero().getHeroState(), HeroState::Dead);
    // The control step still counts 1 a frame on top of the spin's 96.
    EXPECT_EQ(hero().stateWork[kHeroSpinAngle], 95);
    EXPECT_EQ(world.step(kNone), 0);
    // 96 for the spin and 1 from the control step make 97 a frame, so the angle reads 192 here.
    EXPECT_EQ(hero().stateWork[kHeroSpinAngle], 95 + 97);

    int frames = 2;
    std::int32_t result = 0;
    while (result == 0 && frames < 200) {
        // Jump is held during the fall to show that a dead hero ignores input: it must still land
        // at its standing height.
        result = world.step(kJump);
        ++frames;
    }
    EXPECT_EQ(result, kLost);
    EXPECT_EQ(hero().onGround, 1);
    EXPECT_EQ(hero().position.pixelY(), kStandingY);
    EXPECT_EQ(hero().velocity.x, 0);
    EXPECT_EQ(hero().getHeroState(), HeroState::Dead);
}

TEST_F(HeroSequenceTest, StageClearPlaysItsAnimationThenTheVeilThenReportsTheClear) {
    world.load(standardStage(), false, false);
    // Landing frame first: the sequence starts there, and each frame advances it once.
    int frame = 0;
    std::int32_t result = 0;
    while (result == 0 && frame < 1000) {
        result = world.step(kNone);
        ++frame;
        ASSERT_EQ(hero().getHeroState(), HeroState::StageClear) << "frame " << frame;
        ASSERT_EQ(hero().velocity.x, 0);
        const std::vector<DrawItem>& veil = getGraphics().fillList(3);
        // The frame that reports the clear is left out of the veil checks.
        if (result != 0) {
            break;
        }
        if (frame < 342) {
            ASSERT_TRUE(veil.empty()) << "frame " << frame;
        } else {
            ASSERT_EQ(veil.size(), 1u) << "frame " << frame;
            // Alpha is 3 on frame 342 and grows by 4: frame 405 reaches 3 + 4 * 63 = 255, full
            // white, and frame 406 returns the result.
            std::uint32_t alpha = 3 + 4 * static_cast<std::uint32_t>(frame - 342);
            EXPECT_EQ(veil[0].vertices[0].diffuse, (alpha << 24) | 0x00FFFFFF);
        }
    }
    EXPECT_EQ(result, kCleared);
    EXPECT_EQ(frame, 342 + 64);
}

TEST_F(HeroSequenceTest, StageClearWaitsForTheHeroToLand) {
    stage_bytes::Stage stage = standardStage();
    // High enough to start in the air, so there are frames in which the clear has to wait.
    stage.heroY = 200;
    world.load(stage, false, false);
    int frames = 0;
    while (hero().onGround == 0 && frames < 100) {
        world.step(kNone);
        ++frames;
        // Asked again after the step, because that step may be the landing, and the clear starts
        // in the same frame.
        if (hero().onGround == 0) {
            ASSERT_NE(hero().getHeroState(), HeroState::StageClear);
        }
    }
    EXPECT_EQ(hero().getHeroState(), HeroState::StageClear);
}

TEST_F(HeroSequenceTest, NoClearWhileAnEnemyRemains) {
    world.load(standardStage(), true, false);
    EXPECT_EQ(world.run(100, kNone), 0);
    EXPECT_EQ(hero().getHeroState(), HeroState::Stand);

    // Removing the last obstacle takes effect on the very next step, as the hero already stands on
    // the ground.
    world.actors().enemyList().item(0)->hitPoints = 0;
    world.step(kNone);
    EXPECT_EQ(hero().getHeroState(), HeroState::StageClear);
}

TEST_F(HeroSequenceTest, RespawnRefillsTheGaugeButKeepsACrouch) {
    world.load(standardStage());
    world.run(2, kDown);
    // Spoils the gauge first, so that the values read after placeHero can come only from the
    // refill.
    hero().guardGauge = 10;
    hero().gaugeExhausted = 1;
    ASSERT_EQ(hero().crouching, 1);
    FixedVec start;
    start.setPixels(kStartX, kStandingY);
    // The second argument is the facing; 0 turns the hero left. The state becomes Airborne even at
    // standing height.
    world.actors().placeHero(start, 0);
    EXPECT_EQ(hero().getGuardGauge(), 255);
    EXPECT_EQ(hero().gaugeExhausted, 0);
    EXPECT_EQ(hero().getHitPoints(), 127);
    EXPECT_EQ(hero().getHeroState(), HeroState::Airborne);
    EXPECT_EQ(hero().facingRight, 0);
    world.step(kNone);
    // With the crouch kept, the box begins at the hero's position instead of above it.
    EXPECT_EQ(hero().hitBox.top, hero().position.pixelY());
}

}  // namespace
}  // namespace hero_test
