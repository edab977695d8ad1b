// Test doubles of the Win32 layer: scripted key presses, window messages, focus changes and
// closing; a settable clock; recorded message boxes; the program path. Only the tests link
// them (zur_platform_test_hooks).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/win32/win32.h"

namespace win32_hooks {

// A key press or release as if typed on the keyboard: it reaches the main window as
// WM_KEYDOWN / WM_KEYUP (WM_SYSKEYDOWN / WM_SYSKEYUP with `alt`) and the keyboard state.
// Scripted events wait in order until the message queue takes them.
void pressKey(UINT virtualKey, bool alt = false);
void releaseKey(UINT virtualKey, bool alt = false);
// pressKey followed by releaseKey.
void tapKey(UINT virtualKey, bool alt = false);

// A message for the main window, delivered in order with the scripted keys.
void postWindowMessage(UINT message, WPARAM wParam, LPARAM lParam);

// The program loses or gains the foreground: WM_ACTIVATEAPP and windowHasFocus follow.
void setFocus(bool focused);

// The user closes the main window (the close button): WM_CLOSE.
void closeWindow();

// Called whenever the message queue looks for events (each PeekMessageA and each wait of
// GetMessageA), before it takes scripted events: a test script can act from frame to frame.
// An empty function removes it.
void setPumpHook(std::function<void()> hook);

// The manual clock: timeGetTime returns `startMs` and then what Sleep and advanceClock add;
// Sleep returns at once. useRealClock goes back to the steady clock.
void useManualClock(DWORD startMs);
void advanceClock(DWORD milliseconds);
void useRealClock();
bool manualClockInUse();

// timeBeginPeriod calls seen so far, in order.
const std::vector<UINT>& timerPeriodsRequested();

struct MessageBoxRecord {
    std::string textUtf8;
    std::string captionUtf8;
    UINT type;
    bool hadOwner;
};
// Boxes shown in headless mode since the last clear, in order.
const std::vector<MessageBoxRecord>& messageBoxes();
void clearMessageBoxes();
// The answer of the next headless boxes (0: the box's first button).
void setMessageBoxAnswer(int answer);

// GetModuleFileNameA gives this Shift-JIS path (backslashes) instead of the program's own.
// An empty path restores the real one.
void setModuleFileName(const std::string& path);

// The current ShowCursor counter.
int cursorDisplayCount();

// The window's title as shown by SDL (UTF-8), and its client area size in pixels.
std::string windowTitleUtf8(HWND window);
void windowClientSize(HWND window, int* width, int* height);

// Observes file calls by name ("CreateFileA", "WriteFile", "FlushFileBuffers", "MoveFileExA",
// ...) at their start, before the scripted failures; an empty function removes it.
void setFileCallHook(std::function<void(const char* call)> hook);

// Destroys every window and class, empties the queue and clears every scripted event, the
// accelerator resources excepted; the clock, boxes and module path are reset too.
void resetWindowing();

}  // namespace win32_hooks
