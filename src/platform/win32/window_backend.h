// Platform-internal view of the main window for the other platform backends (video, input,
// sound): the SDL window behind a HWND, focus, full-screen state and the keyboard. Game code
// above src/platform never includes this header.
#pragma once

#include <cstdint>

#include "platform/win32/win32.h"

struct SDL_Window;

// The SDL window of a window handle; nullptr for none, an unknown or a destroyed window. A
// destroyed window's SDL window is only hidden and kept, so renderers made for it stay valid.
SDL_Window* sdlWindowOf(HWND window);

// True while the window has the keyboard focus (the program is in the foreground), as the
// last WM_ACTIVATEAPP told the game. Scripted focus changes count as real ones.
bool windowHasFocus(HWND window);

// True when the program runs without a display (ZUR_HEADLESS set, or SDL's dummy video
// driver): message boxes answer at once, nothing waits for a user.
bool platformHeadless();

// True while the window has the WS_POPUP style, that is, covers the desktop with the 800x600
// frame scaled to fit and letterboxed.
bool windowIsFullScreen(HWND window);

// The size in pixels of the area the frame is presented into (the client area, or the
// desktop in full screen); 0 x 0 for an unknown window.
void windowDrawableSize(HWND window, int* width, int* height);

// The main window: the first window created and not yet destroyed; nullptr when there is none.
HWND mainPlatformWindow();

// Keyboard state by SDL scancode (SDL_NUM_SCANCODES entries, 1 = held): real key events and
// scripted key presses alike, as far as the message queue has taken them from SDL.
const std::uint8_t* windowKeyboardState();

// Takes pending SDL events into the message queue (window events, keys, focus) without
// waiting; the message calls do this themselves.
void pumpWindowEvents();

// Makes sure SDL's video and events are initialised (for backends that need the video
// subsystem before a window exists); false when SDL cannot start video.
bool ensureSdlVideo();
