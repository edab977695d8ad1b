// Paces the game at a fixed frame rate on the millisecond clock, with the period kept in 1/65536
// ms so that 16 2/3 ms does not drift, and counts the frames of each second.
#pragma once

#include <cstdint>

class FrameTimer {
  public:
    // reset(rate), then raises the multimedia timer's resolution for the 1 ms sleeps.
    explicit FrameTimer(std::uint8_t rate);

    void reset(std::uint8_t rate);
    // True when a frame is due now; called once per pass of the main loop.
    bool isFrameDue();
    // Frames counted in the last finished one-second window.
    std::uint16_t measuredFps() const { return measuredFps_; }
    // The next `frames` due frames are spaced at `rate` instead.
    void setAlternativeRate(std::uint8_t rate, std::uint16_t frames);

    std::uint32_t nextFrame() const { return nextFrame_; }
    std::uint32_t windowEnd() const { return windowEnd_; }
    std::uint8_t rate() const { return rate_; }

  private:
    std::uint32_t windowEnd_ = 0;
    std::uint32_t nextFrame_ = 0;
    std::uint32_t fraction_ = 0;
    std::uint32_t period_ = 0;
    std::uint32_t alternativePeriod_ = 0;
    std::uint16_t measuredFps_ = 0;
    std::uint16_t alternativeFramesLeft_ = 0;
    std::uint8_t frameCount_ = 0;
    std::uint8_t rate_ = 0;
    std::uint8_t alternativeRate_ = 0;
};
