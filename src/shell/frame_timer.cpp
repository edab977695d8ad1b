// The fixed-rate frame schedule on timeGetTime, re-anchored to the clock once a second.
#include "shell/frame_timer.h"

#include "platform/win32/win32.h"

namespace {

// Decides on each pass of the main loop whether a frame is due, adding a fixed-point period to the
// next due time. Once a second the schedule restarts from the clock, which drops any backlog.
constexpr std::uint32_t kOneSecondInFractions = 65536000;

}  // namespace

FrameTimer::FrameTimer(std::uint8_t rate) {
    reset(rate);
    TIMECAPS caps;
    if (timeGetDevCaps(&caps, sizeof(caps)) == TIMERR_NOERROR) {
        UINT period = caps.wPeriodMin > 1 ? caps.wPeriodMin : 1;
        if (period >= caps.wPeriodMax) {
            period = caps.wPeriodMax;
        }
        timeBeginPeriod(period);
    }
}

void FrameTimer::reset(std::uint8_t rate) {
    windowEnd_ = 0;
    nextFrame_ = 0;
    fraction_ = 0;
    measuredFps_ = 0;
    alternativeFramesLeft_ = 0;
    frameCount_ = 0;
    // The rate must not be 0. At 60 this gives 1092266, or 16 ms and 43690 / 65536.
    period_ = kOneSecondInFractions / rate;
    rate_ = rate;
}

bool FrameTimer::isFrameDue() {
    std::uint32_t now = timeGetTime();
    if (now <= nextFrame_) {
        return false;
    }
    ++frameCount_;
    if (now >= windowEnd_) {
        measuredFps_ = frameCount_;
        frameCount_ = 0;
        nextFrame_ = now;
        windowEnd_ = now + 1000;
    }
    std::uint32_t step = period_;
    if (alternativeFramesLeft_ > 0) {
        step = alternativePeriod_;
        --alternativeFramesLeft_;
    }
    fraction_ += step;
    // Whole milliseconds move the schedule and the remainder carries over: at 60 frames a second
    // the first steps from a zero fraction are 16, then 17.
    nextFrame_ += fraction_ >> 16;
    fraction_ &= 0xFFFF;
    return true;
}

void FrameTimer::setAlternativeRate(std::uint8_t rate, std::uint16_t frames) {
    alternativeFramesLeft_ = frames;
    alternativeRate_ = rate;
    alternativePeriod_ = kOneSecondInFractions / rate;
}
