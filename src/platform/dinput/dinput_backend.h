// Platform-internal link between the DirectInput devices and their test hooks: the hook points
// of the scripted keyboard and device losses, and the axis scaling that both sides share.
#pragma once

#include <cstdint>

#include "platform/common/win_types.h"

namespace dinput_backend {

// Hook points (see hook_point.h), with the game's forms in brackets.
// The scripted keyboard state in the 256-byte layout, or null while the real keyboard is read
// [null].
const BYTE* scriptedKeyboard();
// Grows by one each time every acquired device is made to lose its acquisition [0].
std::uint32_t lossGeneration();

// SDL's axis reading (-32768..32767) in the inclusive range lMin..lMax, and back.
LONG scaleAxis(std::int16_t raw, LONG lMin, LONG lMax);
std::int16_t rawAxisFor(LONG value, LONG lMin, LONG lMax);

// The DirectInput key code of an SDL scancode, 0 when the key has none.
BYTE directInputKeyOf(int sdlScancode);

// Makes sure SDL's joystick subsystem runs; each call is paired with releaseJoysticks.
bool retainJoysticks();
void releaseJoysticks();

// SDL's device index of the joystick with this instance id, -1 when it is not attached.
int deviceIndexOf(std::int32_t joystickId);

}  // namespace dinput_backend
