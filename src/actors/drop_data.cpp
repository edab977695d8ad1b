// Sprite sequences of the drops: (sprite id, frames) pairs, frames 0 looping, -1 holding.
#include "actors/drop_data.h"

#include "world/animation.h"

const std::int32_t scorePickupAnimation[] = {
    3900, 6, 3901, 6, 3902, 6, 3903, 6, 0, kAnimationLoop,
};

const std::int32_t healPickupAnimation[] = {
    3910, 6, 3911, 6, 3912, 6, 3913, 6, 3914, 6, 3915, 6, 3916, 6, 0, kAnimationLoop,
};

// The wreck draws the sprite its boss left it, not one of its own.
const std::int32_t wreckAnimation[] = {-1, kAnimationHold};
