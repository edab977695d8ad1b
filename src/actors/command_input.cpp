// The ring of the hero's last 270 button masks and the matcher that walks it backwards.
#include "actors/command_input.h"

namespace {

constexpr int32_t directionBits = 15;

}  // namespace

CommandInput::CommandInput() {
    reset();
}

CommandInput::~CommandInput() = default;

void CommandInput::reset() {
    cursor = 0;
    history.fill(0);
}

void CommandInput::record(uint8_t mask) {
    cursor = static_cast<uint16_t>(cursor + 1);
    if (cursor >= history.size()) {
        cursor = 0;
    }
    history[cursor] = mask;
}

bool CommandInput::matches(int32_t command, uint8_t facingRight) const {
    if (command < 0 || command >= commandCount) {
        return false;
    }
    const int32_t* sequence = commandSequences[command * 2 + (facingRight != 0 ? 0 : 1)];
    int pos = cursor;
    int window = elementWindow;
    int left = static_cast<int>(history.size());
    if (!elementMatches(history[pos], sequence[0])) {
        return false;
    }
    int element = 1;
    // The second element may be found in the newest frame too; each later one strictly before
    // the frame of its predecessor, within the window.
    for (;;) {
        if (window == 0) {
            return false;
        }
        --window;
        if (left == 0) {
            return false;
        }
        --left;
        if (elementMatches(history[pos], sequence[element])) {
            ++element;
            if (sequence[element] == commandSequenceEnd) {
                return true;
            }
            window = elementWindow;
        }
        pos = pos == 0 ? static_cast<int>(history.size()) - 1 : pos - 1;
    }
}

bool CommandInput::elementMatches(uint8_t mask, int32_t element) {
    if (element == 0) {
        return (mask & directionBits) == 0;
    }
    return (mask & element) == element;
}
