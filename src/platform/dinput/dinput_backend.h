// The input source behind the DirectInput devices, the family's one place that speaks to SDL
// (with the key table of dinput_key_map.cpp): game controllers, the window's keyboard in
// DirectInput key codes, the axis scaling that the test hooks share, and the hook points of the
// scripted keyboard and device losses. Platform-internal.
#pragma once

#include <cstdint>

#include "platform/common/win_types.h"

namespace dinput_backend {

// Hook points (see hook_point.h), with the game's forms in brackets; they run the hooks of the
// table when set.
// The scripted keyboard state in the 256-byte layout, or null while the real keyboard is read
// [null].
const BYTE* scriptedKeyboard();
// Grows by one each time every acquired device is made to lose its acquisition [0].
std::uint32_t lossGeneration();

struct InputHooks {
    const BYTE* (*scriptedKeyboard)() = nullptr;
    std::uint32_t (*lossGeneration)() = nullptr;
};
extern InputHooks inputHooks;

// SDL's axis reading (-32768..32767) in the inclusive range lMin..lMax.
constexpr double rawAxisMin = -32768.0;
constexpr double rawAxisSpan = 65535.0;
LONG scaleAxis(std::int16_t raw, LONG lMin, LONG lMax);

// The DirectInput key code of an SDL scancode, 0 when the key has none.
BYTE directInputKeyOf(int sdlScancode);

// The 256 DirectInput key bytes (0x80 held) of the window's keyboard state.
void readWindowKeyboard(BYTE* keys);

// Makes sure SDL's joystick subsystem runs; each call is paired with releaseJoysticks.
bool retainJoysticks();
void releaseJoysticks();

// SDL's device index of the joystick with this instance id, -1 when it is not attached.
int deviceIndexOf(std::int32_t joystickId);

// The controllers attached now, read afresh; indices run in SDL's order, which stays put while
// no controller comes or goes.
int controllerCount();
struct ControllerDescription {
    std::int32_t id;           // stays the controller's while it is attached
    std::uint8_t product[16];  // the same for every controller of a make
    const char* name;          // null when SDL has none
};
// False when the index is out of range or its controller has just gone.
bool describeController(int index, ControllerDescription* description);

// An opened controller; each open holds on the joystick subsystem until its close.
class Controller;
Controller* openController(std::int32_t id);  // null when it is not attached
void closeController(Controller* controller);
// Reads the state of every opened controller afresh.
void updateControllers();
bool controllerAttached(const Controller* controller);
struct ControllerShape {
    int axes;
    int buttons;
    int hats;
};
ControllerShape controllerShape(const Controller* controller);
std::int16_t controllerAxis(const Controller* controller, int axis);  // 0 for an axis it lacks
bool controllerButton(const Controller* controller, int button);

}  // namespace dinput_backend
