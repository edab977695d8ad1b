// The input manager: the keyboard and up to four game controllers in five device slots, the eight
// logical buttons bound to their controls, and the stage timer kept beside them.
#pragma once

#include <cstdint>
#include <vector>

#include "input/input_device.h"
#include "input/key_state.h"
#include "platform/dinput/dinput.h"

// Logical buttons; bit b of a mask is button b. Escape stands outside the masks.
enum class Button : uint8_t {
    Up = 0,
    Down = 1,
    Left = 2,
    Right = 3,
    Attack = 4,
    Jump = 5,
    Guard = 6,
    Pause = 7,
    Escape = 255,
};

// The mask bit of one of the eight buttons (Escape has none).
constexpr int32_t buttonMask(Button button) {
    return button == Button::Escape ? 0 : 1 << static_cast<int>(button);
}
constexpr uint8_t buttonIndex(Button button) {
    return static_cast<uint8_t>(button);
}

// device 0 is the keyboard (code: a DirectInput key code), 1 to 4 a game controller (code: 0 up,
// 1 down, 2 left, 3 right, 4 + n button n).
struct KeyBinding {
    uint8_t button = 0;
    uint8_t device = 0;
    int32_t code = 0;

    KeyBinding() = default;
    KeyBinding(uint8_t button, uint8_t device, int32_t code)
        : button(button), device(device), code(code) {}
};

class DirectInput {
  public:
    static constexpr int slotCount = 5;
    static constexpr int maxJoysticks = 4;
    static constexpr uint8_t buttonCount = 8;

    DirectInput();
    ~DirectInput();
    DirectInput(const DirectInput&) = delete;
    DirectInput& operator=(const DirectInput&) = delete;

    // Devices, slots, the Escape binding and three updates; false when DirectInput is missing.
    bool init(HINSTANCE instance, HWND window);

    // Polls every device and makes a new mask; the latest one becomes the previous one.
    void update();
    KeyState keyState() const;
    uint8_t currentMask() const;
    bool isButtonActive(uint8_t button) const;

    void bind(uint8_t button, uint8_t device, int32_t code);
    // Removes the button's first controller binding and hands out its device and code; the
    // outputs keep their values when there is none.
    void takeJoystickBinding(uint8_t button, int32_t& device, int32_t& code);
    void unbindControl(uint8_t device, int32_t code);
    void unbindButton(uint8_t button);
    void clearBindings();
    const std::vector<KeyBinding>& keyBindings() const { return bindings; }

    // The first controller (slot 1 to 4) with a button newly pressed while its stick is centred;
    // code is the button number n, not the control code 4 + n.
    bool findNewJoystickPress(uint8_t& device, int32_t& code);

    void resetStageTimer() { stageFrames = 0; }
    int32_t stageTimer() const { return stageFrames; }
    void tickStageTimer() { ++stageFrames; }

    // The device group.
    bool createDevices(HINSTANCE instance, HWND window);
    InputDevice* getDevice(uint8_t index) const;
    void acquireAll();
    void unacquireAll();
    void reacquire();
    void releaseDevices();

    // The device in a slot: never null after init.
    InputDevice* slot(uint8_t index) const { return index < slotCount ? slots[index] : nullptr; }

  private:
    friend BOOL enumJoystickCallback(LPCDIDEVICEINSTANCEA instance, LPVOID context);

    IDirectInput8A* directInput = nullptr;
    KeyboardDevice* keyboard = nullptr;
    JoystickDevice* joysticks[maxJoysticks] = {};
    InputDevice* slots[slotCount] = {};
    std::vector<KeyBinding> bindings;
    uint8_t masks[2] = {};
    uint8_t maskIndex = 0;
    int32_t stageFrames = 0;
};

// EnumDevices callback filling the joysticks of the DirectInput that createDevices is filling.
BOOL enumJoystickCallback(LPCDIDEVICEINSTANCEA instance, LPVOID context);
