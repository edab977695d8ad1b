// Move commands as the hero sees them: each one entered within its window starts its state, and
// refused outside it (or without the gauge) the hero does the plain move instead.
#include <gtest/gtest.h>

#include <vector>

#include "hero_world.h"

namespace hero_test {
namespace {

using Frames = std::vector<std::uint8_t>;

// Takes the left operand by value and appends to that copy, so the shared kQuiet can start every
// case without being changed.
Frames operator+(Frames a, const Frames& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The parentheses pick the vector's count-and-value constructor; braces would be read as a list of
// masks.
Frames hold(std::uint8_t mask, int frames) {
    return Frames(static_cast<std::size_t>(frames), mask);
}

// Lies outside the gauge values the cases use, since 0 is a real one: a rising attack is tried
// with an empty gauge.
constexpr int kNoGauge = -1;

// One row of the table. The name becomes part of the test's name, so it must be unique and hold
// only letters, digits and underscores; frames must have at least one entry, because the last is
// stepped apart from the rest.
struct CommandCase {
    const char* name;
    Frames frames;
    // The gauge set before the last frame (its control step adds 2 first), or kNoGauge.
    int gaugeBeforeLastFrame;
    // State and facing are both read after the last frame only; nothing is checked on the way
    // there.
    HeroState expected;
    std::uint8_t facingRight;
};

class HeroCommandTest : public ::testing::TestWithParam<CommandCase> {
  protected:
    void SetUp() override { world.load(standardStage()); }
    HeroWorld world;
};

TEST_P(HeroCommandTest, EnteredFramesGiveTheState) {
    const CommandCase& c = GetParam();
    // Writing the bound as i + 1 < size leaves out the last frame without an unsigned subtraction.
    for (std::size_t i = 0; i + 1 < c.frames.size(); ++i) {
        world.step(c.frames[i]);
    }
    if (c.gaugeBeforeLastFrame != kNoGauge) {
        // The gauge is written this late so that the frames before cannot refill it: 199 becomes
        // 201 in the last step, 198 becomes 200.
        world.hero().guardGauge = c.gaugeBeforeLastFrame;
    }
    world.step(c.frames.back());
    EXPECT_EQ(world.hero().getHeroState(), c.expected);
    EXPECT_EQ(world.hero().facingRight, c.facingRight);
}

const Frames kQuiet = hold(kNone, 12);
const std::uint8_t kDownRight = kDown | kRight;

// The cases come in pairs on either side of a limit. For the dash the count is of empty frames
// between the taps: 10 pass, 11 give a walk. For the rising attack it runs from Down to the attack
// frame: 8 empty frames, Up, then Attack make 10, and one more gives a plain stand attack. The
// gauge attack needs more than 200. In GaugeAttackOutOfADash the Right inside the diagonal is the
// first tap of a dash, so a refused command falls back to DashAttack there, not WalkAttack.
INSTANTIATE_TEST_SUITE_P(
    Commands, HeroCommandTest,
    ::testing::Values(
        CommandCase{"DashOnDoubleTap", kQuiet + Frames{kRight, kNone, kRight}, kNoGauge,
                    HeroState::Dash, 1},
        CommandCase{"DashLeft", kQuiet + Frames{kLeft, kNone, kLeft}, kNoGauge, HeroState::Dash, 0},
        CommandCase{"DashTapsTenFramesApart",
                    kQuiet + Frames{kRight} + hold(kNone, 10) + Frames{kRight}, kNoGauge,
                    HeroState::Dash, 1},
        CommandCase{"NoDashTapsElevenFramesApart",
                    kQuiet + Frames{kRight} + hold(kNone, 11) + Frames{kRight}, kNoGauge,
                    HeroState::Walk, 1},
        CommandCase{"DashAfterAShortHold",
                    kQuiet + hold(kRight, 3) + hold(kNone, 2) + Frames{kRight}, kNoGauge,
                    HeroState::Dash, 1},
        CommandCase{"NoDashWhileHeld", kQuiet + hold(kRight, 14), kNoGauge, HeroState::Walk, 1},
        CommandCase{"RisingAttack", kQuiet + Frames{kDown, kUp, kUp | kAttack}, kNoGauge,
                    HeroState::RisingAttack, 1},
        CommandCase{"RisingAttackWithAnEmptyGauge", kQuiet + Frames{kDown, kUp, kUp | kAttack}, 0,
                    HeroState::RisingAttack, 1},
        CommandCase{"RisingAttackDownTenFramesBack",
                    kQuiet + Frames{kDown} + hold(kNone, 8) + Frames{kUp, kUp | kAttack}, kNoGauge,
                    HeroState::RisingAttack, 1},
        CommandCase{"NoRisingAttackDownElevenFramesBack",
                    kQuiet + Frames{kDown} + hold(kNone, 9) + Frames{kUp, kUp | kAttack}, kNoGauge,
                    HeroState::StandAttack, 1},
        CommandCase{"GaugeAttack", kQuiet + Frames{kDown, kDownRight, kRight, kRight | kAttack},
                    kNoGauge, HeroState::GaugeAttack, 1},
        CommandCase{"GaugeAttackAt201",
                    kQuiet + Frames{kDown, kDownRight, kRight, kRight | kAttack}, 199,
                    HeroState::GaugeAttack, 1},
        CommandCase{"WalkAttackAt200", kQuiet + Frames{kDown, kDownRight, kRight, kRight | kAttack},
                    198, HeroState::WalkAttack, 1},
        CommandCase{"GaugeAttackLeft",
                    kQuiet + Frames{kDown, kDown | kLeft, kLeft, kLeft | kAttack}, kNoGauge,
                    HeroState::GaugeAttack, 0},
        CommandCase{"NoGaugeAttackWithoutDownForward",
                    kQuiet + Frames{kDown, kNone, kRight, kRight | kAttack}, kNoGauge,
                    HeroState::WalkAttack, 1},
        CommandCase{"GaugeAttackOutOfADash",
                    kQuiet + Frames{kDown, kDownRight, kNone, kRight, kRight | kAttack}, kNoGauge,
                    HeroState::GaugeAttack, 1},
        CommandCase{"DashAttackAt200",
                    kQuiet + Frames{kDown, kDownRight, kNone, kRight, kRight | kAttack}, 198,
                    HeroState::DashAttack, 1}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return info.param.name; });

TEST(HeroCommandSpeedTest, RisingAttackFromADashKeepsTheDashSpeed) {
    HeroWorld world;
    world.load(standardStage());
    world.run(12, kNone);
    // Down first, then a double tap into the dash, run on, then Up and Attack.
    for (std::uint8_t mask : {kDown, kNone, kRight, kNone, kRight, kRight, kRight}) {
        world.step(mask);
    }
    // Fatal, because the speed kept later means nothing unless the hero is really dashing here.
    ASSERT_EQ(world.hero().getHeroState(), HeroState::Dash);
    ASSERT_EQ(world.hero().velocity.x, 8 * 1024);
    // Right stays held so that the dash goes on. Down was entered eight frames before the attack
    // frame, inside the ten the command allows.
    world.step(kRight | kUp);
    world.step(kRight | kUp | kAttack);
    EXPECT_EQ(world.hero().getHeroState(), HeroState::RisingAttack);
    // Nothing is held any more, so the speed has to come from the attack itself and not from
    // input.
    for (int frame = 0; frame < 30; ++frame) {
        world.step(kNone);
        ASSERT_EQ(world.hero().velocity.x, 8 * 1024) << "frame " << frame;
    }
}

}  // namespace
}  // namespace hero_test
