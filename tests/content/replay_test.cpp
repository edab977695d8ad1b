// The blind replays of tests/content/replays/: each recording's buttons are played back frame by
// frame through the whole program, with nobody looking at the game, and the stage must end
// exactly as it did when the recording was made. A change in how the hero, the enemies, the
// bosses, the stages or the drawing behave fails here; when the change is meant,
// scripts/record-replays.sh records them anew and prints what changed.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "replay_file.h"
#include "replay_stage.h"

namespace {

// The file names, so that CTest's test names stay short.
std::vector<std::string> recordings() {
    std::vector<std::string> names;
    for (const std::filesystem::path& file : replay::listRecordings(ZUR_REPLAY_DIR)) {
        names.push_back(file.filename().string());
    }
    return names;
}

TEST(Replays, TheFolderHoldsRecordings) {
    EXPECT_FALSE(recordings().empty()) << "no *.replay files in " << ZUR_REPLAY_DIR;
}

class ReplayTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ReplayTest, EndsAsRecorded) {
    replay::Recording recording;
    std::string error;
    ASSERT_TRUE(
        replay::readFile(std::filesystem::path(ZUR_REPLAY_DIR) / GetParam(), &recording, &error))
        << error;
    const replay::StageRun run =
        replay::playStage(recording.world, recording.stage, replay::playBack(recording.buttons));
    ASSERT_TRUE(run.failure.empty()) << run.failure;
    EXPECT_EQ(replay::describe(run.end), replay::describe(recording.end))
        << "world " << recording.world << ", stage " << recording.stage
        << " no longer plays as recorded in " << GetParam()
        << "; if the change is meant, run scripts/record-replays.sh and review what it prints";
}

std::string caseName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = std::filesystem::path(info.param).stem().string();
    for (char& c : name) {
        if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
            c = '_';
        }
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Recordings, ReplayTest, ::testing::ValuesIn(recordings()), caseName);

}  // namespace
