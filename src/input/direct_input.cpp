// Logical buttons: the binding list, the two latest button masks and the stage timer.
#include "input/direct_input.h"

#include <algorithm>

namespace {

// Turns the state of five device slots into one bit mask per update, using a list that binds
// buttons to device controls. update polls the devices, then asks isButtonActive for each of the
// eight buttons and stores the result in one of two masks, which take turns as latest and
// previous. The binding methods edit the same list, so a change shows in the mask from the next
// update on. init has to run first, since it fills the slots.
constexpr std::size_t reservedBindings = 100;
constexpr uint8_t keyboardSlot = 0;
constexpr int32_t escapeKey = DIK_ESCAPE;

}  // namespace

DirectInput::DirectInput() {
    // This is room set aside, not a limit; the list grows past 100 if needed.
    bindings.reserve(reservedBindings);
}

DirectInput::~DirectInput() {
    std::fill(std::begin(slots), std::end(slots), nullptr);
    delete nullInputDevice();
    bindings.clear();
    bindings.shrink_to_fit();
    releaseDevices();
}

bool DirectInput::init(HINSTANCE instance, HWND window) {
    if (!createDevices(instance, window)) {
        return false;
    }
    for (uint8_t index = 0; index < slotCount; ++index) {
        InputDevice* device = getDevice(index);
        // A slot without a device gets the null input device.
        slots[index] = device != nullptr ? device : nullInputDevice();
    }
    // Escape has index 255 and so never enters the mask; it is read by calling isButtonActive
    // directly.
    bind(buttonIndex(Button::Escape), keyboardSlot, escapeKey);
    masks[0] = masks[1] = 0;
    maskIndex = 0;
    // Both masks are overwritten with real readings, so a button already bound and held down
    // throughout is set in both.
    for (int reading = 0; reading < 3; ++reading) {
        update();
    }
    return true;
}

void DirectInput::update() {
    for (InputDevice* device : slots) {
        if (device != nullptr) {
            device->poll();
        }
    }
    // The other entry is overwritten, which leaves the mask of the last update as the previous
    // one.
    maskIndex = maskIndex == 0 ? 1 : 0;
    uint8_t mask = 0;
    for (uint8_t button = 0; button < buttonCount; ++button) {
        if (isButtonActive(button)) {
            // Up (bit 0) and Attack (bit 4) together give 1 + 16 = 17.
            mask |= static_cast<uint8_t>(1u << button);
        }
    }
    masks[maskIndex] = mask;
}

KeyState DirectInput::keyState() const {
    return KeyState(masks[maskIndex], masks[maskIndex ^ 1]);
}

uint8_t DirectInput::currentMask() const {
    return masks[maskIndex];
}

// One active control is enough, so a button can have a key and a controller binding side by side.
bool DirectInput::isButtonActive(uint8_t button) const {
    for (const KeyBinding& binding : bindings) {
        if (binding.button != button || binding.device >= slotCount) {
            continue;
        }
        InputDevice* device = slots[binding.device];
        if (device != nullptr && device->isActive(binding.code)) {
            return true;
        }
    }
    return false;
}

void DirectInput::bind(uint8_t button, uint8_t device, int32_t code) {
    if (device >= slotCount) {
        return;
    }
    // Bindings are added without looking for duplicates; replacing one means unbinding it first.
    bindings.emplace_back(button, device, code);
}

void DirectInput::takeJoystickBinding(uint8_t button, int32_t& device, int32_t& code) {
    auto found = std::find_if(bindings.begin(), bindings.end(), [button](const KeyBinding& b) {
        return b.button == button && b.device != keyboardSlot;
    });
    if (found == bindings.end()) {
        return;
    }
    device = found->device;
    code = found->code;
    // The values are copied out before this, as erasing invalidates the iterator. Repeated calls
    // hand out the button's controller bindings in list order.
    bindings.erase(found);
}

// Frees the control from whatever buttons use it, Escape included.
void DirectInput::unbindControl(uint8_t device, int32_t code) {
    bindings.erase(std::remove_if(bindings.begin(), bindings.end(),
                                  [device, code](const KeyBinding& b) {
                                      return b.device == device && b.code == code;
                                  }),
                   bindings.end());
}

void DirectInput::unbindButton(uint8_t button) {
    bindings.erase(std::remove_if(bindings.begin(), bindings.end(),
                                  [button](const KeyBinding& b) { return b.button == button; }),
                   bindings.end());
}

// The Escape binding made by init goes too and has to be bound again.
void DirectInput::clearBindings() {
    bindings.clear();
    bindings.shrink_to_fit();
}

bool DirectInput::findNewJoystickPress(uint8_t& device, int32_t& code) {
    // Starts at 1 to pass over the keyboard; if two controllers have a new press, the lower slot
    // wins.
    for (uint8_t index = 1; index < slotCount; ++index) {
        InputDevice* joystick = slots[index];
        if (joystick != nullptr && joystick->findNewPress(code)) {
            device = index;
            return true;
        }
    }
    return false;
}
