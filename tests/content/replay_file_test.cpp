// The replay text files: what is written reads back the same, and damaged texts are refused with
// a reason instead of being played.
#include "replay_file.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "input/direct_input.h"

namespace {

// Checks the text format from both sides: sample builds a valid recording that is written,
// compared with the expected text and read back, while the damaged cases each go through parse and
// must fail with a message. The damaged texts are put together from three valid pieces, so each
// case differs from a good recording in one respect.
replay::Recording sample() {
    replay::Recording recording;
    recording.world = 2;
    recording.stage = 4;
    const std::uint8_t right = buttonMask(Button::Right);
    const std::uint8_t attack = buttonMask(Button::Attack);
    recording.buttons = {0, 0, right, right, right, static_cast<std::uint8_t>(right | attack)};
    // Long enough to wrap onto several lines.
    for (int i = 0; i < 200; ++i) {
        recording.buttons.push_back(i % 2 == 0 ? buttonMask(Button::Guard)
                                               : buttonMask(Button::Up));
    }
    // The frame count comes from the buttons, 6 + 200 = 206, because parse refuses a recording
    // where the two disagree. The negative -20 checks that a sign survives.
    recording.end = {static_cast<std::int32_t>(recording.buttons.size()),
                     5600,
                     3712,
                     -20,
                     75,
                     0x0123456789abcdefull};
    return recording;
}

TEST(ReplayFile, WhatIsWrittenReadsBack) {
    const replay::Recording written = sample();
    const std::string text = replay::format(written, "a note\nover two lines");
    // rfind with position 0 matches only at the start, so the note's comment lines must come
    // first, directly followed by the stage line.
    EXPECT_EQ(text.rfind("# a note\n# over two lines\nstage 2 4\n", 0), 0u) << text;
    // The first six frames shrink to three runs, then Guard and Up alternate in runs of one frame.
    EXPECT_NE(text.find("\nbuttons\n2- 3R 1RA 1G 1U "), std::string::npos) << text;
    replay::Recording read;
    std::string error;
    // Stops the test on failure, as comparing a half-read recording would only add noise.
    ASSERT_TRUE(replay::parse(text, &read, &error)) << error;
    EXPECT_EQ(read.world, 2);
    EXPECT_EQ(read.stage, 4);
    EXPECT_EQ(read.buttons, written.buttons);
    EXPECT_EQ(read.end, written.end);
}

TEST(ReplayFile, DescribesTheEndState) {
    EXPECT_EQ(replay::describe(sample().end),
              "206 frames, score 5600, hero at (3712, -20) with 75 hit points, "
              "frame 0123456789abcdef");
}

// The name also becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores.
struct DamagedCase {
    std::string name;
    std::string text;
};

// CTest names the cases by their printed parameter.
void PrintTo(const DamagedCase& damaged, std::ostream* out) {
    *out << damaged.name;
}

class DamagedReplayTest : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedReplayTest, IsRefusedWithAReason) {
    replay::Recording read;
    std::string error;
    EXPECT_FALSE(replay::parse(GetParam().text, &read, &error));
    EXPECT_FALSE(error.empty());
}

// Joined in this order the three pieces parse: the end line says 3 frames and "3R" covers 3.
const std::string kStage = "stage 1 1\n";
const std::string kEnd = "end frames 3 score 0 hero 1 2 hp 100 hash 0123456789abcdef\n";
const std::string kButtons = "buttons\n3R\n";

// Some cases are built to reach one particular check. "0R 3R" still adds up to 3 frames, so only
// the zero count is wrong; 9999999 has seven digits and passes the digit limit, so the frame limit
// must stop it; "speed 2" stands before the buttons line, as after it the text would be read as
// runs.
INSTANTIATE_TEST_SUITE_P(
    Texts, DamagedReplayTest,
    ::testing::Values(
        DamagedCase{"Empty", ""}, DamagedCase{"NoButtonsLine", kStage + kEnd},
        DamagedCase{"NoStage", kEnd + kButtons}, DamagedCase{"NoEnd", kStage + kButtons},
        DamagedCase{"StageOutOfRange", "stage 6 1\n" + kEnd + kButtons},
        DamagedCase{"UnknownButton", kStage + kEnd + "buttons\n3X\n"},
        DamagedCase{"RunWithoutCount", kStage + kEnd + "buttons\nR R R\n"},
        DamagedCase{"ZeroCount", kStage + kEnd + "buttons\n0R 3R\n"},
        DamagedCase{"HugeCount", kStage + kEnd + "buttons\n9999999R\n"},
        DamagedCase{"FramesDisagree", kStage + kEnd + "buttons\n2R\n"},
        DamagedCase{"ShortHash",
                    kStage + "end frames 3 score 0 hero 1 2 hp 100 hash 0123\n" + kButtons},
        DamagedCase{
            "EndWithTrailingField",
            kStage + "end frames 3 score 0 hero 1 2 hp 100 hash 0123456789abcdef 7\n" + kButtons},
        DamagedCase{"UnknownLine", kStage + kEnd + "speed 2\n" + kButtons}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return info.param.name; });

}  // namespace
