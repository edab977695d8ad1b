// The input devices behind the device slots: the keyboard, a game controller, and the shared null
// device that stands in a slot where nothing is attached.
#pragma once

#include <cstdint>

#include "platform/dinput/dinput.h"

class InputDevice {
  public:
    virtual ~InputDevice() = default;
    virtual bool isAvailable() const = 0;
    // Reads the device; always 0.
    virtual int32_t poll() = 0;
    virtual bool isActive(int32_t code) const = 0;
    virtual bool findNewPress(int32_t& code) const = 0;
};

// A device read through DirectInput: owns the created device, which it unacquires and releases
// at the end.
class AcquirableDevice : public InputDevice {
  public:
    AcquirableDevice() = default;
    ~AcquirableDevice() override;
    AcquirableDevice(const AcquirableDevice&) = delete;
    AcquirableDevice& operator=(const AcquirableDevice&) = delete;

    void acquire();
    void unacquire();
    bool isAvailable() const override { return device != nullptr; }

  protected:
    IDirectInputDevice8A* device = nullptr;
};

class KeyboardDevice : public AcquirableDevice {
  public:
    static constexpr int stateSize = 256;

    KeyboardDevice();

    // Takes the created device; on failure releases it and keeps none.
    bool init(HWND window, IDirectInputDevice8A* device);
    int32_t poll() override;
    // The key's byte (code modulo 256) in the latest reading is non-zero.
    bool isActive(int32_t code) const override;
    // The lowest key code that went down between the two latest readings.
    bool findNewPress(int32_t& code) const override;

  private:
    uint8_t state[2][stateSize];
    uint8_t current = 0;
};

class JoystickDevice : public AcquirableDevice {
  public:
    // The stick counts as pushed beyond this many units of the -1000..1000 range.
    static constexpr int32_t deadZone = 50;
    static constexpr int32_t axisRange = 1000;
    static constexpr int maxButtons = 32;

    explicit JoystickDevice(uint8_t buttonCount);

    // Takes the created device; on failure releases it and keeps none.
    bool init(HWND window, IDirectInputDevice8A* device);
    int32_t poll() override;
    // 0 up, 1 down, 2 left, 3 right, 4 + n button n.
    bool isActive(int32_t code) const override;
    // A button that went down with the stick centred; code is the button number.
    bool findNewPress(int32_t& code) const override;

  private:
    int usableButtons() const { return buttonCount > maxButtons ? maxButtons : buttonCount; }

    DIJOYSTATE state[2];
    uint8_t current = 0;
    uint8_t buttonCount = 0;
};

class NullInputDevice : public InputDevice {
  public:
    NullInputDevice() = default;
    ~NullInputDevice() override;
    bool isAvailable() const override { return true; }
    int32_t poll() override { return 0; }
    bool isActive(int32_t) const override { return false; }
    bool findNewPress(int32_t&) const override { return false; }
};

// The shared null device, made on the first call; DirectInput's destructor deletes it.
NullInputDevice* nullInputDevice();
