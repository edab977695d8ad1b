// The table from SDL scancodes to the Windows virtual-key codes of key messages, for the SDL
// side of windows and messages. Platform-internal.
#pragma once

#include <SDL.h>

#include "platform/win32/win32.h"

namespace win32_internal {

// The virtual key of an SDL scancode (0 when the game has none) and the reverse.
UINT virtualKeyOfScancode(SDL_Scancode scancode);
SDL_Scancode scancodeOfVirtualKey(UINT virtualKey);

}  // namespace win32_internal
