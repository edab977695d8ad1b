// The headless program driver of the scene tests.
#include "program_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/dinput/dinput_test_hooks.h"
#include "platform/win32/win32_test_hooks.h"
#include "scenes/stage_progression.h"
#include "world/actor.h"

namespace scenes_test {

// Win32 gives module paths with backslashes, so "tmp/game/ZUR" becomes "tmp\game\ZUR"; backslashes
// already in the path stay as they are.
std::string backslashed(const std::filesystem::path& path) {
    std::string text = path.string();
    for (char& c : text) {
        if (c == '/') {
            c = '\\';
        }
    }
    return text;
}

// Call it from a step once the game scene is up, since it reaches into the running program's actor
// list. The actor is handed over as a raw pointer and not freed here.
void keepStageRunning(ProgramRun& run) {
    FixedVec position;
    position.setPixels(700, 100);
    Actor* keeper = new Actor(ActorCategory::Enemy, 0, &position, nullptr, 0);
    keeper->hitPoints = 1000000;
    keeper->hitBox.set(700, 100, 701, 101);
    run.app().actors.addEnemy(keeper);
}

std::string keptStage(StageLayout layout) {
    // Replaces the start height of whatever layout is passed and leaves the rest, so a test can
    // bring its own spikes.
    layout.heroY = 200;
    return stageFile(layout);
}

std::uint8_t defaultKey(Button button) {
    switch (button) {
        case Button::Up:
            return 200;
        case Button::Down:
            return 208;
        case Button::Left:
            return 203;
        case Button::Right:
            return 205;
        case Button::Attack:
            return 44;
        case Button::Jump:
            return 45;
        case Button::Guard:
            return 46;
        case Button::Pause:
            return 47;
        default:
            return 1;  // Escape
    }
}

void holdOnly(std::uint8_t mask) {
    // Each listed button is set up or down, so mask 0 lifts all seven. Pause is not listed and
    // keeps its state.
    for (const Button button : {Button::Up, Button::Down, Button::Left, Button::Right,
                                Button::Attack, Button::Jump, Button::Guard}) {
        dinput_hooks::setKey(defaultKey(button), (mask & buttonMask(button)) != 0);
    }
}

std::vector<std::uint8_t> readSaveFile(const std::filesystem::path& folder) {
    // A missing file leaves the stream failed, so both iterators compare equal and the vector
    // comes out empty.
    std::ifstream in(folder / "savedata.dat", std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>());
}

ProgramRun::ProgramRun(const std::filesystem::path& folder)
    : gameFolder(folder), previousDirectory(std::filesystem::current_path()) {
    win32_hooks::resetWindowing();
    win32_hooks::useManualClock(1000);
    win32_hooks::setModuleFileName(backslashed(gameFolder / "ZUR"));
    dinput_hooks::clearKeyboard();
    // All zero bytes are a DirectInput keyboard state with no key down.
    BYTE released[256] = {};
    dinput_hooks::setKeyboard(released);
    // The progression globals live as long as the process; every program run starts afresh.
    currentWorld = 0;
    currentStage = 0;
    eventQueue.clear();
}

ProgramRun::~ProgramRun() {
    // The hook holds this object's address and must not outlive it. run() drops it too, but not
    // when an exception leaves WinMain.
    win32_hooks::setPumpHook({});
    win32_hooks::setModuleFileName("");
    win32_hooks::useRealClock();
    dinput_hooks::clearKeyboard();
    // The error_code overload does not throw; an exception leaving a destructor would end the
    // whole test process.
    std::error_code ignored;
    std::filesystem::current_path(previousDirectory, ignored);
}

ProgramRun& ProgramRun::then(Step step) {
    steps.emplace_back("step " + std::to_string(steps.size()), std::move(step));
    return *this;
}

ProgramRun& ProgramRun::waitFrames(int count) {
    // The step answers true on the count-th call: waitFrames(5) takes five frames, and 0 or 1
    // takes one.
    auto left = std::make_shared<int>(count);
    return then([left](ProgramRun&) { return --*left <= 0; });
}

ProgramRun& ProgramRun::waitForTop(SceneId id, int maxFrames) {
    return waitNamed(
        "wait for scene " + std::to_string(static_cast<int>(id)),
        [id](ProgramRun& run) { return run.top() == id; }, maxFrames);
}

ProgramRun& ProgramRun::waitUntil(std::function<bool(ProgramRun&)> condition, int maxFrames) {
    // The number is the count of steps already queued: a waitUntil right after startWorld, which
    // adds steps 0 to 7, is reported as step 8.
    return waitNamed("wait until condition of step " + std::to_string(steps.size()), condition,
                     maxFrames);
}

ProgramRun& ProgramRun::waitNamed(const std::string& name,
                                  std::function<bool(ProgramRun&)> condition, int maxFrames) {
    auto left = std::make_shared<int>(maxFrames);
    steps.emplace_back(name, [left, condition, name](ProgramRun& run) {
        // The condition is tested before the budget is charged, so it may still come true on the
        // last frame. With maxFrames 3, the third false answer fails the run.
        if (condition(run)) {
            return true;
        }
        if (--*left <= 0) {
            run.fail(name);
        }
        return false;
    });
    return *this;
}

ProgramRun& ProgramRun::whenTop(SceneId id, std::function<void(ProgramRun&)> body, int maxFrames) {
    // The body runs inside the condition; a separate check() would come one frame later, when the
    // scene may be gone.
    return waitUntil(
        [id, body](ProgramRun& run) {
            if (run.top() != id) {
                return false;
            }
            body(run);
            return true;
        },
        maxFrames);
}

ProgramRun& ProgramRun::hold(Button button) {
    return then([button](ProgramRun&) {
        dinput_hooks::setKey(defaultKey(button), true);
        return true;
    });
}

ProgramRun& ProgramRun::release(Button button) {
    return then([button](ProgramRun&) {
        dinput_hooks::setKey(defaultKey(button), false);
        return true;
    });
}

ProgramRun& ProgramRun::tap(Button button) {
    return hold(button).release(button);
}

ProgramRun& ProgramRun::escape() {
    return then([](ProgramRun&) {
        win32_hooks::tapKey(VK_ESCAPE);
        return true;
    });
}

ProgramRun& ProgramRun::check(std::function<void(ProgramRun&)> body) {
    // A failing ASSERT in the body returns from the body only, so the step still ends and the
    // script goes on.
    return then([body](ProgramRun& run) {
        body(run);
        return true;
    });
}

void ProgramRun::fail(const std::string& why) {
    // The first reason is kept, so a later time out does not hide it. The script is empty
    // afterwards and scriptFinished() answers true, which is why tests look at failedStep().
    if (failedStep_.empty()) {
        failedStep_ = why;
    }
    steps.clear();
}

Application& ProgramRun::app() {
    return *application;
}

Scene* ProgramRun::topSceneObject() const {
    if (application == nullptr || application->scenes.entries().empty()) {
        return nullptr;
    }
    return application->scenes.entries().back().scene;
}

SceneId ProgramRun::top() const {
    // Without a program or a scene, Rebuild is the answer, so waits for other scenes just go on
    // waiting.
    if (application == nullptr || application->scenes.entries().empty()) {
        return SceneId::Rebuild;
    }
    return static_cast<SceneId>(application->scenes.entries().back().id);
}

std::vector<std::int32_t> ProgramRun::stackIds() const {
    std::vector<std::int32_t> ids;
    if (application != nullptr) {
        for (const SceneEntry& entry : application->scenes.entries()) {
            ids.push_back(entry.id);
        }
    }
    return ids;
}

void ProgramRun::onPump() {
    if (application == nullptr || closing) {
        return;
    }
    // The pump may run several times in one frame; a changed timer mark is what counts as a new
    // frame.
    const std::uint32_t mark = application->timer.nextFrame();
    // The first mark is only the base for comparison: no step runs and no frame is counted yet.
    if (!sawTimer) {
        sawTimer = true;
        lastFrameMark = mark;
        return;
    }
    if (mark == lastFrameMark) {
        return;
    }
    lastFrameMark = mark;
    ++frames;
    // fail() empties the script, so the block below closes the window in this same call.
    if (frames > maxFrames_) {
        timedOut_ = true;
        fail("time out");
    }
    // Reached one frame after the last step ended. The closing flag keeps later pumps from closing
    // the window again.
    if (steps.empty()) {
        closing = true;
        win32_hooks::closeWindow();
        return;
    }
    // At most one step runs per frame, and an unfinished one stays in front to be called again.
    if (steps.front().second(*this) && !steps.empty()) {
        steps.pop_front();
    }
}

int ProgramRun::run(int maxFrames) {
    // WinMain returns only when the program ends, so the limit and the hook must be in place
    // first. The frame count and closing flag are not reset: use one object per run.
    maxFrames_ = maxFrames;
    win32_hooks::setPumpHook([this] { onPump(); });
    char commandLine[] = "";
    const int exitCode = WinMain(GetModuleHandleA(nullptr), nullptr, commandLine, 0);
    win32_hooks::setPumpHook({});
    return exitCode;
}

}  // namespace scenes_test
