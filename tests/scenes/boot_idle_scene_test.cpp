// The scene base and the two smallest scenes: the fetch each kind of scene gets, the boot
// scene's hand-over to the title, and the idle scene that runs frames only after messages.
#include <gtest/gtest.h>

#include <string>

#include "platform/win32/win32_test_hooks.h"
#include "program_run.h"
#include "scenes/boot_scene.h"
#include "scenes/idle_scene.h"
#include "test_content.h"

namespace scenes_test {
namespace {

// Two tests look at the scenes directly; the other two run the whole program through WinMain on a
// manual clock. In those, the pump hook hands control back to the test: it watches the top scene
// through topId, which gives 0 without an Application or a scene, and acts by key taps, clock
// steps and closing the window. What the hook notes in the test's locals is checked after WinMain
// returns.
std::int32_t topId() {
    if (application == nullptr || application->scenes.entries().empty()) {
        return 0;
    }
    return application->scenes.entries().back().id;
}

class BootIdleScene : public testing::Test {
  protected:
    void SetUp() override {
        startFolder = std::filesystem::current_path();
        win32_hooks::resetWindowing();
        win32_hooks::setModuleFileName(backslashed(folder.root() / "ZUR"));
        // Frame times are compared exactly, so the tests set the clock themselves.
        win32_hooks::useManualClock(1000);
    }
    void TearDown() override {
        win32_hooks::resetWindowing();
        // Leaves the temporary folder before the fixture's members are destroyed.
        std::filesystem::current_path(startFolder);
    }

    std::filesystem::path startFolder;
    TempFolder folder;
};

TEST_F(BootIdleScene, PollingScenesPeekAndBlockingScenesWait) {
    BootScene boot;
    IdleScene idle;
    // Both the table entry and the function are checked, so swapped entries in messageFetchers
    // would fail too. PeekMessageA returns at once on an empty queue, which lets a polling scene
    // keep running frames.
    EXPECT_EQ(boot.messageFetch, messageFetchers[1]);
    EXPECT_EQ(boot.messageFetch, &PeekMessageA);
    EXPECT_EQ(idle.messageFetch, messageFetchers[0]);
    EXPECT_EQ(idle.messageFetch, &waitMessage);
}

TEST_F(BootIdleScene, BootUpdateAsksToBeReplacedByTheTitle) {
    Application app;
    application = &app;
    BootScene boot;
    boot.update();
    // No message loop runs here, so the request stays pending and can be read.
    EXPECT_EQ(app.scenes.pendingRequest(), SceneRequest::Replace);
    EXPECT_EQ(app.scenes.pendingScene(), static_cast<std::int32_t>(SceneId::Title));
    application = nullptr;
}

TEST_F(BootIdleScene, BootIsOnTopForExactlyOneFrame) {
    buildGameFolder(folder.root(), {});
    // The first frame is due at once and anchors the schedule to the clock: after it the next
    // frame stands 16 ms on, after a second one 33 ms.
    std::uint32_t clockWithBoot = 0;
    bool bootSeen = false;
    bool titleSeen = false;
    std::uint32_t scheduleAtTitle = 0;
    win32_hooks::setPumpHook([&] {
        // The pump may run with no Application, and again after the window was told to close; the
        // noted values must not change then.
        if (application == nullptr || titleSeen) {
            return;
        }
        if (topId() == static_cast<std::int32_t>(SceneId::Boot) && !bootSeen) {
            bootSeen = true;
            clockWithBoot = timeGetTime();
            // Zero means no frame has run yet, so the boot scene is seen before its first one.
            EXPECT_EQ(application->timer.nextFrame(), 0u);
        }
        if (topId() == static_cast<std::int32_t>(SceneId::Title)) {
            titleSeen = true;
            scheduleAtTitle = application->timer.nextFrame();
            win32_hooks::closeWindow();
        }
    });
    char commandLine[] = "";
    EXPECT_EQ(WinMain(GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOWDEFAULT), 0);
    ASSERT_TRUE(bootSeen);
    ASSERT_TRUE(titleSeen);
    // If boot was first seen at 1000, one frame gives 1016. A second boot frame would have moved
    // the schedule to 1033.
    EXPECT_EQ(scheduleAtTitle, clockWithBoot + 16);
}

TEST_F(BootIdleScene, IdleSceneRunsNoFrameWithoutMessagesHoweverLongItWaits) {
    buildGameFolder(folder.root(), {});
    // Each pump call handles one step, because a requested push or a tapped key takes effect only
    // once the program's loop goes on.
    enum class Step { PushIdle, Mark, Wait, AwaitFrame, AwaitTitle, Done } step = Step::PushIdle;
    std::uint32_t mark = 0;
    int waits = 0;
    bool frameWhileWaiting = false;
    bool frameAfterMessage = false;
    win32_hooks::setPumpHook([&] {
        if (application == nullptr) {
            return;
        }
        // Running a frame moves the schedule, so a changed value is the sign that a frame ran.
        std::uint32_t now = application->timer.nextFrame();
        switch (step) {
            case Step::PushIdle:
                if (topId() == static_cast<std::int32_t>(SceneId::Title)) {
                    application->scenes.requestPush(SceneId::Idle);
                    step = Step::Mark;
                }
                break;
            case Step::Mark:
                if (topId() == static_cast<std::int32_t>(SceneId::Idle)) {
                    // Taken only with the idle scene on top, so the frame that carried out the
                    // push is not counted as one of its own.
                    mark = now;
                    step = Step::Wait;
                }
                break;
            case Step::Wait:
                // Once set, the flag stays set, so a single stray frame is not lost in later
                // passes.
                frameWhileWaiting = frameWhileWaiting || now != mark;
                win32_hooks::advanceClock(1000);
                // Twenty passes of 1000 ms make 20 seconds, far beyond a frame's 16 or 17 ms; only
                // then does a message arrive.
                if (++waits == 20) {
                    win32_hooks::tapKey('A');
                    step = Step::AwaitFrame;
                }
                break;
            case Step::AwaitFrame:
                if (now != mark) {
                    frameAfterMessage = true;
                    win32_hooks::tapKey(VK_ESCAPE);
                    step = Step::AwaitTitle;
                }
                break;
            case Step::AwaitTitle:
                if (topId() == static_cast<std::int32_t>(SceneId::Title)) {
                    win32_hooks::closeWindow();
                    step = Step::Done;
                } else {
                    // The pop waits for a frame, and a frame for a message.
                    win32_hooks::advanceClock(20);
                    // The 20 ms are longer than one frame, so this message finds a frame due.
                    win32_hooks::postWindowMessage(WM_USER, 0, 0);
                }
                break;
            case Step::Done:
                break;
        }
    });
    char commandLine[] = "";
    EXPECT_EQ(WinMain(GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOWDEFAULT), 0);
    // Checked as well because frameWhileWaiting starts out false and would pass even if the script
    // had stopped early.
    EXPECT_EQ(step, Step::Done);
    EXPECT_FALSE(frameWhileWaiting);
    EXPECT_TRUE(frameAfterMessage);
}

}  // namespace
}  // namespace scenes_test
