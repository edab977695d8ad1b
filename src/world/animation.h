// The sprite stepper every actor uses: a flat list of (sprite id, frames) pairs where frames -1
// holds the sprite and frames 0 loops back to the first pair.
#pragma once

#include <cstdint>

constexpr std::int32_t kAnimationHold = -1;
constexpr std::int32_t kAnimationLoop = 0;

struct Animation {
    const std::int32_t* sequence = nullptr;
    // Element index of the current pair's sprite: 0, 2, 4, ...
    std::int32_t index = 0;
    std::int32_t remaining = 0;

    void start(const std::int32_t* newSequence);
    // Advances one frame and returns the sprite to draw this frame.
    std::int32_t next();
    bool isRunning() const { return remaining != kAnimationHold; }
    bool isSequence(const std::int32_t* other) const { return sequence == other; }
};
