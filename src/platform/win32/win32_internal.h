// State shared by the Win32 window, message and message-box files of the platform layer; not
// for use outside src/platform.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/win32.h"

struct SDL_Window;

struct PlatformWindow {
    std::string className;
    WNDPROC procedure = nullptr;
    HINSTANCE instance = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    std::string titleSjis;
    SDL_Window* sdl = nullptr;  // kept (hidden) after DestroyWindow so renderers stay valid
    int x = 0;                  // outer frame position
    int y = 0;
    int clientWidth = 0;
    int clientHeight = 0;
    bool visible = false;
    bool focused = false;
    bool destroyed = false;
};

namespace win32_internal {

// Modifier bits carried with key messages.
constexpr std::uint16_t kModShift = 1;
constexpr std::uint16_t kModControl = 2;
constexpr std::uint16_t kModAlt = 4;

// Every window of the run, the registered classes and the ShowCursor counter. Records stay
// allocated for the whole run so that a stale handle never points at freed memory.
struct WindowTable {
    std::vector<std::unique_ptr<PlatformWindow>> windows;
    std::map<std::string, WNDCLASSA> classes;
    int cursorCounter = 0;
};
WindowTable& windowTable();

// The record of a live window; nullptr for an unknown or destroyed one.
PlatformWindow* liveWindow(HWND window);
HWND windowOfSdlId(std::uint32_t sdlId);

// Frame around the client area of a window of `style`: left, top, right and bottom widths.
RECT frameInsets(DWORD style);

struct QueuedMessage {
    MSG message;
    std::uint16_t modifiers;  // held when the message was queued
};

// The messages waiting for PeekMessageA and GetMessageA, and the WM_QUIT posted.
struct MessageQueue {
    std::deque<QueuedMessage> messages;
    bool quitPosted = false;
    int quitCode = 0;
    std::uint16_t modifiersAtLastMessage = 0;  // of the message taken last
};
MessageQueue& messageQueue();

// Queues a message as if the system sent it.
void queueMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                  std::uint16_t modifiers = 0);
// Drops queued messages of a window that goes away.
void dropMessagesOf(HWND window);
// A focus change of the window, queued as WM_ACTIVATEAPP when it changes anything.
void setWindowFocus(HWND window, bool focused);

// A key message by Windows' rules (system keys with Alt held), with the modifiers held now.
void queueKeyMessage(HWND window, UINT virtualKey, bool down, bool repeat, bool altHeld);

// The SDL side of windows, of the queue and of message boxes (win32_sdl.cpp).
// How a window shows on SDL: desktop full screen, or its client area with or without a frame.
struct SdlWindowLook {
    bool fullScreen;
    bool framed;
    int clientWidth;
    int clientHeight;
};
// A hidden SDL window with the client area at `clientPosition` (nullptr: where SDL likes);
// nullptr when SDL cannot make it. The calls after it do nothing for a null window.
SDL_Window* createSdlWindow(const std::string& titleUtf8, const POINT* clientPosition,
                            const SdlWindowLook& look);
void applySdlWindowLook(SDL_Window* window, const SdlWindowLook& look);
// Shown is also raised to the front.
void showSdlWindow(SDL_Window* window, bool shown);
void resizeSdlWindow(SDL_Window* window, int clientWidth, int clientHeight);
void moveSdlWindow(SDL_Window* window, int clientX, int clientY);
// The size in pixels of what SDL shows of the window; width and height stay as they are for a
// null window.
void sdlWindowPixelSize(SDL_Window* window, int* width, int* height);
std::uint32_t sdlWindowId(SDL_Window* window);
// Shows or hides the mouse cursor once SDL's video runs; it starts as the counter says.
void showSdlCursor(bool shown);
// Takes SDL's pending events into the queue, without waiting.
void takeSdlEvents();
// Waits a moment for SDL's next event.
void waitForSdlEvent();
// The keyboard state by SDL scancode (SDL_NUM_SCANCODES entries, 1 = held), every key released,
// and the modifier bits of the keys held now.
std::uint8_t* heldKeys();
void releaseAllKeys();
std::uint16_t heldModifiers();
// A box shown by SDL: the button pressed (its escape button when closed without one), -1 when
// SDL cannot show it.
int showSdlMessageBox(HWND owner, const std::string& textUtf8, const std::string& captionUtf8,
                      UINT type);

// The steady millisecond clock and a wait on it.
DWORD steadyClockMs();
void steadySleep(DWORD milliseconds);

// Hook points (see hook_point.h), with the game's forms in brackets. The tests' forms go in the
// tables below; these calls run them when set.
// Around each look of the queue for SDL's events [nothing].
void beforeWindowEvents();
void afterWindowEvents();
// A box shown without a display, already written to stderr: its answer, 0 for its first
// button [0].
int headlessMessageBoxAnswer(const std::string& textUtf8, const std::string& captionUtf8, UINT type,
                             bool hadOwner);
// At the start of each file call [nothing].
void noteFileCall(const char* call);
// The path GetModuleFileNameA gives instead of the program's own, empty for its own [empty].
std::string moduleFileNameOverride();
// Each period timeBeginPeriod accepts [nothing].
void noteTimerPeriod(UINT period);

// The hooks of the window and message calls (zur_platform_win32).
struct WindowHooks {
    void (*beforeWindowEvents)() = nullptr;
    void (*afterWindowEvents)() = nullptr;
    int (*headlessMessageBoxAnswer)(const std::string& textUtf8, const std::string& captionUtf8,
                                    UINT type, bool hadOwner) = nullptr;
};
extern WindowHooks windowHooks;

// The hooks of the file, system and clock calls (zur_platform_system). timeGetTime and Sleep
// run theirs in place of the steady clock [the steady clock].
struct SystemHooks {
    void (*noteFileCall)(const char* call) = nullptr;
    std::string (*moduleFileNameOverride)() = nullptr;
    void (*noteTimerPeriod)(UINT period) = nullptr;
    DWORD (*timeGetTime)() = nullptr;
    void (*sleep)(DWORD milliseconds) = nullptr;
};
extern SystemHooks systemHooks;

}  // namespace win32_internal
