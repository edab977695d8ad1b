// Virtual controllers on SDL's virtual joysticks, the scripted keyboard and device losses.
#include "platform/dinput/dinput_test_hooks.h"

#include <SDL.h>

#include <array>
#include <cmath>
#include <cstring>
#include <map>

#include "platform/dinput/dinput_backend.h"

namespace {

// The game's axis range, in which tests script the sticks.
constexpr LONG gameAxisMin = -1000;
constexpr LONG gameAxisMax = 1000;

// The flag is separate from the bytes because a script with no key held differs from having no
// script: the first reads as 256 zero bytes, the second hands the keyboard back to the window.
struct KeyboardScript {
    bool active = false;
    std::array<BYTE, 256> keys{};
};

KeyboardScript& keyboardScript() {
    // Built on first use, so it is ready even when a hook runs during static initialisation.
    static KeyboardScript script;
    return script;
}

std::uint32_t losses = 0;

// Open handles of the attached virtual controllers by SDL instance id; each holds a reference
// on the joystick subsystem.
std::map<int, SDL_Joystick*>& controllers() {
    static std::map<int, SDL_Joystick*> open;
    return open;
}

SDL_Joystick* controllerOf(int handle) {
    auto it = controllers().find(handle);
    return it == controllers().end() ? nullptr : it->second;
}

// Hands out the live array, not a copy: a later setKey shows through a pointer already obtained.
const BYTE* scriptedKeys() {
    return keyboardScript().active ? keyboardScript().keys.data() : nullptr;
}

std::uint32_t scriptedLosses() {
    return losses;
}

// The devices read the scripted keyboard and losses from the start of the tests on.
struct Installer {
    // Runs during static initialisation. The hook table has only null defaults, set at compile
    // time, so no later constructor can wipe what is stored here.
    Installer() {
        dinput_backend::inputHooks.scriptedKeyboard = scriptedKeys;
        dinput_backend::inputHooks.lossGeneration = scriptedLosses;
    }
} installer;

}  // namespace

namespace dinput_hooks {

// The inverse of scaleAxis; lMax must be above lMin, as the span is a divisor. Values outside the
// range are clamped first, so the result fits 16 bits. In -1000..1000, 500 gives 1500 * 65535 /
// 2000 = 49151.25, rounded to 49151, so raw 16383, which scaleAxis turns back into 500.
std::int16_t rawAxisFor(LONG value, LONG lMin, LONG lMax) {
    double span = static_cast<double>(lMax) - static_cast<double>(lMin);
    double clamped = value < lMin ? lMin : (value > lMax ? lMax : value);
    double raw = std::round((clamped - lMin) * dinput_backend::rawAxisSpan / span) +
                 dinput_backend::rawAxisMin;
    return static_cast<std::int16_t>(raw);
}

// Each step that fails undoes those before it: the virtual device is detached only if it was
// attached, and the subsystem reference is given back.
int attachController(int buttons) {
    if (!dinput_backend::retainJoysticks()) {
        return -1;
    }
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, buttons, 0);
    SDL_Joystick* joystick = index < 0 ? nullptr : SDL_JoystickOpen(index);
    if (joystick == nullptr) {
        if (index >= 0) {
            SDL_JoystickDetachVirtual(index);
        }
        dinput_backend::releaseJoysticks();
        return -1;
    }
    // The instance id serves as the handle because the device index changes when an earlier
    // controller is detached.
    int handle = SDL_JoystickInstanceID(joystick);
    controllers()[handle] = joystick;
    SDL_JoystickUpdate();
    return handle;
}

// An unknown or already detached handle does nothing, so the subsystem reference is released once
// per attach. That release comes last, after the joystick is closed.
void detachController(int handle) {
    SDL_Joystick* joystick = controllerOf(handle);
    if (joystick == nullptr) {
        return;
    }
    int index = dinput_backend::deviceIndexOf(handle);
    if (index >= 0) {
        SDL_JoystickDetachVirtual(index);
    }
    SDL_JoystickClose(joystick);
    controllers().erase(handle);
    dinput_backend::releaseJoysticks();
}

void detachAllControllers() {
    // detachController erases the map entry, which would invalidate a running iterator, so the
    // first entry is taken anew each time.
    while (!controllers().empty()) {
        detachController(controllers().begin()->first);
    }
}

void setControllerAxis(int handle, int axis, LONG value) {
    if (SDL_Joystick* joystick = controllerOf(handle)) {
        SDL_JoystickSetVirtualAxis(joystick, axis, rawAxisFor(value, gameAxisMin, gameAxisMax));
    }
}

void setControllerButton(int handle, int button, bool down) {
    if (SDL_Joystick* joystick = controllerOf(handle)) {
        SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0);
    }
}

void setKeyboard(const BYTE (&keys)[256]) {
    keyboardScript().active = true;
    std::memcpy(keyboardScript().keys.data(), keys, sizeof(keys));
}

// The first key of a new script starts from all keys up. A BYTE index cannot leave the 256-byte
// array.
void setKey(BYTE key, bool down) {
    keyboardScript().active = true;
    keyboardScript().keys[key] = down ? 0x80 : 0;
}

void clearKeyboard() {
    // Resets the bytes along with the flag, so keys held in one script do not leak into the next.
    keyboardScript() = KeyboardScript{};
}

void loseAllDevices() {
    ++losses;
}

}  // namespace dinput_hooks
