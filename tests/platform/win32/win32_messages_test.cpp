// The message queue: keys with virtual-key codes, Alt+Enter through an accelerator table, focus
// as WM_ACTIVATEAPP, closing, WM_QUIT last, SDL events, and headless message boxes.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/common/test_hooks.h"
#include "platform/system/sjis.h"
#include "platform/win32/win32.h"
#include "platform/win32/win32_test_hooks.h"
#include "platform/win32/window_backend.h"

namespace {

// Feeds one window with scripted keys, focus changes, SDL events and posted messages, and checks
// them from two sides. drain() returns what the queue handed out, while the global seen list holds
// what reached the window procedure. The two differ: WM_DESTROY and the accelerator's WM_COMMAND
// are sent straight to the procedure, and WM_QUIT is taken from the queue but never dispatched.
// SetUp empties both after creating the window, so a test sees only its own messages.
struct Seen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<Seen> seen;

LRESULT recordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    seen.push_back({message, wParam, lParam});
    if (message == WM_DESTROY) {
        // The exit code 3 comes back as the wParam of WM_QUIT, which ties that message to this
        // handler.
        PostQuitMessage(3);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

class MessageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        win32_hooks::resetWindowing();
        platform_hooks::clearFailures();
        seen.clear();
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = recordingProc;
        windowClass.lpszClassName = "test";
        ASSERT_NE(RegisterClassA(&windowClass), 0);
        window = CreateWindowExA(0, "test", "test", WS_CAPTION, CW_USEDEFAULT, CW_USEDEFAULT, 806,
                                 632, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        // Dispatching the messages left from creation adds to seen, so the list must be cleared
        // after the drain and not before.
        drain();
        seen.clear();
    }
    void TearDown() override { win32_hooks::resetWindowing(); }

    // Every message now waiting, dispatched.
    std::vector<MSG> drain() {
        std::vector<MSG> taken;
        MSG message;
        // The loop looks again after each dispatch, so messages posted by the window procedure are
        // taken in the same call.
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            taken.push_back(message);
            // WM_QUIT belongs to no window, so it is kept in the result but not dispatched.
            if (message.message == WM_QUIT) {
                break;
            }
            DispatchMessageA(&message);
        }
        return taken;
    }

    HWND window = nullptr;
};

TEST_F(MessageTest, EscapeArrivesAsKeyDownAndKeyUpWithItsVirtualKey) {
    win32_hooks::tapKey(VK_ESCAPE);
    std::vector<MSG> taken = drain();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].message, WM_KEYDOWN);
    EXPECT_EQ(taken[0].wParam, 27u);
    EXPECT_EQ(taken[0].hwnd, window);
    // A clear repeat bit marks the first press, as opposed to a key being held down.
    EXPECT_EQ(taken[0].lParam & KF_REPEAT_BIT, 0);
    EXPECT_EQ(taken[1].message, WM_KEYUP);
    EXPECT_EQ(taken[1].wParam, 27u);
}

TEST_F(MessageTest, ScriptedKeysReachTheKeyboardState) {
    win32_hooks::pressKey('Z');
    drain();
    // The key is pressed by virtual-key code but the state is indexed by SDL scancode, so this
    // also covers the mapping between the two.
    EXPECT_EQ(windowKeyboardState()[SDL_SCANCODE_Z], 1);
    win32_hooks::releaseKey('Z');
    drain();
    EXPECT_EQ(windowKeyboardState()[SDL_SCANCODE_Z], 0);
}

TEST_F(MessageTest, AltEnterBecomesTheAcceleratorCommand) {
    // One entry: Alt with Return, given as a virtual key, yields command 40001. The table is
    // registered under id 101, so loading 102 must give null.
    const ACCEL table[] = {{FVIRTKEY | FALT, static_cast<WORD>(VK_RETURN), 40001}};
    HINSTANCE module = GetModuleHandleA(nullptr);
    RegisterAcceleratorResource(module, 101, table, 1);
    HACCEL accelerators = LoadAcceleratorsA(module, MAKEINTRESOURCEA(101));
    ASSERT_NE(accelerators, nullptr);
    EXPECT_EQ(LoadAcceleratorsA(module, MAKEINTRESOURCEA(102)), nullptr);

    // The second argument holds Alt down. The two presses differ only in that, and arrive as
    // WM_SYSKEYDOWN and WM_KEYDOWN.
    win32_hooks::pressKey(VK_RETURN, true);
    win32_hooks::pressKey(VK_RETURN);
    MSG message;
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_SYSKEYDOWN);
    // The command is sent during this call, so it is in seen although nothing was dispatched.
    EXPECT_NE(TranslateAcceleratorA(message.hwnd, accelerators, &message), 0);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().message, WM_COMMAND);
    EXPECT_EQ(LOWORD(seen.back().wParam), 40001);
    // A high word of 1 marks a command from an accelerator; one from a menu has 0.
    EXPECT_EQ(HIWORD(seen.back().wParam), 1);

    seen.clear();
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_KEYDOWN);
    // Zero tells the message loop that the key was not used and still has to be dispatched.
    // Nothing may have been sent to the window.
    EXPECT_EQ(TranslateAcceleratorA(message.hwnd, accelerators, &message), 0);
    EXPECT_TRUE(seen.empty());
}

TEST_F(MessageTest, FocusChangesBecomeActivateAppOnlyWhenTheyChangeSomething) {
    win32_hooks::setFocus(true);
    win32_hooks::setFocus(true);
    win32_hooks::setFocus(false);
    std::vector<MSG> taken = drain();
    // Three calls give two messages, because the second setFocus(true) changes nothing. The first
    // one counts because the window was never shown and starts without the focus.
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].message, WM_ACTIVATEAPP);
    EXPECT_EQ(taken[0].wParam, static_cast<WPARAM>(TRUE));
    EXPECT_EQ(taken[1].message, WM_ACTIVATEAPP);
    EXPECT_EQ(taken[1].wParam, static_cast<WPARAM>(FALSE));
    EXPECT_FALSE(windowHasFocus(window));
}

TEST_F(MessageTest, ClosingGivesCloseThenDestroyThenQuit) {
    win32_hooks::closeWindow();
    std::vector<MSG> taken = drain();
    // Only WM_CLOSE is dispatched from the queue. DefWindowProcA answers it by destroying the
    // window, which sends WM_DESTROY, and the handler for that posts the quit with code 3.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].message, WM_CLOSE);
    EXPECT_EQ(seen[1].message, WM_DESTROY);
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(taken.back().message, WM_QUIT);
    EXPECT_EQ(taken.back().wParam, 3u);
}

TEST_F(MessageTest, QuitComesAfterTheOtherMessagesAndEndsGetMessage) {
    PostQuitMessage(7);
    // This is posted after the quit but must come out first, as WM_QUIT is held back until no
    // other message waits.
    PostMessageA(window, WM_USER, 1, 2);
    MSG message;
    ASSERT_EQ(GetMessageA(&message, nullptr, 0, 0), 1);
    EXPECT_EQ(message.message, WM_USER);
    EXPECT_EQ(GetMessageA(&message, nullptr, 0, 0), 0);
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 7u);
    // Taking WM_QUIT uses it up, so the queue is empty afterwards.
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageTest, PeekWithoutRemovingLeavesTheMessage) {
    PostMessageA(window, WM_USER, 0, 0);
    MSG message;
    // PM_NOREMOVE leaves the message for the second look, and only the third finds nothing.
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageTest, PumpHookRunsOnEveryLookForMessages) {
    int calls = 0;
    win32_hooks::setPumpHook([&calls] {
        // The queue is empty, so GetMessageA keeps looking and runs the hook each time. The third
        // run posts the message that ends the wait, and a count of exactly 3 shows it was picked
        // up in that same look.
        if (++calls == 3) {
            win32_hooks::postWindowMessage(WM_APP, 5, 6);
        }
    });
    MSG message;
    ASSERT_EQ(GetMessageA(&message, nullptr, 0, 0), 1);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(message.message, WM_APP);
    EXPECT_EQ(message.wParam, 5u);
    // The hook refers to the local counter, so it must be gone before the test returns.
    win32_hooks::setPumpHook(nullptr);
}

TEST_F(MessageTest, SdlKeyEventsBecomeKeyMessages) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    // The window id is what ties an SDL event to the Win32 window.
    event.key.windowID = SDL_GetWindowID(sdlWindowOf(window));
    event.key.keysym.scancode = SDL_SCANCODE_LEFT;
    // The Alt modifier in the event is enough to turn the press into WM_SYSKEYDOWN with the Alt
    // bit set; no separate Alt press is needed.
    event.key.keysym.mod = KMOD_LALT;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    std::vector<MSG> taken = drain();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].message, WM_SYSKEYDOWN);
    EXPECT_EQ(taken[0].wParam, VK_LEFT);
    EXPECT_NE(taken[0].lParam & KF_ALTDOWN_BIT, 0);
    // SDL_PushEvent does not change SDL's own keyboard state, so this value has to come from
    // handling the event.
    EXPECT_EQ(windowKeyboardState()[SDL_SCANCODE_LEFT], 1);
}

TEST_F(MessageTest, SdlCloseEventBecomesClose) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    event.window.windowID = SDL_GetWindowID(sdlWindowOf(window));
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    drain();
    ASSERT_FALSE(seen.empty());
    // front() is checked because closing goes on to destroy the window, which adds WM_DESTROY
    // after it.
    EXPECT_EQ(seen.front().message, WM_CLOSE);
}

TEST_F(MessageTest, MessagesOfADestroyedWindowAreDropped) {
    PostMessageA(window, WM_USER, 0, 0);
    DestroyWindow(window);
    MSG message;
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    // The posted WM_USER goes away with its window. What remains is the quit that recordingProc
    // posted on WM_DESTROY.
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_FALSE(PostMessageA(window, WM_USER, 0, 0));
}

// No window is needed here, so the test stands outside the fixture and resets the shared windowing
// state itself at both ends.
TEST(MessageBoxTest, HeadlessBoxIsRecordedInUtf8AndAnsweredAtOnce) {
    win32_hooks::resetWindowing();
    std::string text = utf8ToSjis("初期化に失敗しました");
    std::string title = utf8ToSjis("ゾルカ\u3000体験版");
    EXPECT_EQ(MessageBoxA(nullptr, text.c_str(), title.c_str(), MB_ICONWARNING), IDOK);
    // Until an answer is set, a yes/no box answers yes. The null caption is recorded as "Error",
    // as checked below.
    EXPECT_EQ(MessageBoxA(nullptr, "Go?", nullptr, MB_YESNO), IDYES);
    win32_hooks::setMessageBoxAnswer(IDNO);
    EXPECT_EQ(MessageBoxA(nullptr, "Go?", "q", MB_YESNO), IDNO);
    // This refers to the live list, so the entries must be read before the reset that empties it.
    const auto& boxes = win32_hooks::messageBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].textUtf8, "初期化に失敗しました");
    EXPECT_EQ(boxes[0].captionUtf8, "ゾルカ\u3000体験版");
    EXPECT_EQ(boxes[0].type, MB_ICONWARNING);
    EXPECT_FALSE(boxes[0].hadOwner);
    EXPECT_EQ(boxes[1].captionUtf8, "Error");
    win32_hooks::resetWindowing();
    EXPECT_TRUE(win32_hooks::messageBoxes().empty());
}

}  // namespace
