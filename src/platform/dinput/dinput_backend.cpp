// The DirectInput devices' input source on SDL: the joystick subsystem, controllers and the axis
// scaling that the test hooks share.
#include "platform/dinput/dinput_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace dinput_backend {
namespace {

// Counts the successful retains not yet released. releaseJoysticks checks it, so a surplus release
// can't give back an SDL reference that was never taken here.
int joystickUsers = 0;

}  // namespace

// Works in double because lMax - lMin can exceed a LONG. The offset from lMin is rounded, so both
// ends are hit exactly: in -1000..1000 a raw -32768 gives offset 0 and -1000, a raw 32767 gives
// 2000 and 1000, and a centred 0 gives 1000.02, rounded to 1000, hence 0.
LONG scaleAxis(std::int16_t raw, LONG lMin, LONG lMax) {
    double span = static_cast<double>(lMax) - static_cast<double>(lMin);
    double offset = std::round((raw - rawAxisMin) * span / rawAxisSpan);
    return static_cast<LONG>(static_cast<double>(lMin) + offset);
}

bool retainJoysticks() {
    // SDL would drop readings while no SDL window has its focus; the devices follow the game's
    // own focus instead.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // SDL counts its subsystem users, so each success adds one reference and needs its own quit. A
    // failure leaves the count alone and must not be paired with a release.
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

// SDL's device indices shift when a controller comes or goes, while instance ids do not, so the
// index is searched afresh and should not be kept.
int deviceIndexOf(std::int32_t joystickId) {
    int count = SDL_NumJoysticks();
    for (int index = 0; index < count; ++index) {
        if (SDL_JoystickGetDeviceInstanceID(index) == joystickId) {
            return index;
        }
    }
    return -1;
}

int controllerCount() {
    // The update lets SDL notice controllers plugged in or removed since the last call, before
    // they are counted.
    SDL_JoystickUpdate();
    return SDL_NumJoysticks();
}

bool describeController(int index, ControllerDescription* description) {
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
    // SDL answers -1 for an index that no longer names a controller; the description is then left
    // untouched.
    if (id < 0) {
        return false;
    }
    description->id = id;
    SDL_JoystickGUID product = SDL_JoystickGetDeviceGUID(index);
    static_assert(sizeof(product.data) == sizeof(description->product), "SDL's product GUID");
    std::memcpy(description->product, product.data, sizeof(description->product));
    // The name's storage belongs to SDL, so the caller must not free it.
    description->name = SDL_JoystickNameForIndex(index);
    return true;
}

class Controller {
  public:
    explicit Controller(SDL_Joystick* joystick) : joystick(joystick) {}
    SDL_Joystick* const joystick;
};

// SDL opens by device index, so the lasting id is translated first. An absent controller and a
// refused open both come back as null.
Controller* openController(std::int32_t id) {
    int index = deviceIndexOf(id);
    SDL_Joystick* joystick = index < 0 ? nullptr : SDL_JoystickOpen(index);
    if (joystick == nullptr) {
        return nullptr;
    }
    retainJoysticks();
    return new Controller(joystick);
}

// The joystick is closed before the release, since the last release shuts the subsystem down and
// would take the handle with it.
void closeController(Controller* controller) {
    SDL_JoystickClose(controller->joystick);
    delete controller;
    releaseJoysticks();
}

void updateControllers() {
    SDL_JoystickUpdate();
}

bool controllerAttached(const Controller* controller) {
    return SDL_JoystickGetAttached(controller->joystick) == SDL_TRUE;
}

ControllerShape controllerShape(const Controller* controller) {
    // SDL reports an error as a negative number; the clamp turns it into "has none", so the counts
    // can serve as loop limits.
    return {std::max(0, SDL_JoystickNumAxes(controller->joystick)),
            std::max(0, SDL_JoystickNumButtons(controller->joystick)),
            std::max(0, SDL_JoystickNumHats(controller->joystick))};
}

std::int16_t controllerAxis(const Controller* controller, int axis) {
    return axis < SDL_JoystickNumAxes(controller->joystick)
               ? SDL_JoystickGetAxis(controller->joystick, axis)
               : 0;
}

bool controllerButton(const Controller* controller, int button) {
    return SDL_JoystickGetButton(controller->joystick, button) != 0;
}

}  // namespace dinput_backend

// Empty in the game: the real keyboard, no scripted losses.
dinput_backend::InputHooks dinput_backend::inputHooks;

const BYTE* dinput_backend::scriptedKeyboard() {
    return inputHooks.scriptedKeyboard != nullptr ? inputHooks.scriptedKeyboard() : nullptr;
}

std::uint32_t dinput_backend::lossGeneration() {
    return inputHooks.lossGeneration != nullptr ? inputHooks.lossGeneration() : 0;
}
