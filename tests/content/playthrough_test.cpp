// The real program on the generated content, driven headless through the scripted keyboard from
// boot through the title into world one, stage one, where a small bot plays (playthrough_bot.h)
// until the stage is cleared and the next one is loaded. With ZUR_SCREENSHOT_DIR set it also saves
// the title, the world selection, the stage and the pause menu there as PNG files
// (scripts/screenshots.sh).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/d3d/d3d_test_hooks.h"
#include "playthrough_bot.h"
#include "scenes/game_scene.h"
#include "scenes/program_run.h"
#include "scenes/stage_progression.h"
#include "scenes/test_content.h"

using scenes_test::ProgramRun;

namespace {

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
    TempFolder folder;
    scenes_test::copyGameContent(ZUR_GAME_DIR, folder.root());
    ProgramRun run(folder.root());
    bool sawStage = false, sawPause = false, sawClear = false;
    std::uint32_t enemiesAtStart = 0;
    std::int32_t scoreAtClear = 0;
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
            enemiesAtStart = r.app().actors.enemyList().count() + r.app().actors.bossList().count();
        })
        .then(screenshot("stage.png"))
        .tap(Button::Pause)
        .waitFrames(3)
        .check([&](ProgramRun& r) { sawPause = r.topScene<GameScene>()->isPaused(); })
        .then(screenshot("pause.png"))
        .tap(Button::Pause);
    // The bot plays from here until the stage is cleared; the clear sequence then loads stage two.
    PlaythroughBot bot;
    run.waitUntil(
        [&](ProgramRun& r) {
            if (!sawClear && r.app().actors.heroState() == HeroState::StageClear) {
                sawClear = true;
                scoreAtClear = r.app().actors.score();
            }
            scenes_test::holdOnly(bot.decide(r.app().actors, r.app().stageMap).mask());
            return currentStage == 1;
        },
        20000);
    run.release(Button::Up)
        .release(Button::Down)
        .release(Button::Left)
        .release(Button::Right)
        .release(Button::Jump)
        .release(Button::Attack)
        .release(Button::Guard)
        .waitFrames(5);
    run.run(30000);
    EXPECT_TRUE(run.failedStep().empty()) << run.failedStep();
    EXPECT_TRUE(sawStage);
    EXPECT_TRUE(sawPause);
    EXPECT_TRUE(sawClear);
    EXPECT_GT(enemiesAtStart, 0u);
    EXPECT_GT(scoreAtClear, 0);  // enemies were beaten on the way
    EXPECT_EQ(currentStage, 1);
}
