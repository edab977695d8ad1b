// The frame schedule on a manual clock: 16/17 ms steps, the first measured value, re-anchoring
// after stalls, the catch-up burst within a window, and the alternative rate.
#include "shell/frame_timer.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/common/test_hooks.h"
#include "platform/win32/win32.h"
#include "platform/win32/win32_test_hooks.h"

namespace {

constexpr std::uint32_t kStart = 5000;
// 65536000 / 60 in 1/65536 ms, as the schedule keeps its period.
constexpr std::uint64_t kPeriod60 = 1092266;

// Where the schedule stands k frames after an anchor, in whole milliseconds.
std::uint32_t expectedNext(std::uint32_t anchor, std::uint64_t frames) {
    return anchor + static_cast<std::uint32_t>((frames * kPeriod60) >> 16);
}

class FrameTimerTest : public ::testing::Test {
  protected:
    void SetUp() override { win32_hooks::useManualClock(kStart); }
    void TearDown() override {
        win32_hooks::useRealClock();
        platform_hooks::clearFailures();
    }
    // Advances the clock 1 ms at a time until a frame is due; the time it became due.
    std::uint32_t runToNextFrame(FrameTimer& timer) {
        while (!timer.isFrameDue()) {
            win32_hooks::advanceClock(1);
        }
        return timeGetTime();
    }
};

TEST_F(FrameTimerTest, FirstCallIsDueAnchorsAndMeasuresOne) {
    FrameTimer timer(60);
    EXPECT_TRUE(timer.isFrameDue());
    EXPECT_EQ(timer.measuredFps(), 1);
    EXPECT_EQ(timer.nextFrame(), kStart + 16);
    EXPECT_EQ(timer.windowEnd(), kStart + 1000);
}

TEST_F(FrameTimerTest, StepsAreSixteenOrSeventeenAndSixtyMakeNineHundredNinetyNine) {
    FrameTimer timer(60);
    ASSERT_TRUE(timer.isFrameDue());
    std::uint32_t previous = kStart;
    for (std::uint64_t k = 1; k <= 60; ++k) {
        EXPECT_EQ(timer.nextFrame(), expectedNext(kStart, k)) << "frame " << k;
        std::uint32_t step = timer.nextFrame() - previous;
        EXPECT_TRUE(step == 16 || step == 17) << "frame " << k;
        previous = timer.nextFrame();
        if (k < 60) {
            runToNextFrame(timer);
        }
    }
    EXPECT_EQ(timer.nextFrame(), kStart + 999);
}

TEST_F(FrameTimerTest, CallAtTheDueMillisecondIsNotDueButTheNextOneIs) {
    FrameTimer timer(60);
    ASSERT_TRUE(timer.isFrameDue());
    win32_hooks::advanceClock(16);
    EXPECT_FALSE(timer.isFrameDue());
    EXPECT_EQ(timer.nextFrame(), kStart + 16);
    win32_hooks::advanceClock(1);
    EXPECT_TRUE(timer.isFrameDue());
}

TEST_F(FrameTimerTest, MeasuredRateSettlesAtSixty) {
    FrameTimer timer(60);
    for (int frame = 0; frame < 60 * 5; ++frame) {
        runToNextFrame(timer);
    }
    EXPECT_EQ(timer.measuredFps(), 60);
}

TEST_F(FrameTimerTest, StallInsideAWindowRunsTheMissedFramesBackToBack) {
    FrameTimer timer(60);
    ASSERT_TRUE(timer.isFrameDue());
    runToNextFrame(timer);  // 17 ms in: the schedule stands at 33
    win32_hooks::advanceClock(100);
    int burst = 0;
    while (timer.isFrameDue()) {
        ++burst;
    }
    // Frames due after 33, 49, 66, 83, 99 and 116 ms have all come at 117 ms.
    EXPECT_EQ(burst, 6);
}

TEST_F(FrameTimerTest, StallAcrossTheWindowEndReanchorsWithoutABurst) {
    FrameTimer timer(60);
    ASSERT_TRUE(timer.isFrameDue());
    win32_hooks::advanceClock(1500);
    EXPECT_TRUE(timer.isFrameDue());
    // The anchor moves to the clock; the sub-millisecond remainder of the schedule stays.
    std::uint32_t carried = static_cast<std::uint32_t>(kPeriod60 & 0xFFFF);
    EXPECT_EQ(timer.nextFrame(), kStart + 1500 + ((carried + kPeriod60) >> 16));
    EXPECT_EQ(timer.windowEnd(), kStart + 2500);
    EXPECT_FALSE(timer.isFrameDue());
}

TEST_F(FrameTimerTest, AlternativeRateSpacesItsFramesThenResetCancelsIt) {
    FrameTimer timer(60);
    timer.setAlternativeRate(10, 2);
    ASSERT_TRUE(timer.isFrameDue());
    EXPECT_EQ(timer.nextFrame(), kStart + 100);
    win32_hooks::advanceClock(101);
    ASSERT_TRUE(timer.isFrameDue());
    EXPECT_EQ(timer.nextFrame(), kStart + 200);
    win32_hooks::advanceClock(100);
    ASSERT_TRUE(timer.isFrameDue());
    EXPECT_EQ(timer.nextFrame(), kStart + 216);

    timer.setAlternativeRate(10, 5);
    timer.reset(60);
    ASSERT_TRUE(timer.isFrameDue());
    EXPECT_EQ(timer.nextFrame(), timeGetTime() + 16);
}

TEST_F(FrameTimerTest, ConstructionRaisesTheTimerResolutionUnlessCapsFail) {
    std::size_t before = win32_hooks::timerPeriodsRequested().size();
    FrameTimer raised(60);
    ASSERT_EQ(win32_hooks::timerPeriodsRequested().size(), before + 1);
    EXPECT_EQ(win32_hooks::timerPeriodsRequested().back(), 1u);
    platform_hooks::failCall("timeGetDevCaps", TIMERR_NOCANDO, 1);
    FrameTimer left(60);
    EXPECT_EQ(win32_hooks::timerPeriodsRequested().size(), before + 1);
}

}  // namespace
