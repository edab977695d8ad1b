// Stepping a sprite sequence one frame at a time.
#include "world/animation.h"

namespace {
// What an animation that was never started shows: no sprite.
constexpr std::int32_t kNoSprite = -1;
}  // namespace

void Animation::start(const std::int32_t* newSequence) {
    sequence = newSequence;
    index = 0;
    remaining = newSequence ? newSequence[1] : kAnimationHold;
}

std::int32_t Animation::next() {
    if (!sequence) {
        return kNoSprite;
    }
    switch (remaining) {
        case kAnimationHold:
            return sequence[index];
        case kAnimationLoop:
            index = 0;
            remaining = sequence[1] - 1;
            return sequence[0];
        case 1:
            index += 2;
            remaining = sequence[index + 1];
            return sequence[index - 2];
        default:
            remaining -= 1;
            return sequence[index];
    }
}
