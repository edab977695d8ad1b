// The hero on the floor and in the air: walking, dashing, stopping, jumping under gravity,
// landing, crouching, sliding and skidding, frame by frame.
#include <gtest/gtest.h>

#include <vector>

#include "hero_world.h"

namespace hero_test {
namespace {

// Feeds scripted button masks to the hero and checks state, speed and position frame by frame. The
// shared fixture loads the standard stage and lets the hero settle on the floor; a test then
// advances play with world.step or world.run and reads the hero back. The jump arc and the braking
// are recomputed in the tests in whole units, so rounding is part of what they check. The
// parameterised fixtures derive from the same base and begin from the same standing hero.
constexpr std::int32_t kPixel = 1024;
// Positions and speeds are fixed point with 1024 units to a pixel, so 640 is 0.625 pixel a frame
// added to the vertical speed.
constexpr std::int32_t kGravity = 640;

class HeroMovementTest : public ::testing::Test {
  protected:
    void SetUp() override { world.load(standardStage()); }

    // A double tap of Right from standing: the second press starts the dash.
    void startDash() {
        // The idle frames put a gap between any earlier press and the first tap. The released
        // frame between the two taps is needed too: without it Right would count as one long
        // press.
        world.run(12, kNone);
        world.step(kRight);
        world.step(kNone);
        world.step(kRight);
        ASSERT_EQ(hero().getHeroState(), HeroState::Dash);
    }

    Hero& hero() { return world.hero(); }
    std::int32_t pixelX() { return hero().position.pixelX(); }

    HeroWorld world;
};

TEST_F(HeroMovementTest, WalksFiveAFrameWithoutRestartingTheWalkCycle) {
    world.step(kRight);
    EXPECT_EQ(hero().getHeroState(), HeroState::Walk);
    EXPECT_EQ(hero().facingRight, 1);
    EXPECT_EQ(hero().velocity.x, 5 * kPixel);
    EXPECT_EQ(pixelX(), kStartX + 5);

    // 6 frames on the first sprite, then the second: no restart while Right stays held.
    world.run(6, kRight);
    EXPECT_EQ(hero().animation.index, 2);
    EXPECT_EQ(pixelX(), kStartX + 35);

    // Reversing keeps the state at Walk but restarts the animation at index 0, unlike holding the
    // same direction.
    world.step(kLeft);
    EXPECT_EQ(hero().getHeroState(), HeroState::Walk);
    EXPECT_EQ(hero().facingRight, 0);
    EXPECT_EQ(hero().velocity.x, -5 * kPixel);
    EXPECT_EQ(hero().animation.index, 0);
}

TEST_F(HeroMovementTest, BothDirectionsCountAsNone) {
    world.step(kRight);
    world.step(kLeft | kRight);
    EXPECT_EQ(hero().getHeroState(), HeroState::Stand);
    EXPECT_EQ(hero().velocity.x, 0);
}

TEST_F(HeroMovementTest, DashRunsEightAFrameAndStopsWithOneDustCloud) {
    startDash();
    std::int32_t before = pixelX();
    world.step(kRight);
    EXPECT_EQ(hero().velocity.x, 8 * kPixel);
    EXPECT_EQ(pixelX(), before + 8);

    // Letting go changes the state in this frame, but the dust appears with the first braking
    // frame, hence 0 effects here and 1 throughout the loop below.
    world.step(kNone);
    EXPECT_EQ(hero().getHeroState(), HeroState::DashStop);
    EXPECT_EQ(world.actors().effectList().count(), 0u);

    // Braking by 0.8 a frame until the speed reads 0 pixels.
    std::int32_t speed = 8 * kPixel;
    int brakingFrames = 0;
    do {
        // The cast drops the fraction each time, so the test must round in the same places as the
        // hero: 8192, 6553, 5242, 4193 and so on to 1097, then 877. That tenth value is below 1024
        // and reads 0 pixels, which ends the braking.
        speed = static_cast<std::int32_t>(static_cast<float>(speed) * 0.8f);
        world.step(kNone);
        ++brakingFrames;
        EXPECT_EQ(hero().velocity.x, speed);
        EXPECT_EQ(world.actors().effectList().count(), 1u);
    } while ((speed >> 10) != 0);
    EXPECT_EQ(hero().getHeroState(), HeroState::Stand);
    EXPECT_EQ(brakingFrames, 10);
}

TEST_F(HeroMovementTest, JumpFollowsTheArcOfGravityAndLands) {
    // The jump frame itself leaves the hero at standing height; the first movement comes with the
    // next step, already slowed by gravity to -13.375 pixels.
    world.step(kJump);
    EXPECT_EQ(hero().getHeroState(), HeroState::Jump);

    // The jump step sets 14 px a frame upward; gravity adds 0.625 px a frame every frame.
    std::int32_t y = kStandingY * kPixel;
    std::int32_t speed = -14 * kPixel;
    int airFrames = 0;
    std::int32_t highest = y;
    while (true) {
        speed += kGravity;
        // Stops before the frame that would pass the floor, because there the hero is set on the
        // floor instead of following the formula. After n frames the offset is -14336n + 320n(n +
        // 1), first positive at n = 44, so 43 frames are spent in the air.
        if (y + speed > kStandingY * kPixel) {
            break;
        }
        y += speed;
        highest = std::min(highest, y);
        world.step(kNone);
        ++airFrames;
        ASSERT_EQ(hero().position.y, y) << "frame " << airFrames;
        ASSERT_EQ(hero().onGround, 0);
        if (airFrames > 1) {
            ASSERT_EQ(hero().getHeroState(), HeroState::Airborne);
        }
    }
    EXPECT_EQ(airFrames, 43);
    // The top comes after 22 frames, while the speed is still -256: 22 * 6976 = 153472 units, or
    // 149.875 pixels, which the shift cuts to 149.
    EXPECT_EQ((kStandingY * kPixel - highest) >> 10, 149);

    // The landing frame sets position and ground flag; the state turns to Stand one frame later.
    world.step(kNone);
    EXPECT_EQ(hero().position.pixelY(), kStandingY);
    EXPECT_EQ(hero().onGround, 1);
    world.step(kNone);
    EXPECT_EQ(hero().getHeroState(), HeroState::Stand);
}

// One take-off and the speeds expected after it. From a walk the speed climbs by half a pixel up
// to 6 and then drops back to 5; from a dash it alternates between 9 and 8.
struct AirControlCase {
    const char* name;
    bool fromDash;
    // x speeds in pixels on the first air frames, pushing forward.
    std::vector<float> speeds;
};

class HeroAirControlTest : public HeroMovementTest,
                           public ::testing::WithParamInterface<AirControlCase> {};

TEST_P(HeroAirControlTest, PushingForwardKeepsTheTakeOffSpeedLimit) {
    const AirControlCase& c = GetParam();
    if (c.fromDash) {
        startDash();
        world.step(kRight);
        world.step(kRight | kJump);
    } else {
        world.step(kRight);
        world.step(kRight | kJump);
    }
    ASSERT_EQ(hero().getHeroState(), HeroState::Jump);
    // The first frame after take-off is stepped without a check, so the listed speeds begin with
    // the second one.
    world.step(kRight);
    for (float expected : c.speeds) {
        world.step(kRight);
        ASSERT_EQ(hero().getHeroState(), HeroState::Airborne);
        // The listed speeds are multiples of a half, which a float holds exactly, so the cast
        // loses nothing: 5.5 becomes 5632.
        EXPECT_EQ(hero().velocity.x, static_cast<std::int32_t>(expected * kPixel));
    }
}

INSTANTIATE_TEST_SUITE_P(
    TakeOffs, HeroAirControlTest,
    ::testing::Values(AirControlCase{"standing", false, {5.5f, 6.0f, 5.0f, 5.5f, 6.0f, 5.0f}},
                      AirControlCase{"dash", true, {9.0f, 8.0f, 9.0f, 8.0f}}),
    [](const ::testing::TestParamInfo<AirControlCase>& info) { return info.param.name; });

TEST_F(HeroMovementTest, CrouchLowersTheHitBoxAndTurnsOnTheSpot) {
    world.step(kDown);
    EXPECT_EQ(hero().getHeroState(), HeroState::Crouch);
    world.step(kDown | kLeft);
    EXPECT_EQ(hero().crouching, 1);
    EXPECT_EQ(hero().facingRight, 0);
    // Turning left in a crouch gives a speed of one unit, not one pixel. From exactly 400 pixels,
    // 409600 - 1 = 409599 units, which already reads as pixel 399.
    EXPECT_EQ(hero().velocity.x, -1);
    EXPECT_EQ(pixelX(), kStartX - 1);
    world.step(kDown);
    // The hit box is kept in stage coordinates and the terrain box relative to the position, so
    // the same crouched top edge reads as the hero's y in one and as 0 in the other.
    EXPECT_EQ(hero().hitBox.top, hero().position.pixelY());
    EXPECT_EQ(hero().terrainBox.top, 0);

    world.step(kNone);
    EXPECT_EQ(hero().getHeroState(), HeroState::Stand);
    // The crouching flag outlives the Crouch state by a frame, so it is read after one more step.
    world.step(kNone);
    EXPECT_EQ(hero().crouching, 0);
}

TEST_F(HeroMovementTest, SlideRunsNineAFrameForThirtyFramesThenCrouches) {
    world.step(kDown);
    world.step(kDown | kJump);
    ASSERT_EQ(hero().getHeroState(), HeroState::Slide);
    std::int32_t start = pixelX();
    for (int frame = 1; frame <= 30; ++frame) {
        world.step(kDown);
        ASSERT_EQ(hero().velocity.x, 9 * kPixel);
        // The thirtieth frame still moves the full 9 pixels although its state is already Crouch,
        // which gives 30 * 9 = 270; the speed falls to 0 in the frame after.
        ASSERT_EQ(hero().getHeroState(), frame < 30 ? HeroState::Slide : HeroState::Crouch);
    }
    EXPECT_EQ(pixelX(), start + 270);
    world.step(kDown);
    EXPECT_EQ(hero().velocity.x, 0);
}

TEST_F(HeroMovementTest, SlideAttackRaisesDustThatFollowsTheHero) {
    world.step(kDown);
    world.step(kDown | kJump);
    // Five frames are well inside the thirty of a slide, so the attack is pressed while the hero
    // is still sliding.
    world.run(5, kDown);
    world.step(kDown | kAttack);
    EXPECT_EQ(hero().getHeroState(), HeroState::CrouchAttack);
    ASSERT_EQ(world.actors().effectList().count(), 1u);
    world.run(4, kDown);
    // The effects move before the hero: the dust sits where the hero's frame began.
    std::int32_t heroX = pixelX();
    world.step(kDown);
    ASSERT_EQ(world.actors().effectList().count(), 1u);
    Actor* dust = world.actors().effectList().item(0);
    EXPECT_TRUE(dust->isAlive());
    EXPECT_EQ(dust->position.pixelX(), heroX - 35);
    EXPECT_EQ(dust->position.pixelY(), hero().position.pixelY() + 48);
}

struct SkidCase {
    const char* name;
    std::uint8_t forward;
    // Braking frames until the speed reads 0 pixels: a leftward speed reads -1 until it is 0.
    int frames;
};

class HeroSkidTest : public HeroMovementTest, public ::testing::WithParamInterface<SkidCase> {};

TEST_P(HeroSkidTest, SkidOutOfADashBrakesToACrouch) {
    const SkidCase& c = GetParam();
    world.run(12, kNone);
    // The double tap of startDash spelled out with the case's own direction, since that helper
    // only dashes to the right.
    for (std::uint8_t mask : {c.forward, kNone, c.forward, c.forward}) {
        world.step(mask);
    }
    ASSERT_EQ(hero().getHeroState(), HeroState::Dash);
    world.step(c.forward | kDown);
    ASSERT_EQ(hero().getHeroState(), HeroState::Skid);
    // Read back from the hero so that the sign follows the direction; the skid frame itself has
    // not braked yet.
    std::int32_t speed = hero().velocity.x;
    int frames = 0;
    do {
        speed = static_cast<std::int32_t>(static_cast<float>(speed) * 0.75f);
        world.step(kDown);
        ++frames;
        EXPECT_EQ(hero().velocity.x, speed);
    } while ((speed >> 10) != 0 && frames < 100);
    EXPECT_EQ(hero().getHeroState(), HeroState::Crouch);
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(world.actors().effectList().count(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Directions, HeroSkidTest,
                         ::testing::Values(SkidCase{"Right", kRight, 8},
                                           SkidCase{"Left", kLeft, 29}),
                         [](const ::testing::TestParamInfo<SkidCase>& info) {
                             return info.param.name;
                         });

// A script of one mask per frame and the state it must end in; states on the way are not checked.
// The masks matter frame by frame: nineteen frames of held Attack must end in Stand, so holding
// the button does not by itself start a new swing there.
struct TransitionCase {
    const char* name;
    std::vector<std::uint8_t> frames;
    HeroState expected;
};

class HeroTransitionTest : public HeroMovementTest,
                           public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(HeroTransitionTest, FramesEndInTheState) {
    for (std::uint8_t mask : GetParam().frames) {
        world.step(mask);
    }
    EXPECT_EQ(hero().getHeroState(), GetParam().expected);
}

// A step that changes state goes on with its tests, so a later change wins.
INSTANTIATE_TEST_SUITE_P(
    Steps, HeroTransitionTest,
    ::testing::Values(
        TransitionCase{
            "ReleasingDownWithAttackAttacksLow", {kDown, kAttack}, HeroState::CrouchAttack},
        TransitionCase{"GuardFromACrouch", {kDown, kDown | kGuard}, HeroState::Guard},
        TransitionCase{"ReleasingGuardStands", {kGuard, kGuard, kNone}, HeroState::Stand},
        TransitionCase{"JumpOutOfAWalk", {kRight, kRight | kJump}, HeroState::Jump},
        TransitionCase{"AttackBeatsJump", {kAttack | kJump}, HeroState::StandAttack},
        TransitionCase{"JumpBeatsGuard", {kJump | kGuard}, HeroState::Jump},
        TransitionCase{"StandAttackEndsStanding", std::vector<std::uint8_t>(19, kAttack),
                       HeroState::Stand}),
    [](const ::testing::TestParamInfo<TransitionCase>& info) { return info.param.name; });

TEST_F(HeroMovementTest, WalkingOffALedgeTurnsAirborne) {
    // Replaces the stage from SetUp with one whose floor ends: 14 columns of 32 pixels reach x
    // 448. The hero settles at x 400, well on the floor, before the walk begins.
    stage_bytes::Stage stage(40, 20);
    for (int column = 0; column < 14; ++column) {
        for (int row = 15; row < 20; ++row) {
            stage.set(column, row, stage_bytes::kWall);
        }
    }
    stage.heroX = 400;
    stage.heroY = kStandingY;
    world.load(stage);
    int frames = 0;
    while (hero().getHeroState() != HeroState::Airborne && frames < 40) {
        world.step(kRight);
        ++frames;
    }
    EXPECT_EQ(hero().getHeroState(), HeroState::Airborne);
    // Only once the terrain box's left edge has passed the ledge at x 448.
    EXPECT_GE(pixelX() - 15, 448);
}

}  // namespace
}  // namespace hero_test
