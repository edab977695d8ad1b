// Runs the real program headless over a test game folder, with a script that acts once per frame:
// it holds and releases logical buttons on the scripted keyboard, types Escape into the window
// and looks at the scene stack between frames.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "input/direct_input.h"
#include "program/application.h"
#include "test_content.h"

namespace scenes_test {

class ProgramRun;

// One step of a script: called once a frame until it answers true; the next step starts on the
// following frame.
using Step = std::function<bool(ProgramRun&)>;

class ProgramRun {
  public:
    explicit ProgramRun(const std::filesystem::path& gameFolder);
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // Script building.
    ProgramRun& then(Step step);
    ProgramRun& waitFrames(int frames);
    ProgramRun& waitForTop(SceneId id, int maxFrames = 600);
    ProgramRun& waitUntil(std::function<bool(ProgramRun&)> condition, int maxFrames = 2000);
    // Waits for the scene on top and runs the body in that same frame.
    ProgramRun& whenTop(SceneId id, std::function<void(ProgramRun&)> body, int maxFrames = 5000);
    // Held for one frame, released the next.
    ProgramRun& tap(Button button);
    ProgramRun& hold(Button button);
    ProgramRun& release(Button button);
    ProgramRun& escape();
    ProgramRun& check(std::function<void(ProgramRun&)> body);

    // Runs the program until the script is done (then closes the window) or the program ends;
    // a run longer than maxFrames closes the window and counts as timed out. The exit code.
    int run(int maxFrames = 20000);
    bool timedOut() const { return timedOut_; }
    bool scriptFinished() const { return steps.empty(); }
    std::string failedStep() const { return failedStep_; }

    // Valid inside steps.
    Application& app();
    int frame() const { return frames; }
    SceneId top() const;
    std::vector<std::int32_t> stackIds() const;
    template <typename SceneType>
    SceneType* topScene() const {
        return dynamic_cast<SceneType*>(topSceneObject());
    }

    const std::filesystem::path& folder() const { return gameFolder; }

  private:
    Scene* topSceneObject() const;
    // A step that ends once the condition holds and fails as `name` after maxFrames frames.
    ProgramRun& waitNamed(const std::string& name, std::function<bool(ProgramRun&)> condition,
                          int maxFrames);
    void onPump();
    void fail(const std::string& why);

    std::filesystem::path gameFolder;
    std::filesystem::path previousDirectory;
    std::deque<std::pair<std::string, Step>> steps;
    int frames = 0;
    int maxFrames_ = 0;
    std::uint32_t lastFrameMark = 0;
    bool sawTimer = false;
    bool closing = false;
    bool timedOut_ = false;
    std::string failedStep_;
};

// Our stages hold no enemies, so they are cleared as soon as the hero lands. An actor of no
// kind far from the hero keeps the enemy list from emptying while a test plays on.
void keepStageRunning(ProgramRun& run);

// A stage the hero drops into from high up, so that it is still falling when the keeper comes.
std::string keptStage(StageLayout layout = StageLayout{});

// The DirectInput key code of a logical button's default key.
std::uint8_t defaultKey(Button button);

// Holds the play buttons (Up to Guard) of the mask on the scripted keyboard and lets go of the
// others.
void holdOnly(std::uint8_t mask);

// The 328 bytes of "savedata.dat" in the folder, empty when there is none.
std::vector<std::uint8_t> readSaveFile(const std::filesystem::path& folder);

// The path with backslashes, as Windows gives the module path.
std::string backslashed(const std::filesystem::path& path);

}  // namespace scenes_test
