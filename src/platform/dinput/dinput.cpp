// DirectInput 8 over our input source (dinput_backend.h): the system keyboard from the window's
// keyboard state, game controllers, both delivering only while the window has the focus.
#include "platform/dinput/dinput.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "platform/common/com_object.h"
#include "platform/common/unsupported.h"
#include "platform/dinput/dinput_backend.h"
#include "platform/win32/window_backend.h"

// Callers get an input object from DirectInput8Create, list the controllers with EnumDevices, and
// turn the GUID they pick into a device with CreateDevice. Keyboard and controller share one base
// class that holds the data format, the focus rule and the acquisition, while each subclass
// supplies its presence test and its state reader. A device needs SetDataFormat, then Acquire,
// before GetDeviceState copies a snapshot into the caller's buffer. An acquisition is tied to the
// backend's loss generation, so a change of that number makes the next read fail until the caller
// acquires again.
struct DIDATAFORMAT {
    DWORD stateSize;
};

// One byte for each of 256 key codes. The object's address matters as well as its size, because
// SetDataFormat compares pointers.
const DIDATAFORMAT c_dfDIKeyboard = {256};
const DIDATAFORMAT c_dfDIJoystick = {sizeof(DIJOYSTATE)};

// Our own identifiers: the layer is the only DirectInput, so they need only be distinct.
const GUID IID_IDirectInput8A = {0x5A555200, 0x0001, 0x0001, {}};
const GUID GUID_SysKeyboard = {0x5A555200, 0x0002, 0x0001, {}};
const GUID DIPROP_AXISMODE = {0x5A555200, 0x0003, 0x0002, {}};
const GUID DIPROP_RANGE = {0x5A555200, 0x0003, 0x0004, {}};

namespace {

// Marks a guidInstance as one of our controllers; data1 holds the controller's id.
constexpr WORD controllerGuidMark = 0x4A59;
// These two values go into dwDevType, and a controller gives the same one from EnumDevices and
// from GetCapabilities.
constexpr DWORD deviceTypeKeyboard = 0x13;
constexpr DWORD deviceTypeGamepad = 0x15;
constexpr DWORD capsAttached = 0x1;
constexpr DWORD povCentred = 0xFFFFFFFFu;
// DirectInput's default axis range before the game sets its own.
constexpr LONG defaultAxisMin = 0;
constexpr LONG defaultAxisMax = 65535;

using com_object::failNow;
using com_object::sameGuid;

// Shared by the keyboard and the controllers: format, cooperative level, acquisition.
class Device : public com_object::RefCounted<IDirectInputDevice8A> {
  public:
    // When failNow returns true the call ends with its result before an argument is checked or a
    // field changes; the other entry points that use it follow the same order.
    HRESULT SetDataFormat(const DIDATAFORMAT* wanted) override {
        HRESULT result;
        if (failNow("IDirectInputDevice8A::SetDataFormat", &result)) {
            return result;
        }
        // Formats are told apart by address, not by content: a caller's own record with the same
        // stateSize is refused, and so is null.
        if (wanted != &expectedFormat()) {
            return DIERR_INVALIDPARAM;
        }
        // The format stays fixed while acquired is set. An acquisition that was lost but not yet
        // noticed by checkAcquired or Acquire still counts here, so Unacquire is the sure way to
        // clear it.
        if (acquired) {
            return DIERR_INVALIDPARAM;
        }
        format = wanted;
        return DI_OK;
    }

    HRESULT SetCooperativeLevel(HWND targetWindow, DWORD flags) override {
        HRESULT result;
        if (failNow("IDirectInputDevice8A::SetCooperativeLevel", &result)) {
            return result;
        }
        // Exactly one flag of each pair must be given. Exclusive with foreground passes; exclusive
        // together with nonexclusive gives true != true, which is false, and is refused, as is
        // leaving out both.
        bool oneAccess = ((flags & DISCL_EXCLUSIVE) != 0) != ((flags & DISCL_NONEXCLUSIVE) != 0);
        bool oneTime = ((flags & DISCL_FOREGROUND) != 0) != ((flags & DISCL_BACKGROUND) != 0);
        if (!oneAccess || !oneTime || targetWindow == nullptr) {
            return DIERR_INVALIDPARAM;
        }
        window = targetWindow;
        // Of the flags only the foreground choice is kept, so exclusive and nonexclusive devices
        // behave alike from here on.
        foreground = (flags & DISCL_FOREGROUND) != 0;
        return DI_OK;
    }

    HRESULT Acquire() override {
        HRESULT result;
        if (failNow("IDirectInputDevice8A::Acquire", &result)) {
            return result;
        }
        // GetDeviceState sizes its check by the format, so a device without one cannot be
        // acquired.
        if (format == nullptr) {
            return DIERR_INVALIDPARAM;
        }
        if (!present()) {
            acquired = false;
            return DIERR_UNPLUGGED;
        }
        // A failed attempt also drops an earlier acquisition, so the next read reports
        // DIERR_NOTACQUIRED and not DIERR_INPUTLOST.
        if (foreground && !windowHasFocus(window)) {
            acquired = false;
            return DIERR_OTHERAPPHASPRIO;
        }
        // Must be worked out before the two assignments below overwrite what it compares.
        // Acquiring twice at generation 3 gives DI_OK and then DI_NOEFFECT; if the generation has
        // moved to 4 in between, the second call is a fresh acquisition and gives DI_OK.
        bool already = acquired && acquiredGeneration == dinput_backend::lossGeneration();
        acquired = true;
        acquiredGeneration = dinput_backend::lossGeneration();
        return already ? DI_NOEFFECT : DI_OK;
    }

    HRESULT Unacquire() override {
        HRESULT result;
        if (failNow("IDirectInputDevice8A::Unacquire", &result)) {
            return result;
        }
        bool was = acquired;
        acquired = false;
        return was ? DI_OK : DI_NOEFFECT;
    }

    HRESULT GetDeviceState(DWORD size, LPVOID data) override {
        HRESULT result;
        if (failNow("IDirectInputDevice8A::GetDeviceState", &result)) {
            return result;
        }
        // readState receives no size, so this exact match is what keeps its writes inside the
        // buffer: 256 bytes for the keyboard, sizeof(DIJOYSTATE) for a controller.
        if (data == nullptr || format == nullptr || size != format->stateSize) {
            return DIERR_INVALIDPARAM;
        }
        HRESULT readable = checkAcquired();
        if (FAILED(readable)) {
            return readable;
        }
        readState(data);
        return DI_OK;
    }

    HRESULT GetCapabilities(DIDEVCAPS* caps) override {
        HRESULT result;
        if (failNow("IDirectInputDevice8A::GetCapabilities", &result)) {
            return result;
        }
        // The caller fills in dwSize beforehand. It is checked before the record is cleared and
        // then put back, so describe only sets what differs from zero.
        if (caps == nullptr || caps->dwSize != sizeof(DIDEVCAPS)) {
            return DIERR_INVALIDPARAM;
        }
        *caps = DIDEVCAPS{};
        caps->dwSize = sizeof(DIDEVCAPS);
        describe(caps);
        return DI_OK;
    }

  protected:
    ~Device() override = default;

    // Returns the shared global by reference, since SetDataFormat compares its address; a copy
    // would never match.
    virtual const DIDATAFORMAT& expectedFormat() const = 0;
    virtual bool present() const = 0;
    // Called after the size and acquisition checks have passed; it must fill the whole buffer, as
    // nothing clears it first.
    virtual void readState(LPVOID data) = 0;
    // Fills in the device's own capabilities on a cleared record.
    virtual void describe(DIDEVCAPS* caps) const = 0;

    // Not acquired, or the acquisition was lost since (focus gone, device gone): the caller
    // must acquire again.
    HRESULT checkAcquired() {
        if (!acquired) {
            return DIERR_NOTACQUIRED;
        }
        // Compares generations as well as the present state, so focus that went and came back
        // between two reads is still noticed if the backend counted it. Suppose Acquire stored 3
        // and the backend now says 4: this call clears acquired and returns DIERR_INPUTLOST, and
        // the next one returns DIERR_NOTACQUIRED. The loss is therefore reported once.
        bool lost = acquiredGeneration != dinput_backend::lossGeneration() || !present() ||
                    (foreground && !windowHasFocus(window));
        if (lost) {
            acquired = false;
            return DIERR_INPUTLOST;
        }
        return DI_OK;
    }

  private:
    // Null until SetDataFormat succeeds; points at one of the global formats and is not owned.
    const DIDATAFORMAT* format = nullptr;
    HWND window = nullptr;
    // Starts false, so focus is not tested until SetCooperativeLevel asks for foreground access.
    bool foreground = false;
    bool acquired = false;
    // The backend's loss generation at the last successful Acquire; it has meaning only while
    // acquired is true.
    std::uint32_t acquiredGeneration = 0;
};

class KeyboardInputDevice final : public Device {
  public:
    HRESULT SetProperty(REFGUID, const DIPROPHEADER*) override {
        PLATFORM_UNSUPPORTED("IDirectInputDevice8A::SetProperty on the keyboard");
    }

    // Nothing to refresh: the key state is fetched when GetDeviceState asks for it.
    HRESULT Poll() override { return DI_NOEFFECT; }

  private:
    const DIDATAFORMAT& expectedFormat() const override { return c_dfDIKeyboard; }
    bool present() const override { return true; }

    void describe(DIDEVCAPS* caps) const override {
        caps->dwFlags = capsAttached;
        caps->dwDevType = deviceTypeKeyboard;
        caps->dwButtons = 128;
    }

    void readState(LPVOID data) override {
        BYTE* keys = static_cast<BYTE*>(data);
        // A scripted keyboard, when there is one, replaces the window's keys completely; the two
        // are not merged. It must supply the full 256 bytes that are copied.
        if (const BYTE* scripted = dinput_backend::scriptedKeyboard()) {
            std::memcpy(keys, scripted, c_dfDIKeyboard.stateSize);
            return;
        }
        dinput_backend::readWindowKeyboard(keys);
    }
};

class ControllerInputDevice final : public Device {
  public:
    // Takes over the opened controller, which the destructor closes; two devices must not be given
    // the same open handle.
    explicit ControllerInputDevice(dinput_backend::Controller* controller)
        : controller(controller) {}

    HRESULT SetProperty(REFGUID property, const DIPROPHEADER* header) override {
        HRESULT result;
        if (failNow("IDirectInputDevice8A::SetProperty", &result)) {
            return result;
        }
        // The common header is checked before the property is looked at, because the casts below
        // rely on it to tell which larger record follows.
        if (header == nullptr || header->dwHeaderSize != sizeof(DIPROPHEADER)) {
            return DIERR_INVALIDPARAM;
        }
        if (sameGuid(property, DIPROP_AXISMODE)) {
            if (header->dwSize != sizeof(DIPROPDWORD) || header->dwHow != DIPH_DEVICE) {
                return DIERR_INVALIDPARAM;
            }
            const auto* mode = reinterpret_cast<const DIPROPDWORD*>(header);
            // Absolute mode is accepted without being stored, since readState delivers positions
            // and has no other mode.
            if (mode->dwData != DIPROPAXISMODE_ABS) {
                PLATFORM_UNSUPPORTED("relative controller axes");
            }
            return DI_OK;
        }
        if (sameGuid(property, DIPROP_RANGE)) {
            const auto* range = reinterpret_cast<const DIPROPRANGE*>(header);
            // The size test comes first so that lMin and lMax are read only from a record large
            // enough to hold them. An empty range such as 5 to 5 is refused, as is a reversed one.
            if (header->dwSize != sizeof(DIPROPRANGE) || range->lMin >= range->lMax) {
                return DIERR_INVALIDPARAM;
            }
            // A device-wide range sets both axes, while the offset form below sets X or Y alone.
            // With -1000 to 1000 for the device and then 0 to 100 at DIJOFS_Y, X keeps -1000 to
            // 1000. The new range applies from the next readState.
            if (header->dwHow == DIPH_DEVICE) {
                axisRanges[0] = axisRanges[1] = {range->lMin, range->lMax};
                return DI_OK;
            }
            if (header->dwHow == DIPH_BYOFFSET && header->dwObj == DIJOFS_X) {
                axisRanges[0] = {range->lMin, range->lMax};
                return DI_OK;
            }
            if (header->dwHow == DIPH_BYOFFSET && header->dwObj == DIJOFS_Y) {
                axisRanges[1] = {range->lMin, range->lMax};
                return DI_OK;
            }
            return DIERR_INVALIDPARAM;
        }
        PLATFORM_UNSUPPORTED("IDirectInputDevice8A::SetProperty of this property");
    }

    HRESULT Poll() override {
        HRESULT result;
        if (failNow("IDirectInputDevice8A::Poll", &result)) {
            return result;
        }
        HRESULT readable = checkAcquired();
        if (FAILED(readable)) {
            return readable;
        }
        // readState only asks the backend for the values it holds, so the refresh happens here,
        // and only for a device that is still acquired.
        dinput_backend::updateControllers();
        return DI_OK;
    }

  private:
    struct AxisRange {
        LONG lMin;
        LONG lMax;
    };

    ~ControllerInputDevice() override { dinput_backend::closeController(controller); }

    const DIDATAFORMAT& expectedFormat() const override { return c_dfDIJoystick; }
    bool present() const override { return dinput_backend::controllerAttached(controller); }

    void describe(DIDEVCAPS* caps) const override {
        caps->dwFlags = present() ? capsAttached : 0;
        caps->dwDevType = deviceTypeGamepad;
        const dinput_backend::ControllerShape shape = dinput_backend::controllerShape(controller);
        caps->dwAxes = static_cast<DWORD>(shape.axes);
        caps->dwButtons = static_cast<DWORD>(shape.buttons);
        caps->dwPOVs = static_cast<DWORD>(shape.hats);
    }

    void readState(LPVOID data) override {
        DIJOYSTATE state{};
        // Pairs backend axis 0 with lX and axis 1 with lY, the same order as axisRanges. The other
        // axis fields of the record stay zero.
        LONG* axisFields[2] = {&state.lX, &state.lY};
        for (int axis = 0; axis < 2; ++axis) {
            std::int16_t raw = dinput_backend::controllerAxis(controller, axis);
            *axisFields[axis] =
                dinput_backend::scaleAxis(raw, axisRanges[axis].lMin, axisRanges[axis].lMax);
        }
        // Zero would mean a hat pushed forwards, so the cleared record is not enough to say that
        // nothing is pressed.
        std::fill(std::begin(state.rgdwPOV), std::end(state.rgdwPOV), povCentred);
        // The state record has room for 32 buttons: a controller with 40 delivers its first 32,
        // and one with 10 leaves the remaining entries zero, which reads as released.
        int buttons = std::min(dinput_backend::controllerShape(controller).buttons, 32);
        for (int button = 0; button < buttons; ++button) {
            state.rgbButtons[button] =
                dinput_backend::controllerButton(controller, button) ? 0x80 : 0;
        }
        std::memcpy(data, &state, sizeof(state));
    }

    dinput_backend::Controller* controller;
    AxisRange axisRanges[2] = {{defaultAxisMin, defaultAxisMax}, {defaultAxisMin, defaultAxisMax}};
};

class DirectInputObject final : public com_object::RefCounted<IDirectInput8A> {
  public:
    // Failure is remembered and not reported: the keyboard still works, EnumDevices finds nothing
    // and controller GUIDs are refused.
    DirectInputObject() { joysticksReady = dinput_backend::retainJoysticks(); }

    HRESULT CreateDevice(REFGUID device, LPDIRECTINPUTDEVICE8A* out, void* outer) override {
        HRESULT result;
        if (failNow("IDirectInput8A::CreateDevice", &result)) {
            return result;
        }
        if (out == nullptr) {
            return E_POINTER;
        }
        *out = nullptr;
        if (outer != nullptr) {
            PLATFORM_UNSUPPORTED("IDirectInput8A::CreateDevice with aggregation");
        }
        if (sameGuid(device, GUID_SysKeyboard)) {
            *out = new KeyboardInputDevice();
            return DI_OK;
        }
        // The mark is tested before data1 is used, so a GUID that did not come from describe is
        // not mistaken for a controller id.
        if (!joysticksReady || device.data2 != controllerGuidMark) {
            return DIERR_DEVICENOTREG;
        }
        dinput_backend::Controller* controller =
            dinput_backend::openController(static_cast<std::int32_t>(device.data1));
        // The controller may have gone since it was listed; the caller then gets the same error as
        // for an unknown GUID, and *out stays null.
        if (controller == nullptr) {
            return DIERR_DEVICENOTREG;
        }
        *out = new ControllerInputDevice(controller);
        return DI_OK;
    }

    HRESULT EnumDevices(DWORD deviceClass, LPDIENUMDEVICESCALLBACKA callback, LPVOID ref,
                        DWORD) override {
        HRESULT result;
        if (failNow("IDirectInput8A::EnumDevices", &result)) {
            return result;
        }
        if (callback == nullptr) {
            return DIERR_INVALIDPARAM;
        }
        if (deviceClass != DI8DEVCLASS_GAMECTRL) {
            PLATFORM_UNSUPPORTED("IDirectInput8A::EnumDevices of other device classes");
        }
        // Having no joystick support counts as an empty list, not as an error, so the callback is
        // simply not called.
        if (!joysticksReady) {
            return DI_OK;
        }
        int count = dinput_backend::controllerCount();
        for (int index = 0; index < count; ++index) {
            // The record lives for one round of the loop, so a callback that wants the GUID later
            // must copy it.
            DIDEVICEINSTANCEA instance{};
            // An entry that cannot be described is left out and the listing goes on with the next
            // index.
            if (!describe(index, &instance)) {
                continue;
            }
            if (callback(&instance, ref) == DIENUM_STOP) {
                break;
            }
        }
        return DI_OK;
    }

  private:
    ~DirectInputObject() override {
        // Released only if the constructor's retain succeeded, which keeps the two calls paired.
        if (joysticksReady) {
            dinput_backend::releaseJoysticks();
        }
    }

    static bool describe(int index, DIDEVICEINSTANCEA* instance) {
        dinput_backend::ControllerDescription controller;
        if (!dinput_backend::describeController(index, &controller)) {
            return false;
        }
        instance->dwSize = sizeof(DIDEVICEINSTANCEA);
        // The id makes a round trip through the GUID: id 3 is stored as data1 = 3, and
        // CreateDevice casts it back to a signed 32-bit number to open the controller.
        instance->guidInstance.data1 = static_cast<DWORD>(controller.id);
        instance->guidInstance.data2 = controllerGuidMark;
        static_assert(sizeof(controller.product) == sizeof(GUID), "a GUID holds the product");
        std::memcpy(&instance->guidProduct, controller.product, sizeof(GUID));
        instance->dwDevType = deviceTypeGamepad;
        const char* name = controller.name;
        if (name != nullptr) {
            // Cuts the name to one byte less than the field; the record was zeroed by EnumDevices,
            // so the byte after the copy ends the string. A null name leaves both fields empty.
            std::size_t length = std::min(std::strlen(name), sizeof(instance->tszInstanceName) - 1);
            std::memcpy(instance->tszInstanceName, name, length);
            std::memcpy(instance->tszProductName, name, length);
        }
        return true;
    }

    bool joysticksReady = false;
};

}  // namespace

HRESULT DirectInput8Create(HINSTANCE, DWORD version, REFIID interfaceId, LPVOID* out, void* outer) {
    HRESULT result;
    if (failNow("DirectInput8Create", &result)) {
        // This path runs before the null check on out, so it needs its own test before clearing
        // the pointer.
        if (out != nullptr) {
            *out = nullptr;
        }
        return result;
    }
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = nullptr;
    if (outer != nullptr) {
        PLATFORM_UNSUPPORTED("DirectInput8Create with aggregation");
    }
    // Both the version and the interface must match exactly; a caller asking for another interface
    // gets DIERR_INVALIDPARAM and a null *out.
    if (version != DIRECTINPUT_VERSION || !sameGuid(interfaceId, IID_IDirectInput8A)) {
        return DIERR_INVALIDPARAM;
    }
    *out = static_cast<IDirectInput8A*>(new DirectInputObject());
    return DI_OK;
}
