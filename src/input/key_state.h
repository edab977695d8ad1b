// The button masks of the latest input update and of the one before, handed out by value to
// everything that reads the logical buttons.
#pragma once

#include <cstdint>

struct KeyState {
    uint8_t now = 0;
    uint8_t previous = 0;

    KeyState() = default;
    KeyState(uint8_t now, uint8_t previous) : now(now), previous(previous) {}

    // A mask byte covers a mask when every bit of the mask is set in it; a mask with bits above
    // bit 7 is never covered and a mask of 0 always is.
    static bool covers(uint8_t byte, int32_t mask) { return (byte & mask) == mask; }

    bool test(int32_t mask) const { return covers(now, mask); }
    bool isHeld(int32_t mask) const { return covers(now, mask); }
    bool isNewlyPressed(int32_t mask) const { return covers(now, mask) && !covers(previous, mask); }
    bool isReleased(int32_t mask) const { return covers(previous, mask) && !covers(now, mask); }
};
