// Axis scaling and the joystick subsystem shared by the DirectInput devices and their hooks.
#include "platform/dinput/dinput_backend.h"

#include "platform/common/hook_point.h"

#include <SDL.h>

#include <cmath>

namespace dinput_backend {
namespace {

constexpr double rawMin = -32768.0;
constexpr double rawSpan = 65535.0;
int joystickUsers = 0;

}  // namespace

LONG scaleAxis(std::int16_t raw, LONG lMin, LONG lMax) {
    double span = static_cast<double>(lMax) - static_cast<double>(lMin);
    double offset = std::round((raw - rawMin) * span / rawSpan);
    return static_cast<LONG>(static_cast<double>(lMin) + offset);
}

std::int16_t rawAxisFor(LONG value, LONG lMin, LONG lMax) {
    double span = static_cast<double>(lMax) - static_cast<double>(lMin);
    double clamped = value < lMin ? lMin : (value > lMax ? lMax : value);
    double raw = std::round((clamped - lMin) * rawSpan / span) + rawMin;
    return static_cast<std::int16_t>(raw);
}

bool retainJoysticks() {
    // SDL would drop readings while no SDL window has its focus; the devices follow the game's
    // own focus instead.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
        return false;
    }
    ++joystickUsers;
    return true;
}

void releaseJoysticks() {
    if (joystickUsers > 0) {
        --joystickUsers;
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
}

int deviceIndexOf(std::int32_t joystickId) {
    int count = SDL_NumJoysticks();
    for (int index = 0; index < count; ++index) {
        if (SDL_JoystickGetDeviceInstanceID(index) == joystickId) {
            return index;
        }
    }
    return -1;
}

}  // namespace dinput_backend

// The game's forms of the hook points: the real keyboard, no scripted losses.
PLATFORM_HOOK_POINT const BYTE* dinput_backend::scriptedKeyboard() {
    return nullptr;
}

PLATFORM_HOOK_POINT std::uint32_t dinput_backend::lossGeneration() {
    return 0;
}
