// The window layer: class and window, UTF-8 title, client size from the outer frame, the
// switch to desktop full screen and back, destruction, the cursor counter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/common/test_hooks.h"
#include "platform/system/sjis.h"
#include "platform/win32/win32.h"
#include "platform/win32/win32_test_hooks.h"
#include "platform/win32/window_backend.h"

namespace {

// Checks window creation, sizing, style changes and destruction, with the same window class
// registered again for every test after a reset. createFramed() turns the wanted client area into
// an outer size, and the tests then ask the Win32 calls and the test hooks what came of it. The
// messages received go into this list, which is global because a window procedure is a plain
// function and cannot reach the fixture.
std::vector<UINT> seenMessages;

LRESULT recordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Recording comes before the default handling, so messages sent from inside that handling land
    // after the one that caused them.
    seenMessages.push_back(message);
    return DefWindowProcA(window, message, wParam, lParam);
}

constexpr DWORD kWindowedStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        win32_hooks::resetWindowing();
        platform_hooks::clearFailures();
        seenMessages.clear();
        // Kept as a member because createFramed() passes the same Shift-JIS bytes again, both as
        // the class to look up and as the title.
        className = utf8ToSjis("ゾルカ\u3000体験版");
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = recordingProc;
        windowClass.lpszClassName = className.c_str();
        ASSERT_NE(RegisterClassA(&windowClass), 0);
    }
    void TearDown() override {
        win32_hooks::resetWindowing();
        platform_hooks::clearFailures();
    }

    HWND createFramed() {
        RECT frame{0, 0, 800, 600};
        // The rectangle grows outwards and its left and top turn negative, so the outer size is a
        // difference and not just right and bottom. With a border of 3, for instance, -3 and 803
        // give a width of 806.
        AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
        return CreateWindowExA(0, className.c_str(), className.c_str(), kWindowedStyle,
                               CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                               frame.bottom - frame.top, nullptr, nullptr, nullptr, nullptr);
    }

    std::string className;
};

TEST_F(WindowTest, TitleIsShownInUtf8AndClientAreaIs800By600) {
    HWND window = createFramed();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(win32_hooks::windowTitleUtf8(window), "ゾルカ\u3000体験版");
    int width = 0;
    int height = 0;
    // The size is asked for twice, through the hook and through GetClientRect, so that the two
    // cannot drift apart unnoticed.
    win32_hooks::windowClientSize(window, &width, &height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    RECT client{};
    ASSERT_TRUE(GetClientRect(window, &client));
    EXPECT_EQ(client.right, 800);
    EXPECT_EQ(client.bottom, 600);
    ASSERT_NE(sdlWindowOf(window), nullptr);
    EXPECT_EQ(seenMessages.front(), WM_CREATE);
}

TEST_F(WindowTest, AdjustWindowRectGrowsOnlyFramedStyles) {
    RECT framed{0, 0, 800, 600};
    ASSERT_TRUE(AdjustWindowRect(&framed, WS_OVERLAPPEDWINDOW, FALSE));
    EXPECT_LT(framed.left, 0);
    EXPECT_LT(framed.top, framed.left);  // the caption sits on top
    EXPECT_GT(framed.right, 800);
    EXPECT_GT(framed.bottom, 600);
    RECT popup{0, 0, 800, 600};
    // A popup has no frame, so its outer and client rectangles are the same.
    ASSERT_TRUE(AdjustWindowRect(&popup, WS_POPUP, FALSE));
    EXPECT_EQ(popup.left, 0);
    EXPECT_EQ(popup.top, 0);
    EXPECT_EQ(popup.right, 800);
    EXPECT_EQ(popup.bottom, 600);
}

TEST_F(WindowTest, ClassIsRegisteredOnce) {
    WNDCLASSA again{};
    again.lpfnWndProc = recordingProc;
    again.lpszClassName = className.c_str();
    // SetUp has already registered this name, so the second attempt must return 0.
    EXPECT_EQ(RegisterClassA(&again), 0);
}

TEST_F(WindowTest, PopupStyleIsFullScreenAndCaptionStyleFramedAgain) {
    HWND window = createFramed();
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_SHOW);
    EXPECT_FALSE(windowIsFullScreen(window));

    // The value is WS_POPUP with WS_VISIBLE. Setting the style is all it takes to enter full
    // screen; no other call is made.
    SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(0x90000000u));
    EXPECT_TRUE(windowIsFullScreen(window));
    // The style comes back as a signed LONG, and its top bit is set, so it is cast before
    // comparing.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), 0x90000000u);

    RECT frame{0, 0, 800, 600};
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    // This is kWindowedStyle with WS_VISIBLE added: 0x00C00000, 0x00080000 and 0x00020000 make
    // 0x00CA0000, plus 0x10000000.
    SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(0x10CA0000u));
    // The size given is the outer one, so it follows the style that brings the frame back. The
    // client area must then be 800 by 600 again.
    SetWindowPos(window, HWND_NOTOPMOST, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_SHOWWINDOW);
    EXPECT_FALSE(windowIsFullScreen(window));
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), 0x10CA0000u);
    int width = 0;
    int height = 0;
    win32_hooks::windowClientSize(window, &width, &height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
}

TEST_F(WindowTest, DestroyWindowSendsDestroyAndForgetsTheWindow) {
    HWND window = createFramed();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(DestroyWindow(window));
    EXPECT_EQ(seenMessages.back(), WM_DESTROY);
    EXPECT_EQ(sdlWindowOf(window), nullptr);
    // The old handle must be recognised as dead here, not destroyed twice.
    EXPECT_FALSE(DestroyWindow(window));
    EXPECT_EQ(mainPlatformWindow(), nullptr);
}

TEST_F(WindowTest, CreationCanBeMadeToFail) {
    platform_hooks::failCall("CreateWindowExA", 0, 1);
    EXPECT_EQ(createFramed(), nullptr);
    // The scripted failure covers one call, and the class is still registered, so a retry succeeds
    // without any new setup.
    EXPECT_NE(createFramed(), nullptr);
}

TEST_F(WindowTest, UnknownClassGivesNoWindow) {
    // The styles and sizes are ordinary, which leaves the unregistered class name as the reason
    // for the null result.
    EXPECT_EQ(CreateWindowExA(0, "no such class", "", kWindowedStyle, 0, 0, 100, 100, nullptr,
                              nullptr, nullptr, nullptr),
              nullptr);
}

TEST_F(WindowTest, CursorCounterHidesBelowZero) {
    // ShowCursor returns the new count, which starts at 0 after the reset. The cursor is visible
    // while the count is 0 or more, so one hide needs one matching show.
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_EQ(ShowCursor(TRUE), 0);
    EXPECT_EQ(ShowCursor(TRUE), 1);
    EXPECT_EQ(win32_hooks::cursorDisplayCount(), 1);
}

TEST_F(WindowTest, HeadlessShowingGivesTheFocus) {
    // With a real display the desktop would have a say in the focus, so the expectations below
    // hold only for headless runs.
    ASSERT_TRUE(platformHeadless());
    HWND window = createFramed();
    ASSERT_NE(window, nullptr);
    // Creating the window is not enough; the focus comes with ShowWindow.
    EXPECT_FALSE(windowHasFocus(window));
    ShowWindow(window, SW_SHOW);
    EXPECT_TRUE(windowHasFocus(window));
}

}  // namespace
