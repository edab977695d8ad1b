// The window procedures and the Application's answers: Escape pops only when no handler takes
// it and only once the Application is set, activation and the full-screen command end at the
// Application, other commands go on along the chain, WM_DESTROY quits.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/win32/win32.h"
#include "platform/win32/win32_test_hooks.h"
#include "program/application.h"
#include "support/temp_folder.h"

namespace {

// Most tests build an Application on the stack, point the global application at it and send
// messages straight to mainWindowProc with a null window. The outcome is read from the return
// value, the pending scene request and CountingHandler, which notes what reached it and gives a
// fixed answer. The global pointer is shared by the tests, so the fixture clears it after each
// one.
class CountingHandler : public MessageHandler {
  public:
    explicit CountingHandler(LRESULT answer) : answer(answer) {}
    LRESULT handleMessage(HWND, UINT message, WPARAM, LPARAM) override {
        ++seen;
        last = message;
        return answer;
    }
    LRESULT answer;
    int seen = 0;
    UINT last = 0;
};

class WindowProcedureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        win32_hooks::resetWindowing();
        ASSERT_FALSE(folder.empty());
        win32_hooks::setModuleFileName(programFolder.windowsPath("ZUR"));
    }
    void TearDown() override {
        // A test's Application is a local of the test body and is gone by now, so the pointer must
        // not reach the next test.
        application = nullptr;
        win32_hooks::resetWindowing();
    }

    // The program's own folder, as the platform reports it.
    TempFolder programFolder{"zur-proc"};
    // Must stay below programFolder: members are initialised in declaration order, and this one
    // reads it.
    const std::string folder = programFolder.root().string();
};

TEST_F(WindowProcedureTest, EscapeBeforeTheApplicationIsSetIsLeftToTheDefault) {
    Application app;
    // The Push is a marker: if it still stands after Escape, no pop has taken its place.
    app.scenes.requestPush(SceneId::Idle);
    EXPECT_EQ(mainWindowProc(nullptr, WM_KEYDOWN, VK_ESCAPE, 0), 0);
    EXPECT_EQ(app.scenes.pendingRequest(), SceneRequest::Push);
}

TEST_F(WindowProcedureTest, EscapeNobodyTakesPopsTheTopScene) {
    Application app;
    app.handlers.add(&app);
    application = &app;
    EXPECT_EQ(mainWindowProc(nullptr, WM_KEYDOWN, VK_ESCAPE, 0), 1);
    EXPECT_EQ(app.scenes.pendingRequest(), SceneRequest::Pop);
}

TEST_F(WindowProcedureTest, EscapeTakenByALaterHandlerDoesNotPop) {
    Application app;
    CountingHandler game(1);
    app.handlers.add(&app);
    app.handlers.add(&game);
    application = &app;
    // The Application is asked first and answers 0 to Escape, so the message goes on to game,
    // which takes it. The result is 1 in the popping case too, so only the pending request tells
    // the two apart.
    EXPECT_EQ(mainWindowProc(nullptr, WM_KEYDOWN, VK_ESCAPE, 0), 1);
    EXPECT_EQ(game.seen, 1);
    EXPECT_EQ(app.scenes.pendingRequest(), SceneRequest::None);
    // game is destroyed before app, so it leaves the chain while both still exist.
    app.handlers.remove(&game);
}

TEST_F(WindowProcedureTest, ActivationEndsAtTheApplicationWhicheverWayItGoes) {
    Application app;
    CountingHandler later(0);
    app.handlers.add(&app);
    app.handlers.add(&later);
    application = &app;
    EXPECT_EQ(mainWindowProc(nullptr, WM_ACTIVATEAPP, TRUE, 0), 1);
    EXPECT_EQ(mainWindowProc(nullptr, WM_ACTIVATEAPP, FALSE, 0), 1);
    EXPECT_EQ(later.seen, 0);
    app.handlers.remove(&later);
}

TEST_F(WindowProcedureTest, FullScreenCommandShowsTheCursorWhileWindowed) {
    Application app;
    app.handlers.add(&app);
    application = &app;
    // The display count is a running total, so only the change from here on is compared.
    int before = win32_hooks::cursorDisplayCount();
    // Without a device the switch fails and the program stays windowed.
    EXPECT_EQ(mainWindowProc(nullptr, WM_COMMAND, MAKEWPARAM(40001, 1), 0), 1);
    EXPECT_FALSE(app.graphics.isFullScreen());
    EXPECT_EQ(win32_hooks::cursorDisplayCount(), before + 1);
}

TEST_F(WindowProcedureTest, OtherCommandsGoOnAlongTheChain) {
    Application app;
    CountingHandler later(0);
    app.handlers.add(&app);
    app.handlers.add(&later);
    application = &app;
    // Asked directly, the Application answers 0 and later sees nothing; the single count below
    // therefore comes from the call through mainWindowProc.
    EXPECT_EQ(app.handleMessage(nullptr, WM_COMMAND, 40002, 0), 0);
    EXPECT_EQ(mainWindowProc(nullptr, WM_COMMAND, 40002, 0), 0);
    EXPECT_EQ(later.seen, 1);
    EXPECT_EQ(later.last, WM_COMMAND);
    EXPECT_EQ(app.handleMessage(nullptr, WM_KEYDOWN, VK_ESCAPE, 0), 0);
    app.handlers.remove(&later);
}

TEST_F(WindowProcedureTest, DestroyPostsTheQuitMessageWithZero) {
    EXPECT_EQ(defaultWindowProc(nullptr, WM_DESTROY, 0, 0), 0);
    MSG message;
    // The quit message belongs to no window, so the filter is null. PM_REMOVE takes it off the
    // queue.
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 0u);
}

TEST_F(WindowProcedureTest, ApplicationDestructorClearsThePointerAndWritesTheSaveFile) {
    {
        // The inner block ends the Application's life before the checks, so its destructor has
        // already run.
        Application app;
        application = &app;
    }
    EXPECT_EQ(application, nullptr);
    // F_OK tests only that the file exists, in the folder SetUp reported as the program's own.
    EXPECT_EQ(access((folder + "/savedata.dat").c_str(), F_OK), 0);
}

}  // namespace
