// The whole-program run of one stage behind the replay test and the recorder.
#include "replay_stage.h"

#include "actors/hero.h"
#include "platform/d3d/d3d_test_hooks.h"
#include "program/application.h"
#include "scenes/program_run.h"
#include "scenes/stage_progression.h"
#include "scenes/test_content.h"

namespace replay {

namespace {

// A stage longer than this (about eleven minutes of play) counts as lost.
constexpr int kMostStageFrames = 40000;
// Boot, the title and the world selection take a few dozen frames.
constexpr int kMostLeadInFrames = 2000;

bool readEndState(Application& app, int frames, EndState* end) {
    d3d_hooks::Frame shown;
    if (!d3d_hooks::readPresentedFrame(&shown)) {
        return false;
    }
    const Hero& hero = app.actors.getHero();
    end->frames = frames;
    end->score = app.actors.score();
    end->heroX = hero.position.pixelX();
    end->heroY = hero.position.pixelY();
    end->hitPoints = hero.hitPoints;
    end->frameHash = frameHash(shown.pixels);
    return true;
}

}  // namespace

StageRun playStage(std::int32_t world, std::int32_t stage, const ButtonSource& next) {
    StageRun result;
    TempFolder folder;
    scenes_test::copyGameContent(ZUR_GAME_DIR, folder.root());
    scenes_test::ProgramRun run(folder.root());
    int frame = 0;
    bool ended = false;
    run.waitForTop(SceneId::Title)
        .tap(Button::Attack)  // the world selection
        .waitFrames(10)
        .hold(Button::Attack)  // its first world
        .whenTop(SceneId::Game,
                 [&](scenes_test::ProgramRun&) {
                     // The scene loads its stage on its first update, later in this frame.
                     currentWorld = world - 1;
                     currentStage = stage - 1;
                     scenes_test::holdOnly(0);
                 })
        .waitUntil(
            [&](scenes_test::ProgramRun& r) {
                const std::optional<std::uint8_t> buttons = next(r.app(), frame);
                if (!buttons) {
                    ended = true;
                    if (!readEndState(r.app(), frame, &result.end)) {
                        result.failure = "no frame was shown";
                    }
                    return true;
                }
                scenes_test::holdOnly(*buttons);
                ++frame;
                return false;
            },
            kMostStageFrames);
    run.run(kMostLeadInFrames + kMostStageFrames);
    if (!run.failedStep().empty()) {
        result.failure = run.failedStep() + " after " + std::to_string(frame) + " frames of play";
    } else if (!ended) {
        result.failure = "the program ended before the run did, after " + std::to_string(frame) +
                         " frames of play";
    }
    return result;
}

ButtonSource playBack(const std::vector<std::uint8_t>& buttons) {
    return [&buttons](Application&, int frame) -> std::optional<std::uint8_t> {
        if (frame >= static_cast<int>(buttons.size())) {
            return std::nullopt;
        }
        return buttons[static_cast<std::size_t>(frame)];
    };
}

}  // namespace replay
