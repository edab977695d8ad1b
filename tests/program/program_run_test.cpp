// Whole-program runs in this process, headless, on a manual clock: WinMain from start to a clean
// end by Escape or by closing the window, Alt+Enter, a failing graphics device, the save file.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "accessors/accessors.h"
#include "platform/common/test_hooks.h"
#include "platform/win32/win32.h"
#include "platform/win32/win32_test_hooks.h"
#include "platform/win32/window_backend.h"
#include "program/application.h"
#include "shell/scene_controller.h"
#include "support/temp_folder.h"

namespace {

// Calls WinMain as an ordinary function and steers it from inside its own message loop. The
// fixture builds a temporary program folder, and run installs a hook that counts passes and calls
// the test's script; the script reads the top scene here, then taps keys or closes the window.
// Scripts store what they see in locals, and the checks follow once WinMain has returned. Hooks,
// working directory and the application pointer are shared by the whole process, so startRun must
// come before a run and TearDown puts the state back. Zero means that no scene is up, before
// start-up as well as after the end.
std::int32_t topScene() {
    if (application == nullptr || application->scenes.entries().empty()) {
        return 0;
    }
    return application->scenes.entries().back().id;
}

// A program folder of its own: the built content linked in, the save file kept apart from the
// build's game folder.
class ProgramRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string game = ZUR_GAME_DIR;
        if (access((game + "/ZUR.pack").c_str(), F_OK) != 0) {
            // The skip leaves SetUp with startFolder still empty, which tells TearDown that there
            // is no folder to go back to.
            GTEST_SKIP() << "the demo content has not been built into " << game;
        }
        ASSERT_FALSE(folder.empty());
        DIR* dir = opendir(game.c_str());
        ASSERT_NE(dir, nullptr);
        while (dirent* entry = readdir(dir)) {
            std::string name = entry->d_name;
            // A name that starts with ZUR and has no dot counts as the program: "ZUR" is left out,
            // "ZUR.pack" is linked.
            bool program = name.rfind("ZUR", 0) == 0 && name.find('.') == std::string::npos;
            // A linked savedata.dat would send the program's writes through to the build's folder,
            // and its old contents would reach the test.
            if (name == "." || name == ".." || name == "savedata.dat" || program) {
                continue;
            }
            ASSERT_EQ(symlink((game + "/" + name).c_str(), (folder + "/" + name).c_str()), 0);
        }
        closedir(dir);
        programPath = temp.windowsPath("ZUR");
        char cwd[PATH_MAX];
        ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
        // WinMain changes the working directory of the whole test process, so the starting one is
        // kept for TearDown.
        startFolder = cwd;
        platform_hooks::clearFailures();
        startRun();
    }
    // What every run starts from: the program in the test's folder, a manual clock.
    void startRun() {
        win32_hooks::resetWindowing();
        win32_hooks::setModuleFileName(programPath);
        win32_hooks::useManualClock(10000);
    }
    void TearDown() override {
        win32_hooks::resetWindowing();
        platform_hooks::clearFailures();
        if (!startFolder.empty()) {
            // This happens before the temp member is destroyed, so the process is not left
            // standing in a deleted folder.
            ASSERT_EQ(chdir(startFolder.c_str()), 0);
        }
    }

    // Runs the program; `script` is called on every look for messages (a pass of the loop).
    int run(std::function<void()> script) {
        // The count starts again here, since one test may call run more than once.
        passes = 0;
        win32_hooks::setPumpHook([this, script] {
            ++passes;
            // A run that never ends is a failure, not a hang.
            if (passes > 200000) {
                // The script still runs after this, and the close is asked for again on later
                // passes until the loop ends.
                win32_hooks::closeWindow();
            }
            script();
        });
        // WinMain takes a pointer to non-const char, which a string literal cannot be passed as.
        char commandLine[] = "";
        int exitCode = WinMain(GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOWDEFAULT);
        // The script holds references to the locals of the test, so the hook must not outlive this
        // call.
        win32_hooks::setPumpHook(nullptr);
        return exitCode;
    }

    std::size_t saveFileSize() const {
        struct stat info;
        // A missing file and an empty one both give 0, and neither can pass for the 328 bytes the
        // tests expect.
        return stat((folder + "/savedata.dat").c_str(), &info) == 0
                   ? static_cast<std::size_t>(info.st_size)
                   : 0;
    }

    TempFolder temp{"zur-run"};
    // Members are initialised in the order they are declared, so temp has to stay above this line.
    const std::string folder = temp.root().string();
    std::string programPath;
    std::string startFolder;
    int passes = 0;
};

TEST_F(ProgramRunTest, EscapeOnTheTitleEndsTheProgramWithTheLastMessagesKey) {
    std::vector<std::int32_t> tops;
    bool pressed = false;
    int exitCode = run([&] {
        std::int32_t top = topScene();
        // Just changes are recorded: the many passes a scene stays on top add one entry, and
        // passes without a scene add none.
        if (top != 0 && (tops.empty() || tops.back() != top)) {
            tops.push_back(top);
        }
        // The title can stay on top for further passes after the tap. The flag keeps it to one
        // Escape, whose key code is the exit code checked below.
        if (top == static_cast<std::int32_t>(SceneId::Title) && !pressed) {
            win32_hooks::tapKey(VK_ESCAPE);
            pressed = true;
        }
    });
    EXPECT_EQ(tops, (std::vector<std::int32_t>{1, 2}));
    // Popping the last scene ends with the wParam of the last message taken: Escape's key-down.
    EXPECT_EQ(exitCode, static_cast<int>(VK_ESCAPE));
    EXPECT_EQ(saveFileSize(), 328u);
    EXPECT_EQ(application, nullptr);
}

TEST_F(ProgramRunTest, WindowIsTitledAnd800By600AndClosingItEndsWithZero) {
    std::string title;
    int width = 0;
    int height = 0;
    int framesBeforeClose = 0;
    bool closed = false;
    int exitCode = run([&] {
        if (topScene() == static_cast<std::int32_t>(SceneId::Title) && !closed) {
            HWND window = getMainWindow();
            // Title and size are read while the window exists; it is gone by the time run returns.
            title = win32_hooks::windowTitleUtf8(window);
            win32_hooks::windowClientSize(window, &width, &height);
            framesBeforeClose = passes;
            win32_hooks::closeWindow();
            closed = true;
        }
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(title, "ゾルカ\u3000体験版");
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    // WM_CLOSE, then WM_QUIT from WM_DESTROY: the loop ends two passes later.
    EXPECT_LE(passes - framesBeforeClose, 3);
    EXPECT_EQ(saveFileSize(), 328u);
}

TEST_F(ProgramRunTest, AltEnterSwitchesToFullScreenHidingTheCursorAndBack) {
    int step = 0;
    bool fullScreenAfterFirst = false;
    int cursorAfterFirst = 0;
    // The starting values are the opposite of what is expected, so a run that ends before step 20
    // fails the checks.
    bool fullScreenAfterSecond = true;
    int cursorAfterSecond = -5;
    int exitCode = run([&] {
        if (topScene() != static_cast<std::int32_t>(SceneId::Title)) {
            return;
        }
        HWND window = getMainWindow();
        // Steps count passes with the title on top. The ten passes between a key press and its
        // check give the loop time to handle the messages.
        switch (step++) {
            case 0:
                win32_hooks::pressKey(VK_RETURN, true);
                win32_hooks::releaseKey(VK_RETURN, true);
                break;
            case 10:
                fullScreenAfterFirst = windowIsFullScreen(window);
                cursorAfterFirst = win32_hooks::cursorDisplayCount();
                win32_hooks::pressKey(VK_RETURN, true);
                win32_hooks::releaseKey(VK_RETURN, true);
                break;
            case 20:
                fullScreenAfterSecond = windowIsFullScreen(window);
                cursorAfterSecond = win32_hooks::cursorDisplayCount();
                win32_hooks::closeWindow();
                break;
            default:
                break;
        }
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(fullScreenAfterFirst);
    // Windows shows the cursor while its display count is 0 or more, so one hide gives -1 and the
    // matching show gives 0 again.
    EXPECT_EQ(cursorAfterFirst, -1);
    EXPECT_FALSE(fullScreenAfterSecond);
    EXPECT_EQ(cursorAfterSecond, 0);
}

TEST_F(ProgramRunTest, FailingGraphicsDeviceShowsBothBoxesAndStillWritesTheSaveFile) {
    platform_hooks::failCall("Direct3DCreate9", 0);
    bool sceneSeen = false;
    // The flag keeps its value once set, so a scene that was up for a single pass would still be
    // noticed.
    int exitCode = run([&] { sceneSeen = sceneSeen || topScene() != 0; });
    EXPECT_EQ(exitCode, 0);
    EXPECT_FALSE(sceneSeen);
    const auto& boxes = win32_hooks::messageBoxes();
    // An assertion rather than an expectation, because the lines below index into the list.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].captionUtf8, "DirectGraphics");
    EXPECT_EQ(boxes[0].textUtf8, "D3Dインターフェイスの取得が出来ません");
    EXPECT_EQ(boxes[0].type, MB_ICONWARNING);
    EXPECT_EQ(boxes[1].textUtf8, "初期化に失敗しました");
    EXPECT_FALSE(boxes[1].hadOwner);
    EXPECT_EQ(saveFileSize(), 328u);
}

TEST_F(ProgramRunTest, MissingWindowShowsOnlyTheStartUpBox) {
    platform_hooks::failCall("CreateWindowExA", 0);
    EXPECT_EQ(run([] {}), 0);
    const auto& boxes = win32_hooks::messageBoxes();
    // One box instead of the two above: without a window, the message about the graphics device
    // does not appear.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].textUtf8, "初期化に失敗しました");
    EXPECT_EQ(saveFileSize(), 328u);
}

TEST_F(ProgramRunTest, ProgramFolderBecomesTheWorkingDirectory) {
    TempFolder elsewhere("zur-cwd");
    // SetUp has already stored the starting folder, so this move does not change where TearDown
    // returns to.
    ASSERT_EQ(chdir(elsewhere.root().c_str()), 0);
    std::string seenFolder;
    run([&] {
        if (topScene() == static_cast<std::int32_t>(SceneId::Title) && seenFolder.empty()) {
            char cwd[PATH_MAX];
            // If getcwd fails, "?" still fills the string, so the window is closed and the
            // comparison below fails instead of the run going on.
            seenFolder = getcwd(cwd, sizeof(cwd)) != nullptr ? cwd : "?";
            win32_hooks::closeWindow();
        }
    });
    char real[PATH_MAX];
    // getcwd gives a path with its links resolved, and the temporary folder may be reached through
    // one, so the expected path is resolved too.
    ASSERT_NE(realpath(folder.c_str(), real), nullptr);
    EXPECT_EQ(seenFolder, real);
    // A non-zero result means that no save file was left in the folder the run was started from.
    EXPECT_NE(access(elsewhere.path("savedata.dat").c_str(), F_OK), 0);
    EXPECT_EQ(saveFileSize(), 328u);
}

TEST_F(ProgramRunTest, RandomSequenceIsTheSameOnEveryStart) {
    std::vector<int> firstDraws;
    for (int runIndex = 0; runIndex < 2; ++runIndex) {
        std::vector<int> draws;
        run([&] {
            if (topScene() == static_cast<std::int32_t>(SceneId::Boot) && draws.empty()) {
                // The program shares the C library's generator with the test. Had the second start
                // not reset it, these draws would carry on from the first run and differ.
                draws = {std::rand(), std::rand(), std::rand()};
                win32_hooks::closeWindow();
            }
        });
        if (runIndex == 0) {
            firstDraws = draws;
        } else {
            EXPECT_EQ(draws, firstDraws);
        }
        // Prepares the windowing state and the clock for the next run, as SetUp did for the first.
        startRun();
    }
    // Without this, two runs that never reached the boot scene would compare two empty lists and
    // pass.
    EXPECT_EQ(firstDraws.size(), 3u);
}

}  // namespace
