// The keyboard, game controller and null devices: two readings each, the latest and the one
// before, so that a press can be told from a hold.
#include "input/input_device.h"

#include <cstring>

namespace {

// Reads the keyboard and game controllers through DirectInput and answers whether a control is
// held or newly pressed. Each real device keeps two readings and an index to the latest; poll
// flips the index and overwrites the older one, and the queries only compare what poll stored.
// They therefore give the same answer until the next poll. A failed read counts as nothing pressed
// and asks for the device again, so input resumes by itself. The null device has one shared
// instance, which never reports input.
NullInputDevice* sharedNullDevice = nullptr;

// DirectInput sets the high bit of a button's byte while it is down.
bool buttonDown(BYTE value) {
    return (value & 0x80) != 0;
}

}  // namespace

AcquirableDevice::~AcquirableDevice() {
    if (device != nullptr) {
        device->Unacquire();
        device->Release();
    }
}

void AcquirableDevice::acquire() {
    if (device != nullptr) {
        device->Acquire();
    }
}

void AcquirableDevice::unacquire() {
    if (device != nullptr) {
        device->Unacquire();
    }
}

KeyboardDevice::KeyboardDevice() {
    std::memset(state, 0, sizeof(state));
}

// Takes over the caller's reference, so the caller must not release the device after a failure
// either.
bool KeyboardDevice::init(HWND window, IDirectInputDevice8A* created) {
    if (created == nullptr) {
        return false;
    }
    if (FAILED(created->SetDataFormat(&c_dfDIKeyboard)) ||
        FAILED(created->SetCooperativeLevel(
            window, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND | DISCL_NOWINKEY))) {
        created->Release();
        return false;
    }
    // The result is not needed: with foreground access this fails while the window is in the
    // background, and poll tries again.
    created->Acquire();
    device = created;
    return true;
}

int32_t KeyboardDevice::poll() {
    current ^= 1;
    uint8_t* reading = state[current];
    if (device == nullptr || FAILED(device->GetDeviceState(stateSize, reading))) {
        // Clears what a failed read may have left, so no key stays stuck down. A key still held
        // when reading works again then counts as a new press.
        std::memset(reading, 0, stateSize);
        acquire();
    }
    return 0;
}

bool KeyboardDevice::isActive(int32_t code) const {
    // The cast keeps the index in range for negative codes too: -1 becomes 4294967295, and modulo
    // 256 that is 255.
    return state[current][static_cast<uint32_t>(code) % stateSize] != 0;
}

bool KeyboardDevice::findNewPress(int32_t& code) const {
    const uint8_t* latest = state[current];
    const uint8_t* before = state[current ^ 1];
    for (int key = 0; key < stateSize; ++key) {
        if (before[key] == 0 && latest[key] != 0) {
            code = key;
            return true;
        }
    }
    return false;
}

JoystickDevice::JoystickDevice(uint8_t buttonCount) : buttonCount(buttonCount) {
    std::memset(state, 0, sizeof(state));
}

bool JoystickDevice::init(HWND window, IDirectInputDevice8A* created) {
    if (created == nullptr) {
        return false;
    }
    // Stored before setup, so the failure path must also reset it to null, or the destructor would
    // release the device a second time.
    device = created;
    if (FAILED(device->SetDataFormat(&c_dfDIJoystick))) {
        device->Release();
        device = nullptr;
        return false;
    }
    device->SetCooperativeLevel(window, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND);

    DIPROPDWORD axisMode{};
    axisMode.diph = {sizeof(DIPROPDWORD), sizeof(DIPROPHEADER), 0, DIPH_DEVICE};
    axisMode.dwData = DIPROPAXISMODE_ABS;
    device->SetProperty(DIPROP_AXISMODE, &axisMode.diph);

    DIPROPRANGE range{};
    // DIPH_BYOFFSET addresses one axis by its place in the data format, so the format must be set
    // before this, and the range is sent once for X and once for Y.
    range.diph = {sizeof(DIPROPRANGE), sizeof(DIPROPHEADER), DIJOFS_X, DIPH_BYOFFSET};
    range.lMin = -axisRange;
    range.lMax = axisRange;
    device->SetProperty(DIPROP_RANGE, &range.diph);
    range.diph.dwObj = DIJOFS_Y;
    device->SetProperty(DIPROP_RANGE, &range.diph);

    // Comes last because DirectInput refuses to change these properties on an acquired device.
    device->Acquire();
    return true;
}

int32_t JoystickDevice::poll() {
    current ^= 1;
    DIJOYSTATE& reading = state[current];
    // Some controllers deliver fresh data only after Poll, so it precedes GetDeviceState; a
    // missing device or a failed step skips the rest.
    bool read = device != nullptr && SUCCEEDED(device->Poll()) &&
                SUCCEEDED(device->GetDeviceState(sizeof(DIJOYSTATE), &reading));
    if (!read) {
        // Zero is the middle of the -1000 to 1000 range, so a lost controller reads as centred
        // with no button down.
        std::memset(&reading, 0, sizeof(reading));
        acquire();
    }
    return 0;
}

bool JoystickDevice::isActive(int32_t code) const {
    const DIJOYSTATE& latest = state[current];
    switch (code) {
        case 0:
            // Y grows downwards, so up is negative: -51 counts as up, -50 does not.
            return latest.lY < -deadZone;
        case 1:
            return latest.lY > deadZone;
        case 2:
            return latest.lX < -deadZone;
        case 3:
            return latest.lX > deadZone;
        default:
            break;
    }
    // Negative codes come from the save file and are never active; tested before the
    // subtraction, which would overflow for codes near INT32_MIN.
    if (code < 4) {
        return false;
    }
    // Code 4 is button 0 and code 35 is button 31; code 36 is refused on every controller, as
    // usableButtons is at most 32 and rgbButtons holds no more.
    int32_t button = code - 4;
    return button < usableButtons() && latest.rgbButtons[button] != 0;
}

bool JoystickDevice::findNewPress(int32_t& code) const {
    const DIJOYSTATE& latest = state[current];
    const DIJOYSTATE& before = state[current ^ 1];
    // Both ends of the dead zone count as centred, matching the strict comparisons in isActive.
    bool centred = latest.lX >= -deadZone && latest.lX <= deadZone && latest.lY >= -deadZone &&
                   latest.lY <= deadZone;
    if (!centred) {
        return false;
    }
    for (int button = 0; button < usableButtons(); ++button) {
        if (!buttonDown(before.rgbButtons[button]) && buttonDown(latest.rgbButtons[button])) {
            // The plain button number; isActive expects 4 more for the same button.
            code = button;
            return true;
        }
    }
    return false;
}

NullInputDevice::~NullInputDevice() {
    // Forgets the shared instance when it is deleted, so the next nullInputDevice call makes a new
    // one instead of handing out a dangling pointer.
    if (sharedNullDevice == this) {
        sharedNullDevice = nullptr;
    }
}

NullInputDevice* nullInputDevice() {
    if (sharedNullDevice == nullptr) {
        sharedNullDevice = new NullInputDevice();
    }
    return sharedNullDevice;
}
