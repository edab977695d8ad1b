// The hero's record of the button masks of its last 270 frames and the matcher of its move
// commands against that record.
#pragma once

#include <array>
#include <cstdint>

// Ends every command sequence; never tested against a frame.
constexpr int32_t commandSequenceEnd = 255;
constexpr int32_t commandCount = 5;

// The move commands as sequences of button-mask elements, newest first: entry command * 2 for a
// hero facing right, command * 2 + 1 facing left.
extern const int32_t* const commandSequences[commandCount * 2];

class CommandInput {
  public:
    // Number of frames kept in the ring.
    static constexpr int historySize = 270;
    // Each element after the first must follow within this many older frames.
    static constexpr int elementWindow = 10;

    CommandInput();
    ~CommandInput();

    // Empties the record: every kept frame reads as nothing held.
    void reset();
    // Appends this frame's `now` mask as the newest entry.
    void record(uint8_t mask);
    // command 0 to 4; true when the record ends with the command's sequence for that facing.
    bool matches(int32_t command, uint8_t facingRight) const;
    // Element 0: no direction held; any other element: all of its bits held.
    static bool elementMatches(uint8_t mask, int32_t element);

    uint16_t cursorIndex() const { return cursor; }
    uint8_t entry(int index) const { return history[index]; }

  private:
    std::array<uint8_t, historySize> history{};
    uint16_t cursor = 0;
};
