// Our DirectInput 8 layer: the keyboard state layout, controller enumeration and axes, the
// foreground rule and acquisition results.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "input/focused_window.h"
#include "platform/dinput/dinput.h"
#include "platform/dinput/dinput_backend.h"
#include "platform/dinput/dinput_test_hooks.h"

namespace {

// Drives the DirectInput layer through its COM-style interface while hooks play the part of the
// hardware. Each fixture test gets a focused window and an IDirectInput8A; keyboard() and
// controller() create devices on it, configured but not yet acquired, and the fixture releases
// them at the end. Tests then acquire a device, change keys, focus, axes or attachment through the
// window and the hooks, and check the state or result code that comes back. The axis scaling tests
// need no device and call the conversion functions directly.
class DirectInputLayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        void* created = nullptr;
        ASSERT_EQ(
            DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8A, &created, nullptr),
            DI_OK);
        directInput = static_cast<IDirectInput8A*>(created);
    }

    void TearDown() override {
        // Devices go first, then the interface that created them. Tests must not release a device
        // themselves, since the list holds the only reference they were given.
        for (IDirectInputDevice8A* device : devices) {
            device->Release();
        }
        directInput->Release();
    }

    // Uses EXPECT rather than ASSERT because googletest's ASSERT macros work only in functions
    // returning void. The foreground level ties the device to the fixture window's focus.
    IDirectInputDevice8A* keyboard() {
        IDirectInputDevice8A* device = nullptr;
        EXPECT_EQ(directInput->CreateDevice(GUID_SysKeyboard, &device, nullptr), DI_OK);
        devices.push_back(device);
        EXPECT_EQ(device->SetDataFormat(&c_dfDIKeyboard), DI_OK);
        EXPECT_EQ(device->SetCooperativeLevel(
                      window.window, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND | DISCL_NOWINKEY),
                  DI_OK);
        return device;
    }

    std::vector<DIDEVICEINSTANCEA> controllers() {
        std::vector<DIDEVICEINSTANCEA> found;
        // The callback is a plain function pointer, so the lambda can't capture; the vector
        // travels through the LPVOID argument instead. Each instance is copied into it, so the
        // result stays usable after enumeration ends.
        directInput->EnumDevices(
            DI8DEVCLASS_GAMECTRL,
            [](LPCDIDEVICEINSTANCEA instance, LPVOID list) -> BOOL {
                static_cast<std::vector<DIDEVICEINSTANCEA>*>(list)->push_back(*instance);
                return DIENUM_CONTINUE;
            },
            &found, DIEDFL_ATTACHEDONLY);
        return found;
    }

    IDirectInputDevice8A* controller(const DIDEVICEINSTANCEA& instance) {
        IDirectInputDevice8A* device = nullptr;
        EXPECT_EQ(directInput->CreateDevice(instance.guidInstance, &device, nullptr), DI_OK);
        devices.push_back(device);
        EXPECT_EQ(device->SetDataFormat(&c_dfDIJoystick), DI_OK);
        device->SetCooperativeLevel(window.window, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND);
        DIPROPRANGE range{};
        // DIPH_BYOFFSET names an axis by its offset in the data format, so SetDataFormat has to
        // come before this. dwSize covers the whole DIPROPRANGE although SetProperty is handed
        // only its header.
        range.diph = {sizeof(DIPROPRANGE), sizeof(DIPROPHEADER), DIJOFS_X, DIPH_BYOFFSET};
        range.lMin = -1000;
        range.lMax = 1000;
        EXPECT_EQ(device->SetProperty(DIPROP_RANGE, &range.diph), DI_OK);
        // Only the target axis changes; header sizes and the -1000 to 1000 limits are reused for
        // Y.
        range.diph.dwObj = DIJOFS_Y;
        EXPECT_EQ(device->SetProperty(DIPROP_RANGE, &range.diph), DI_OK);
        return device;
    }

    // Expects an acquired device that came from controller(), whose joystick format matches the
    // size of DIJOYSTATE. Poll comes first so that the state reflects the latest hook changes.
    DIJOYSTATE read(IDirectInputDevice8A* device) {
        DIJOYSTATE state{};
        EXPECT_EQ(device->Poll(), DI_OK);
        EXPECT_EQ(device->GetDeviceState(sizeof(state), &state), DI_OK);
        return state;
    }

    FocusedWindow window;
    IDirectInput8A* directInput = nullptr;
    std::vector<IDirectInputDevice8A*> devices;
};

TEST(DirectInputCreateTest, OnlyVersion0800OfTheAnsiInterface) {
    // Starts as a non-null value so that the check below proves a failed call clears the pointer.
    void* created = reinterpret_cast<void*>(1);
    EXPECT_EQ(DirectInput8Create(nullptr, 0x0700, IID_IDirectInput8A, &created, nullptr),
              DIERR_INVALIDPARAM);
    EXPECT_EQ(created, nullptr);
    // The version is right here, so the refusal must come from the GUID, which names a device and
    // not an interface.
    EXPECT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, GUID_SysKeyboard, &created, nullptr),
              DIERR_INVALIDPARAM);
}

TEST_F(DirectInputLayerTest, KeysTypedOnTheWindowUseDirectInputKeyCodes) {
    IDirectInputDevice8A* device = keyboard();
    ASSERT_EQ(device->Acquire(), DI_OK);
    // Codes follow key positions, not characters: Z, X, C and V sit side by side as 44 to 47. The
    // arrows are extended keys, with 128 added to the scan code, so up is 72 + 128 = 200.
    const std::vector<std::pair<UINT, int>> keys = {
        {VK_ESCAPE, 1}, {'Z', 44},      {'X', 45},       {'C', 46},      {'V', 47},
        {VK_UP, 200},   {VK_LEFT, 203}, {VK_RIGHT, 205}, {VK_DOWN, 208}, {VK_RETURN, 28},
        {'A', 30},      {'1', 2},       {VK_SPACE, 57},  {VK_F1, 59}};
    for (const auto& [virtualKey, code] : keys) {
        win32_hooks::pressKey(virtualKey);
        window.drainMessages();
        BYTE state[256];
        ASSERT_EQ(device->GetDeviceState(sizeof(state), state), DI_OK);
        // Checking all 256 entries also catches a key from the previous round that stayed down,
        // which is why each round ends with a release and a drain.
        for (int key = 0; key < 256; ++key) {
            EXPECT_EQ(state[key], key == code ? 0x80 : 0) << "key " << key << " for " << virtualKey;
        }
        win32_hooks::releaseKey(virtualKey);
        window.drainMessages();
    }
}

TEST_F(DirectInputLayerTest, StateNeedsTheFormatsSizeAndAnAcquiredDevice) {
    IDirectInputDevice8A* device = keyboard();
    BYTE state[256];
    EXPECT_EQ(device->GetDeviceState(sizeof(state), state), DIERR_NOTACQUIRED);
    ASSERT_EQ(device->Acquire(), DI_OK);
    // Tried while acquired, so the error can only be about the size: the keyboard format needs 256
    // bytes.
    EXPECT_EQ(device->GetDeviceState(128, state), DIERR_INVALIDPARAM);
    EXPECT_EQ(device->GetDeviceState(sizeof(state), state), DI_OK);
    EXPECT_EQ(device->Unacquire(), DI_OK);
    EXPECT_EQ(device->GetDeviceState(sizeof(state), state), DIERR_NOTACQUIRED);
}

TEST_F(DirectInputLayerTest, ForegroundDeviceIsLostInTheBackground) {
    IDirectInputDevice8A* device = keyboard();
    ASSERT_EQ(device->Acquire(), DI_OK);
    window.setFocus(false);
    BYTE state[256];
    EXPECT_EQ(device->GetDeviceState(sizeof(state), state), DIERR_INPUTLOST);
    // Acquiring again fails while the focus is elsewhere. Regaining focus isn't enough by itself
    // for the test either: it calls Acquire before reading again.
    EXPECT_EQ(device->Acquire(), DIERR_OTHERAPPHASPRIO);
    window.setFocus(true);
    EXPECT_EQ(device->Acquire(), DI_OK);
    EXPECT_EQ(device->GetDeviceState(sizeof(state), state), DI_OK);
}

TEST_F(DirectInputLayerTest, ControllersEnumerateInAttachOrderWithTheirButtons) {
    int first = dinput_hooks::attachController(6);
    int second = dinput_hooks::attachController(12);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    std::vector<DIDEVICEINSTANCEA> found = controllers();
    // Holds only if no other controller is attached when the test runs.
    ASSERT_EQ(found.size(), 2u);
    // A second enumeration must give the same controller the same id, since callers keep
    // guidInstance to create the device later.
    EXPECT_EQ(controllers()[1].guidInstance.data1, found[1].guidInstance.data1);

    std::vector<DWORD> buttons;
    for (const DIDEVICEINSTANCEA& instance : found) {
        IDirectInputDevice8A* device = controller(instance);
        DIDEVCAPS caps{};
        caps.dwSize = sizeof(caps);
        ASSERT_EQ(device->GetCapabilities(&caps), DI_OK);
        buttons.push_back(caps.dwButtons);
    }
    EXPECT_EQ(buttons, (std::vector<DWORD>{6, 12}));

    DIDEVCAPS wrongSize{};
    wrongSize.dwSize = 40;
    // controller() appends to devices in order, so devices[0] is the six-button one. Its
    // capabilities were just read with the proper dwSize, so only the size differs here.
    EXPECT_EQ(devices[0]->GetCapabilities(&wrongSize), DIERR_INVALIDPARAM);
}

TEST_F(DirectInputLayerTest, EnumerationStopsWhenTheCallbackSaysSo) {
    for (int i = 0; i < 3; ++i) {
        ASSERT_GE(dinput_hooks::attachController(2), 0);
    }
    int calls = 0;
    directInput->EnumDevices(
        DI8DEVCLASS_GAMECTRL,
        [](LPCDIDEVICEINSTANCEA, LPVOID count) -> BOOL {
            // Counts first, then compares: the second call returns DIENUM_STOP. With three
            // controllers attached, a layer that ignored the answer would count 3.
            return ++*static_cast<int*>(count) == 2 ? DIENUM_STOP : DIENUM_CONTINUE;
        },
        &calls, DIEDFL_ATTACHEDONLY);
    EXPECT_EQ(calls, 2);
}

TEST_F(DirectInputLayerTest, ControllerStateHasAxesInTheSetRangeAndButtonsInTheHighBit) {
    int handle = dinput_hooks::attachController(4);
    ASSERT_GE(handle, 0);
    IDirectInputDevice8A* device = controller(controllers().at(0));
    ASSERT_EQ(device->Acquire(), DI_OK);

    DIJOYSTATE centred = read(device);
    EXPECT_EQ(centred.lX, 0);
    EXPECT_EQ(centred.lY, 0);
    // All bits set is DirectInput's value for a centred hat; 0 would mean pushed up.
    EXPECT_EQ(centred.rgdwPOV[0], 0xFFFFFFFFu);

    dinput_hooks::setControllerAxis(handle, 0, -1000);
    dinput_hooks::setControllerAxis(handle, 1, 51);
    dinput_hooks::setControllerButton(handle, 3, true);
    DIJOYSTATE state = read(device);
    EXPECT_EQ(state.lX, -1000);
    EXPECT_EQ(state.lY, 51);
    EXPECT_EQ(state.rgbButtons[3], 0x80);
    EXPECT_EQ(state.rgbButtons[0], 0);
}

TEST_F(DirectInputLayerTest, UnpluggedControllerIsLostAndCannotBeAcquired) {
    int handle = dinput_hooks::attachController(4);
    IDirectInputDevice8A* device = controller(controllers().at(0));
    ASSERT_EQ(device->Acquire(), DI_OK);
    dinput_hooks::detachController(handle);
    // Losing the controller reports the same code as losing focus, but Acquire tells them apart:
    // DIERR_UNPLUGGED here, DIERR_OTHERAPPHASPRIO there.
    EXPECT_EQ(device->Poll(), DIERR_INPUTLOST);
    EXPECT_EQ(device->Acquire(), DIERR_UNPLUGGED);
    EXPECT_TRUE(controllers().empty());
}

// The 2001 game values spread over 65536 raw ones, about 32 raw steps each, so an exact inverse
// exists. Rounding that drifts by one at any value fails here.
TEST(AxisScaleTest, EveryGameValueSurvivesTheRoundTrip) {
    for (LONG value = -1000; value <= 1000; ++value) {
        std::int16_t raw = dinput_hooks::rawAxisFor(value, -1000, 1000);
        ASSERT_EQ(dinput_backend::scaleAxis(raw, -1000, 1000), value) << value;
    }
}

TEST(AxisScaleTest, EndsAndCentreOfSdlsRange) {
    // The raw range is lopsided, 32768 steps below zero and 32767 above, yet both ends must hit
    // the limits exactly and zero must stay the centre.
    EXPECT_EQ(dinput_backend::scaleAxis(-32768, -1000, 1000), -1000);
    EXPECT_EQ(dinput_backend::scaleAxis(32767, -1000, 1000), 1000);
    EXPECT_EQ(dinput_backend::scaleAxis(0, -1000, 1000), 0);
    EXPECT_EQ(dinput_backend::scaleAxis(-32768, 0, 65535), 0);
    EXPECT_EQ(dinput_backend::scaleAxis(32767, 0, 65535), 65535);
}

}  // namespace
