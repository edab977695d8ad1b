// The device group of DirectInput: the DirectInput 8 object, the keyboard and the first four
// attached game controllers, with their acquisition and release.
#include "accessors/accessors.h"
#include "input/direct_input.h"
#include "platform/system/sjis.h"

namespace {

// Reached by the enumeration callback while createDevices runs. The count starts again for each
// DirectInput, so that every one of them gets the first four controllers.
DirectInput* enumeratingInput = nullptr;
HWND enumeratingWindow = nullptr;
int joysticksMade = 0;

}  // namespace

// Returns false only when DirectInput itself cannot be created. A keyboard or controller that
// fails to open still gives true, so a true result does not promise that any device exists.
bool DirectInput::createDevices(HINSTANCE instance, HWND window) {
    void* created = nullptr;
    if (FAILED(DirectInput8Create(instance, DIRECTINPUT_VERSION, IID_IDirectInput8A, &created,
                                  nullptr))) {
        showWarning(utf8ToSjis("初期化に失敗しました").c_str(), "DirectInput");
        directInput = nullptr;
        return false;
    }
    directInput = static_cast<IDirectInput8A*>(created);

    IDirectInputDevice8A* keyboardDevice = nullptr;
    if (SUCCEEDED(directInput->CreateDevice(GUID_SysKeyboard, &keyboardDevice, nullptr))) {
        keyboard = new KeyboardDevice();
        keyboard->init(window, keyboardDevice);
    }

    // EnumDevices calls the callback before it returns, and its context argument is null here, so
    // the callback finds its object, window and count in these variables. They must be set before
    // the call.
    enumeratingInput = this;
    enumeratingWindow = window;
    joysticksMade = 0;
    directInput->EnumDevices(DI8DEVCLASS_GAMECTRL, enumJoystickCallback, nullptr,
                             DIEDFL_ATTACHEDONLY);
    enumeratingInput = nullptr;
    return true;
}

// A controller whose device or capabilities cannot be had is skipped without using up a slot: if
// the second of three fails there, the third lands in joysticks[1].
BOOL enumJoystickCallback(LPCDIDEVICEINSTANCEA instance, LPVOID) {
    DirectInput* input = enumeratingInput;
    if (input == nullptr || instance == nullptr || joysticksMade >= DirectInput::maxJoysticks) {
        return DIENUM_STOP;
    }
    IDirectInputDevice8A* device = nullptr;
    if (FAILED(input->directInput->CreateDevice(instance->guidInstance, &device, nullptr))) {
        return DIENUM_CONTINUE;
    }
    DIDEVCAPS caps{};
    // DirectInput requires the size to be filled in beforehand and rejects the structure
    // otherwise.
    caps.dwSize = sizeof(DIDEVCAPS);
    if (FAILED(device->GetCapabilities(&caps))) {
        // No JoystickDevice holds the device yet, so its reference has to be given back here.
        device->Release();
        return DIENUM_CONTINUE;
    }
    JoystickDevice*& slot = input->joysticks[joysticksMade];
    slot = new JoystickDevice(static_cast<uint8_t>(caps.dwButtons & 0xFF));
    if (!slot->init(enumeratingWindow, device)) {
        return DIENUM_STOP;
    }
    ++joysticksMade;
    return joysticksMade >= DirectInput::maxJoysticks ? DIENUM_STOP : DIENUM_CONTINUE;
}

// Index 0 is the keyboard and 1 to maxJoysticks are the controllers, so index 1 reads
// joysticks[0]. Higher indices give null.
InputDevice* DirectInput::getDevice(uint8_t index) const {
    if (index == 0) {
        return keyboard;
    }
    if (index <= maxJoysticks) {
        return joysticks[index - 1];
    }
    return nullptr;
}

void DirectInput::acquireAll() {
    if (keyboard != nullptr) {
        keyboard->acquire();
    }
    for (JoystickDevice* joystick : joysticks) {
        if (joystick != nullptr) {
            joystick->acquire();
        }
    }
}

void DirectInput::unacquireAll() {
    if (keyboard != nullptr) {
        keyboard->unacquire();
    }
    for (JoystickDevice* joystick : joysticks) {
        if (joystick != nullptr) {
            joystick->unacquire();
        }
    }
}

void DirectInput::reacquire() {
    acquireAll();
}

// The devices go before the DirectInput object that made them. Each pointer is nulled, so a second
// call does nothing and acquireAll finds no devices.
void DirectInput::releaseDevices() {
    delete keyboard;
    keyboard = nullptr;
    for (JoystickDevice*& joystick : joysticks) {
        delete joystick;
        joystick = nullptr;
    }
    if (directInput != nullptr) {
        directInput->Release();
        directInput = nullptr;
    }
}
