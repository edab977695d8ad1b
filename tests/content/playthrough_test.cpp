// The real program on the generated content, driven headless with scripted buttons from boot
// through the title into world one, stage one, until the stage is cleared and the next one is
// loaded. With ZUR_SCREENSHOT_DIR set it also saves the title, the world selection, the stage
// and the pause menu there as PNG files (scripts/screenshots.sh).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/d3d_test_hooks.h"
#include "platform/dinput_test_hooks.h"
#include "scenes/game_scene.h"
#include "scenes/program_run.h"
#include "scenes/stage_progression.h"
#include "scenes/test_content.h"

using scenes_test::ProgramRun;

namespace {

// The game folder's content copied beside a fresh save file, so that the run changes nothing
// in the build's own game folder.
void copyContent(const std::filesystem::path& to) {
    const std::filesystem::path from = ZUR_GAME_DIR;
    for (const char* name : {"ZUR.pack", "ZUR.stg", "ZUR.TIP"})
        std::filesystem::copy_file(from / name, to / name);
    std::filesystem::copy(from / "sound", to / "sound", std::filesystem::copy_options::recursive);
}

// Saves the frame shown last when screenshots are asked for.
scenes_test::Step screenshot(const std::string& name) {
    return [name](ProgramRun&) {
        const char* dir = std::getenv("ZUR_SCREENSHOT_DIR");
        if (dir != nullptr && *dir != '\0') {
            d3d_hooks::Frame frame;
            EXPECT_TRUE(d3d_hooks::readPresentedFrame(&frame));
            EXPECT_TRUE(d3d_hooks::savePng(frame, std::string(dir) + "/" + name));
        }
        return true;
    };
}

}  // namespace

TEST(Playthrough, BootTitleWorldOneStageOneToTheStageClear) {
    scenes_test::TempFolder folder;
    copyContent(folder.path());
    ProgramRun run(folder.path());
    bool sawStage = false, sawPause = false, sawClear = false;
    run.waitForTop(SceneId::Title)
        .waitFrames(30)
        .then(screenshot("title.png"))
        .tap(Button::Attack)  // the world selection
        .waitFrames(10)
        .then(screenshot("worlds.png"))
        .tap(Button::Attack)  // world one
        .waitForTop(SceneId::Game)
        .waitFrames(20)
        .check([&](ProgramRun& r) {
            sawStage = r.app().stageMap.getWidth() >= 25 && currentWorld == 0 && currentStage == 0;
        })
        .then(screenshot("stage.png"))
        .tap(Button::Pause)
        .waitFrames(3)
        .check([&](ProgramRun& r) { sawPause = r.topScene<GameScene>()->isPaused(); })
        .then(screenshot("pause.png"))
        .tap(Button::Pause)
        .hold(Button::Right);
    // Walk right, attack now and then and jump where the hero stops moving (a step, a block,
    // the side of a pit) until the stage is cleared; the clear sequence then loads stage two.
    int lastX = 0, stalledFrames = 0;
    run.waitUntil(
        [&](ProgramRun& r) {
            if (r.app().actors.heroState() == HeroState::StageClear)
                sawClear = true;
            int x = r.app().actors.heroPosition().pixelX();
            stalledFrames = x > lastX ? 0 : stalledFrames + 1;
            lastX = std::max(lastX, x);
            bool jump = stalledFrames > 0 && stalledFrames % 12 == 0;
            dinput_hooks::setKey(scenes_test::defaultKey(Button::Jump), jump);
            dinput_hooks::setKey(scenes_test::defaultKey(Button::Attack),
                                 !jump && r.frame() % 20 == 0);
            return currentStage == 1;
        },
        20000);
    run.release(Button::Right).waitFrames(5);
    run.run(30000);
    EXPECT_TRUE(run.failedStep().empty()) << run.failedStep();
    EXPECT_TRUE(sawStage);
    EXPECT_TRUE(sawPause);
    EXPECT_TRUE(sawClear);
    EXPECT_EQ(currentStage, 1);
}
