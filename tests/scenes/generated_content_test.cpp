// The scenes over the generated demo game folder: every sprite id a scene draws has a frame in
// the texture sets that scene loads, and the first stage of world one plays.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "data/archive.h"
#include "platform/win32/win32_test_hooks.h"
#include "program_run.h"
#include "scenes/stage_progression.h"
#include "test_content.h"

namespace scenes_test {
namespace {

// The tests copy the generated game files to a temporary folder and let ProgramRun play a script
// of steps there. ids expands ranges with both ends included, so {10, 13} gives 10, 11, 12 and 13,
// and missingFrames looks such a list up in the texture manager while the scene concerned is on
// top. The steps put their findings in locals of the test, which are judged after run.run()
// returns.
std::vector<int> ids(std::initializer_list<std::pair<int, int>> ranges) {
    std::vector<int> out;
    for (const auto& [first, last] : ranges) {
        for (int id = first; id <= last; ++id) {
            out.push_back(id);
        }
    }
    return out;
}

// A single id is written as a range from itself to itself. These lists are kept by hand: a sprite
// newly drawn by a scene is checked only once it is added here.
const std::vector<int> kTitleSprites =
    ids({{19, 29}, {100, 100}, {110, 113}, {200, 205}, {209, 214}, {218, 219}});
const std::vector<int> kGameSprites =
    ids({{10, 13}, {15, 15}, {17, 17}, {19, 30}, {34, 36}, {38, 38}, {40, 42}});
const std::vector<int> kGallerySprites = ids({{210, 214}, {220, 221}, {299, 311}});

std::vector<int> missingFrames(ProgramRun& run, const std::vector<int>& sprites) {
    // Collects every miss instead of stopping at the first, so one failure names them all.
    std::vector<int> missing;
    for (int id : sprites) {
        if (run.app().graphics.textureManager().findFrame(id) == nullptr) {
            missing.push_back(id);
        }
    }
    return missing;
}

class GeneratedContent : public testing::Test {
  protected:
    void SetUp() override {
        const std::filesystem::path game = ZUR_GAME_DIR;
        for (const char* file : {"ZUR.TIP", "ZUR.pack", "ZUR.stg"}) {
            if (!std::filesystem::exists(game / file)) {
                // Skipping in SetUp also keeps the test body from running. All three files are
                // required, while the sound folder below is optional.
                GTEST_SKIP() << "the demo content has not been generated";
            }
            std::filesystem::copy_file(game / file, folder.root() / file);
        }
        if (std::filesystem::exists(game / "sound")) {
            std::filesystem::copy(game / "sound", folder.root() / "sound",
                                  std::filesystem::copy_options::recursive);
        }
        // Starts from an empty list, so a box found after the run was raised during it.
        win32_hooks::clearMessageBoxes();
    }

    TempFolder folder;
};

TEST_F(GeneratedContent, EverySpriteTheScenesDrawHasAFrame) {
    // With the gallery closed, Down would pass over it and Attack would open the key configuration
    // instead.
    writeSaveFile(folder.root(), {}, {0});  // opens the gallery item
    ProgramRun run(folder.root());
    std::vector<int> title;
    std::vector<int> gallery;
    std::vector<int> stage;
    run.waitForTop(SceneId::Title)
        .waitFrames(1)
        .check([&](ProgramRun& r) { title = missingFrames(r, kTitleSprites); })
        .tap(Button::Down)
        .tap(Button::Attack)
        .waitForTop(SceneId::CGMode)
        .waitFrames(1)
        .check([&](ProgramRun& r) { gallery = missingFrames(r, kGallerySprites); })
        .escape()
        .waitForTop(SceneId::Title)
        .waitFrames(2)
        .tap(Button::Attack)
        .waitFrames(1)
        .tap(Button::Attack)
        .waitForTop(SceneId::Game)
        .waitFrames(30)
        .check([&](ProgramRun& r) {
            stage = missingFrames(r, kGameSprites);
            EXPECT_EQ(r.top(), SceneId::Game);
            EXPECT_GT(r.app().stageMap.getWidth(), 0);
        });
    // The calls above only queue the steps; they are carried out here, while the captured vectors
    // are still alive.
    run.run();
    // Comes first because a script that broke off may have skipped checks, and their vectors would
    // then be empty and pass.
    ASSERT_TRUE(run.failedStep().empty()) << run.failedStep();
    EXPECT_TRUE(title.empty()) << testing::PrintToString(title);
    EXPECT_TRUE(gallery.empty()) << testing::PrintToString(gallery);
    EXPECT_TRUE(stage.empty()) << testing::PrintToString(stage);
    EXPECT_TRUE(win32_hooks::messageBoxes().empty());
}

TEST_F(GeneratedContent, EveryStageOfEveryWorldLoads) {
    ProgramRun run(folder.root());
    std::vector<std::string> failed;
    run.waitForTop(SceneId::Title).check([&](ProgramRun& r) {
        Archive stages;
        // The name is relative, so the working folder must be the game folder when this step runs.
        ASSERT_EQ(stages.open("ZUR.stg"), 0);
        for (int world = 0; world < worldCount; ++world) {
            for (int stage = 0; stage < stagesInWorld(world); ++stage) {
                char name[32];
                // File names count from one: world 0, stage 0 becomes stage01_01.stage.
                std::snprintf(name, sizeof name, "stage%02d_%02d.stage", world + 1, stage + 1);
                ByteBuffer bytes;
                if (stages.read(name, bytes) != 0 ||
                    !r.app().stageMap.load(bytes.data(),
                                           static_cast<std::uint32_t>(bytes.size()))) {
                    // The name is copied into a string, and the loop goes on to the remaining
                    // stages.
                    failed.push_back(name);
                }
                r.app().actors.create();
            }
        }
    });
    run.run();
    ASSERT_TRUE(run.failedStep().empty()) << run.failedStep();
    EXPECT_TRUE(failed.empty()) << testing::PrintToString(failed);
}

}  // namespace
}  // namespace scenes_test
