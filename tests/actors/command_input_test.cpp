// The hero's command input: the ring of recorded masks and the command sequences matched
// against it, newest frame first.
#include <gtest/gtest.h>

#include <vector>

#include "actors/command_input.h"

namespace {

// Feeds masks frame by frame into the input record and checks which commands it then recognises.
// The tests write their frames oldest first, while the table lists each command newest first, so a
// recorded list reads as its table entry backwards. A match starts at the newest frame and works
// back through the ring, letting frames pass between elements as long as the gap is not too long.
// The facing picks the left or right form of a command.
constexpr uint8_t up = 1;
constexpr uint8_t down = 2;
constexpr uint8_t left = 4;
constexpr uint8_t right = 8;
constexpr uint8_t attack = 16;

// Command numbers. Each has two neighbouring table entries, facing right first: quarter is 2, so
// entry 4 serves facing 1 and entry 5 facing 0.
constexpr int32_t dash = 0;
constexpr int32_t rising = 1;
constexpr int32_t quarter = 2;
constexpr int32_t forwardDown = 3;
constexpr int32_t halfTurn = 4;

void recordAll(CommandInput& input, const std::vector<uint8_t>& frames) {
    for (uint8_t mask : frames) {
        input.record(mask);
    }
}

void recordRepeated(CommandInput& input, uint8_t mask, int frames) {
    for (int i = 0; i < frames; ++i) {
        input.record(mask);
    }
}

// Copies an entry up to its end marker. Zero cannot mark the end, since it is an element of its
// own: no direction held.
std::vector<int32_t> sequenceOf(int entry) {
    std::vector<int32_t> elements;
    for (const int32_t* e = commandSequences[entry]; *e != commandSequenceEnd; ++e) {
        elements.push_back(*e);
    }
    return elements;
}

TEST(CommandSequencesTest, TableHoldsEachCommandNewestFirst) {
    using V = std::vector<int32_t>;
    EXPECT_EQ(sequenceOf(0), (V{8, 0, 8, 0}));
    EXPECT_EQ(sequenceOf(1), (V{4, 0, 4, 0}));
    EXPECT_EQ(sequenceOf(2), (V{16, 1, 2}));
    // The rising attack has no left or right form, so both facings share one sequence, compared
    // here by address.
    EXPECT_EQ(commandSequences[3], commandSequences[2]);
    EXPECT_EQ(sequenceOf(4), (V{16, 8, 10, 2}));
    EXPECT_EQ(sequenceOf(5), (V{16, 4, 6, 2}));
    EXPECT_EQ(sequenceOf(6), (V{16, 10, 2, 8}));
    EXPECT_EQ(sequenceOf(7), (V{16, 6, 2, 4}));
    EXPECT_EQ(sequenceOf(8), (V{16, 8, 10, 2, 6, 4}));
    EXPECT_EQ(sequenceOf(9), (V{16, 4, 6, 2, 10, 8}));
}

struct ElementCase {
    uint8_t mask;
    int32_t element;
    bool matches;
};

class ElementMatchTest : public ::testing::TestWithParam<ElementCase> {};

// Extra bits do no harm to a direction element: right with attack still matches 8, but down alone
// fails 10, which is down and right together. Element 0 needs its own rule, as a plain bit test
// against 0 would accept every mask; it refuses directions but allows attack.
TEST_P(ElementMatchTest, ElementNeedsAllItsBitsOrNoDirection) {
    EXPECT_EQ(CommandInput::elementMatches(GetParam().mask, GetParam().element),
              GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(Elements, ElementMatchTest,
                         ::testing::Values(ElementCase{right | attack, 8, true},
                                           ElementCase{right | down, 0, false},
                                           ElementCase{attack | 32, 0, true},
                                           ElementCase{0, 0, true}, ElementCase{down, 10, false},
                                           ElementCase{down | right, 10, true},
                                           ElementCase{right, 16, false}));

TEST(CommandInputTest, FreshRecordHasZerosAndTheCursorAtZero) {
    CommandInput input;
    EXPECT_EQ(input.cursorIndex(), 0);
    for (int i = 0; i < CommandInput::historySize; ++i) {
        ASSERT_EQ(input.entry(i), 0);
    }
}

TEST(CommandInputTest, FirstEverRightIsNoDash) {
    CommandInput input;
    // The zeros of a fresh record pass for the release before this press, but the dash also needs
    // an earlier press, and there is none.
    input.record(right);
    EXPECT_FALSE(input.matches(dash, 1));
}

TEST(CommandInputTest, RightHeldForMoreThanTenFramesIsNoDash) {
    CommandInput input;
    recordAll(input, {right, 0});
    // A tap and a release come first, so only time rules out the dash: the release lies 12 frames
    // behind the newest one.
    recordRepeated(input, right, 12);
    EXPECT_FALSE(input.matches(dash, 1));
}

TEST(CommandInputTest, TapReleaseTapIsTheDashForTheFacingOnly) {
    CommandInput input;
    recordAll(input, {0, right, right, right, 0, 0, right});
    EXPECT_TRUE(input.matches(dash, 1));
    EXPECT_FALSE(input.matches(dash, 0));
}

TEST(CommandInputTest, UpWithAttackInOneFrameCompletesTheRisingAttack) {
    CommandInput input;
    // One frame may satisfy two neighbouring elements: up with attack answers both 16 and 1, and
    // down is found a frame earlier.
    recordAll(input, {down, up | attack});
    EXPECT_TRUE(input.matches(rising, 1));
    EXPECT_TRUE(input.matches(rising, 0));
}

TEST(CommandInputTest, DownMoreThanTenFramesBeforeUpIsTooLate) {
    CommandInput input;
    input.record(down);
    // Ten empty frames put down 11 frames before the attack, which is too far; the eight used
    // below put it 9 frames before, which still counts.
    recordRepeated(input, 0, 10);
    input.record(up | attack);
    EXPECT_FALSE(input.matches(rising, 1));

    CommandInput inTime;
    inTime.record(down);
    recordRepeated(inTime, 0, 8);
    inTime.record(up | attack);
    EXPECT_TRUE(inTime.matches(rising, 1));
}

TEST(CommandInputTest, QuarterTurnForwardThenAttack) {
    CommandInput input;
    recordAll(input, {down, down | right, right, attack});
    EXPECT_TRUE(input.matches(quarter, 1));
    EXPECT_FALSE(input.matches(quarter, 0));

    CommandInput mirrored;
    recordAll(mirrored, {down, down | left, left, attack});
    EXPECT_TRUE(mirrored.matches(quarter, 0));
}

TEST(CommandInputTest, CommandsThreeAndFourAreMatchedToo) {
    CommandInput input;
    recordAll(input, {right, down, down | right, attack});
    EXPECT_TRUE(input.matches(forwardDown, 1));

    CommandInput turn;
    // Read backwards this is entry 8: attack, right, down-right, down, down-left, left. Facing
    // left asks for the mirrored path, so the same record fails.
    recordAll(turn, {left, down | left, down, down | right, right, attack});
    EXPECT_TRUE(turn.matches(halfTurn, 1));
    EXPECT_FALSE(turn.matches(halfTurn, 0));
}

TEST(CommandInputTest, NewestFrameMustMatchTheFirstElement) {
    CommandInput input;
    // The command was complete one frame earlier. The empty frame after it lacks attack, so a
    // command is seen only on the frame that completes it.
    recordAll(input, {down, up | attack, 0});
    EXPECT_FALSE(input.matches(rising, 1));
}

TEST(CommandInputTest, CommandOutsideTheTableNeverMatches) {
    CommandInput input;
    recordAll(input, {down, up | attack});
    EXPECT_FALSE(input.matches(5, 1));
    EXPECT_FALSE(input.matches(-1, 0));
}

TEST(CommandInputTest, RingWrapsAfter270RecordsAndMatchesAcrossTheEnd) {
    CommandInput input;
    // The cursor moves on before each write, so the first record lands in entry 1 and 267 records
    // leave the cursor at 267, on the newest frame.
    recordRepeated(input, 0, CommandInput::historySize - 3);
    EXPECT_EQ(input.cursorIndex(), CommandInput::historySize - 3);
    // Entries 268, 269, 0, 1: nothing, Right, nothing, Right.
    recordAll(input, {0, right, 0, right});
    EXPECT_EQ(input.cursorIndex(), 1);
    EXPECT_EQ(input.entry(0), 0);
    EXPECT_EQ(input.entry(269), right);
    // The dash is read from entries 1, 0, 269 and 268, so stepping back from entry 0 has to reach
    // the ring's last entry.
    EXPECT_TRUE(input.matches(dash, 1));
}

TEST(CommandInputTest, ResetForgetsTheRecord) {
    CommandInput input;
    recordAll(input, {down, up | attack});
    input.reset();
    EXPECT_EQ(input.cursorIndex(), 0);
    EXPECT_FALSE(input.matches(rising, 1));
}

}  // namespace
