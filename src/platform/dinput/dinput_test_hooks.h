// Test doubles of the DirectInput layer: virtual game controllers with scripted axes and
// buttons, a scripted keyboard, and device losses. Only the tests link them.
#pragma once

#include <cstdint>

#include "platform/common/win_types.h"

namespace dinput_hooks {

// Attaches a virtual game controller with two axes (X, Y) and `buttons` buttons, after the
// controllers attached before it; returns its handle, or -1 when SDL refuses.
int attachController(int buttons);
void detachController(int handle);
void detachAllControllers();

// The SDL axis reading that the devices scale to `value` in the range lMin..lMax.
std::int16_t rawAxisFor(LONG value, LONG lMin, LONG lMax);

// A stick axis (0 X, 1 Y) in the -1000..1000 range the game sets; read on the next poll.
void setControllerAxis(int handle, int axis, LONG value);
void setControllerButton(int handle, int button, bool down);

// The keyboard reads these 256 bytes (DirectInput key codes, 0x80 held) instead of the window's
// keyboard until clearKeyboard.
void setKeyboard(const BYTE (&keys)[256]);
void setKey(BYTE key, bool down);
void clearKeyboard();

// Every acquired device loses its acquisition, as when another program takes it.
void loseAllDevices();

}  // namespace dinput_hooks
