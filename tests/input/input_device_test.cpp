// The keyboard, controller and null devices behind DirectInput's slots, driven by scripted keys
// and virtual controllers.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "input/direct_input.h"
#include "input/focused_window.h"
#include "platform/win32/win32_test_hooks.h"

namespace {

// Scripts keys, buttons and stick positions through the hooks, lets input.update() read them, and
// then asks a slot what is active or newly pressed. Slot 0 is the keyboard and slots 1 to 4 are
// controllers, with the shared null device standing in where a slot has none. The hooks change
// only the virtual devices, so a test has to call update before a slot can show the change. The
// later tests lose, mute, unplug or fail the devices and check how many updates pass before real
// state is read again.
constexpr int32_t controlUp = 0;
constexpr int32_t controlDown = 1;
constexpr int32_t controlLeft = 2;
constexpr int32_t controlRight = 3;
// Button n has control code 4 + n, so button 2 is code 6. findNewPress gives the bare button
// number instead.
constexpr int32_t firstButtonControl = 4;

// The window is declared before input, so input is destroyed first, while the window it was
// started on still exists.
class InputDeviceTest : public ::testing::Test {
  protected:
    // Attaches `count` controllers with 4 buttons each, then starts DirectInput.
    void start(int controllers, int buttons = 4) {
        // Controllers are attached before init, which is when the slots are filled. Each handle's
        // index in the vector is its attach order.
        for (int i = 0; i < controllers; ++i) {
            handles.push_back(dinput_hooks::attachController(buttons));
            // The ASSERT macros return from the function they stand in, so start has to return
            // void, and a failure here ends start, not the calling test.
            ASSERT_GE(handles.back(), 0);
        }
        ASSERT_TRUE(input.init(nullptr, window.window));
    }

    // Dereferences without a check, because an empty slot yields the null device. getDevice
    // returns nullptr for the same slot.
    InputDevice& slot(uint8_t index) { return *input.slot(index); }

    FocusedWindow window;
    std::vector<int> handles;
    DirectInput input;
};

TEST_F(InputDeviceTest, WithoutControllersEveryJoystickSlotIsTheSharedNullDevice) {
    start(0);
    for (uint8_t index = 1; index <= 4; ++index) {
        EXPECT_EQ(input.slot(index), nullInputDevice());
        EXPECT_EQ(input.getDevice(index), nullptr);
        // The range runs past both ends: -1 is below the directions, 4 to 35 would be buttons 0 to
        // 31, and 36 to 39 lie beyond them.
        for (int32_t code = -1; code < 40; ++code) {
            EXPECT_FALSE(slot(index).isActive(code));
        }
        // An arbitrary start value, so that a write to the output by a failed findNewPress would
        // show.
        int32_t code = -7;
        EXPECT_FALSE(slot(index).findNewPress(code));
        EXPECT_EQ(code, -7);
    }
    EXPECT_NE(input.slot(0), nullInputDevice());
}

TEST_F(InputDeviceTest, FiveControllersGiveFourSlotsInAttachOrder) {
    start(5);
    for (uint8_t index = 1; index <= 4; ++index) {
        ASSERT_NE(input.getDevice(index), nullptr);
        EXPECT_EQ(input.slot(index), input.getDevice(index));
    }
    EXPECT_EQ(input.getDevice(5), nullptr);

    // The fifth controller is not read by any slot; the fourth is slot 4.
    dinput_hooks::setControllerButton(handles[4], 0, true);
    input.update();
    for (uint8_t index = 1; index <= 4; ++index) {
        EXPECT_FALSE(slot(index).isActive(firstButtonControl));
    }
    // The fifth controller's button is still down here. Slot 3 is checked as well, so a reading
    // shifted by one slot would be noticed.
    dinput_hooks::setControllerButton(handles[3], 0, true);
    input.update();
    EXPECT_TRUE(slot(4).isActive(firstButtonControl));
    EXPECT_FALSE(slot(3).isActive(firstButtonControl));
}

// One stick position and the direction it should or should not trigger. Negative X is left and
// negative Y is up.
struct AxisCase {
    int axis;  // 0 X, 1 Y
    LONG value;
    int32_t control;
    bool active;
};

class StickThresholdTest : public InputDeviceTest,
                           public ::testing::WithParamInterface<AxisCase> {};

TEST_P(StickThresholdTest, StickCountsBeyondFifty) {
    const AxisCase& c = GetParam();
    start(1);
    dinput_hooks::setControllerAxis(handles[0], c.axis, c.value);
    input.update();
    EXPECT_EQ(slot(1).isActive(c.control), c.active);
    // The opposite direction of the same axis is never active at the same time.
    int32_t opposite = c.control ^ 1;
    // The direction codes pair up as 0/1 and 2/3, so flipping the lowest bit gives the opposite
    // one: right is 3, and 3 ^ 1 = 2 is left.
    EXPECT_FALSE(slot(1).isActive(opposite) && slot(1).isActive(c.control));
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, StickThresholdTest,
    ::testing::Values(AxisCase{0, 51, controlRight, true}, AxisCase{0, 50, controlRight, false},
                      AxisCase{0, -51, controlLeft, true}, AxisCase{0, -50, controlLeft, false},
                      AxisCase{0, 1000, controlRight, true}, AxisCase{0, -1000, controlLeft, true},
                      AxisCase{1, -51, controlUp, true}, AxisCase{1, -50, controlUp, false},
                      AxisCase{1, 51, controlDown, true}, AxisCase{1, 50, controlDown, false}));

// With 3 buttons the last valid code is 4 + 2 = 6, and code 7 is the first one outside.
TEST_F(InputDeviceTest, ButtonsOutsideTheCountAndNegativeCodesAreNeverActive) {
    start(1, 3);
    for (int button = 0; button < 3; ++button) {
        dinput_hooks::setControllerButton(handles[0], button, true);
    }
    input.update();
    EXPECT_TRUE(slot(1).isActive(firstButtonControl + 2));
    EXPECT_FALSE(slot(1).isActive(firstButtonControl + 3));
    // Codes read from a save file may be anything; those near INT32_MIN must not overflow.
    for (int32_t code : {-1, -4, INT32_MIN, INT32_MIN + 3, INT32_MIN + 4}) {
        // Taking the 4 direction codes off INT32_MIN + 3 would leave the 32-bit range, while
        // INT32_MIN + 4 just fits, so the list covers both sides of that edge.
        EXPECT_FALSE(slot(1).isActive(code)) << code;
    }
}

// The controller really has 40 buttons, so button 35 is refused because of the limit of 32 and not
// because of the count.
TEST_F(InputDeviceTest, ButtonsBeyondTheThirtySecondAreNotRead) {
    start(1, 40);
    dinput_hooks::setControllerButton(handles[0], 31, true);
    dinput_hooks::setControllerButton(handles[0], 35, true);
    input.update();
    EXPECT_TRUE(slot(1).isActive(firstButtonControl + 31));
    EXPECT_FALSE(slot(1).isActive(firstButtonControl + 35));
}

// A new press is a button that is down in this update and was up in the one before, with both axes
// within 50 of the centre.
TEST_F(InputDeviceTest, NewPressIsReportedOnlyWithTheStickCentred) {
    start(1);
    dinput_hooks::setControllerAxis(handles[0], 0, 51);
    input.update();
    dinput_hooks::setControllerButton(handles[0], 2, true);
    input.update();
    int32_t code = -1;
    EXPECT_FALSE(slot(1).findNewPress(code));

    // Centring the stick while the button stays down is no new press either.
    dinput_hooks::setControllerAxis(handles[0], 0, 0);
    input.update();
    EXPECT_FALSE(slot(1).findNewPress(code));

    // One update has to see the button up before the same button can count as new again.
    dinput_hooks::setControllerButton(handles[0], 2, false);
    input.update();
    // -50 still counts as centred, since a direction starts at 51.
    dinput_hooks::setControllerAxis(handles[0], 1, -50);
    dinput_hooks::setControllerButton(handles[0], 2, true);
    input.update();
    ASSERT_TRUE(slot(1).findNewPress(code));
    EXPECT_EQ(code, 2);  // the button number, not the control code
    // Nothing changes before this update, so the button is now merely held and the report ends.
    input.update();
    EXPECT_FALSE(slot(1).findNewPress(code));
}

TEST_F(InputDeviceTest, KeyboardCodesAreTakenModulo256) {
    start(0);
    dinput_hooks::setKey(DIK_ESCAPE, true);
    input.update();
    EXPECT_TRUE(slot(0).isActive(DIK_ESCAPE));
    // 257 modulo 256 is 1, the code of DIK_ESCAPE.
    EXPECT_TRUE(slot(0).isActive(257));
    EXPECT_FALSE(slot(0).isActive(DIK_Z));
}

// C is already down in the first update, so it is held and not new. Of the two keys that follow,
// DIK_X (45) is below DIK_DOWN (208) and wins, whatever order they were set in.
TEST_F(InputDeviceTest, KeyboardNewPressIsTheLowestKeyThatWentDown) {
    start(0);
    dinput_hooks::setKey(DIK_C, true);
    input.update();
    dinput_hooks::setKey(DIK_X, true);
    dinput_hooks::setKey(DIK_DOWN, true);
    input.update();
    int32_t code = 0;
    ASSERT_TRUE(slot(0).findNewPress(code));
    EXPECT_EQ(code, DIK_X);
    input.update();
    EXPECT_FALSE(slot(0).findNewPress(code));
}

// Presses are given as virtual-key codes and read back as DIK codes. The messages are drained
// before the update that reads the keyboard.
TEST_F(InputDeviceTest, KeysTypedOnTheWindowReachTheKeyboardState) {
    start(0);
    win32_hooks::pressKey('Z');
    win32_hooks::pressKey(VK_LEFT);
    window.drainMessages();
    input.update();
    EXPECT_TRUE(slot(0).isActive(DIK_Z));
    EXPECT_TRUE(slot(0).isActive(DIK_LEFT));
    EXPECT_FALSE(slot(0).isActive(DIK_RIGHT));
}

TEST_F(InputDeviceTest, LostDeviceReadsNothingOnceThenTheRealStateAgain) {
    start(1);
    dinput_hooks::setKey(DIK_Z, true);
    dinput_hooks::setControllerButton(handles[0], 0, true);
    input.update();
    ASSERT_TRUE(slot(0).isActive(DIK_Z));
    ASSERT_TRUE(slot(1).isActive(firstButtonControl));

    dinput_hooks::loseAllDevices();
    // The update that finds the device lost reads as if nothing were held, although the scripted
    // key and button are still down.
    input.update();
    EXPECT_FALSE(slot(0).isActive(DIK_Z));
    EXPECT_FALSE(slot(1).isActive(firstButtonControl));

    // The devices were acquired again during the previous update, so this one reads the unchanged
    // script.
    input.update();
    EXPECT_TRUE(slot(0).isActive(DIK_Z));
    EXPECT_TRUE(slot(1).isActive(firstButtonControl));
}

TEST_F(InputDeviceTest, DeviceKeepsReadingNothingWhileItCannotBeAcquired) {
    start(1);
    dinput_hooks::setControllerButton(handles[0], 0, true);
    // Given without a count, the failure lasts until clearFailures, so all three polls below meet
    // it.
    platform_hooks::failCall("IDirectInputDevice8A::Acquire", DIERR_OTHERAPPHASPRIO);
    dinput_hooks::loseAllDevices();
    for (int poll = 0; poll < 3; ++poll) {
        input.update();
        EXPECT_FALSE(slot(1).isActive(firstButtonControl));
    }
    platform_hooks::clearFailures();
    input.update();  // reads nothing, then acquires
    EXPECT_FALSE(slot(1).isActive(firstButtonControl));
    input.update();
    EXPECT_TRUE(slot(1).isActive(firstButtonControl));
}

TEST_F(InputDeviceTest, InTheBackgroundDevicesDeliverNothingUntilReacquired) {
    start(1);
    dinput_hooks::setKey(DIK_V, true);
    dinput_hooks::setControllerAxis(handles[0], 0, -1000);
    window.setFocus(false);
    input.update();
    // One empty read could also come from a passing loss. The second shows that the devices stay
    // silent while the window has no focus.
    input.update();
    EXPECT_FALSE(slot(0).isActive(DIK_V));
    EXPECT_FALSE(slot(1).isActive(controlLeft));

    window.setFocus(true);
    // Reacquiring before the update spares the empty read that a lost device otherwise costs, so a
    // single update is enough here.
    input.reacquire();
    input.update();
    EXPECT_TRUE(slot(0).isActive(DIK_V));
    EXPECT_TRUE(slot(1).isActive(controlLeft));
}

TEST_F(InputDeviceTest, UnpluggedControllerReadsNothing) {
    start(1);
    dinput_hooks::setControllerButton(handles[0], 1, true);
    input.update();
    ASSERT_TRUE(slot(1).isActive(firstButtonControl + 1));
    dinput_hooks::detachController(handles[0]);
    input.update();
    // The button is still scripted as down, so a second update shows that the controller does not
    // come back by being acquired again.
    input.update();
    EXPECT_FALSE(slot(1).isActive(firstButtonControl + 1));
}

TEST_F(InputDeviceTest, MissingDirectInputFailsWithItsWarning) {
    win32_hooks::clearMessageBoxes();
    platform_hooks::failCall("DirectInput8Create", E_FAIL, 1);
    // Calls init directly, because start asserts that it succeeds.
    EXPECT_FALSE(input.init(nullptr, window.window));
    const auto& boxes = win32_hooks::messageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].textUtf8, "初期化に失敗しました");
    EXPECT_EQ(boxes[0].captionUtf8, "DirectInput");
    // The icon sits in bits 4 to 7 of the type, so the mask drops the button and modality flags.
    EXPECT_EQ(boxes[0].type & 0xF0u, MB_ICONWARNING);
}

TEST_F(InputDeviceTest, KeyboardThatCannotBeCreatedLeavesTheNullDeviceWithoutMessage) {
    win32_hooks::clearMessageBoxes();
    // The keyboard is created first, so a single failure hits it and leaves the controller alone.
    // init still succeeds, as start asserts.
    platform_hooks::failCall("IDirectInput8A::CreateDevice", E_FAIL, 1);
    start(1);
    EXPECT_EQ(input.slot(0), nullInputDevice());
    EXPECT_NE(input.slot(1), nullInputDevice());
    EXPECT_TRUE(win32_hooks::messageBoxes().empty());
}

// The skipped controller uses up no slot: the second one attached moves into slot 1 and slot 2
// stays empty.
TEST_F(InputDeviceTest, ControllerWhoseCapabilitiesFailIsSkipped) {
    platform_hooks::failCall("IDirectInputDevice8A::GetCapabilities", E_FAIL, 1);
    start(2);
    dinput_hooks::setControllerButton(handles[1], 0, true);
    input.update();
    EXPECT_TRUE(slot(1).isActive(firstButtonControl));
    EXPECT_EQ(input.slot(2), nullInputDevice());
}

TEST_F(InputDeviceTest, ControllerWhoseSetUpFailsEndsTheEnumeration) {
    // The first failure goes to the keyboard and the second to the first controller.
    platform_hooks::failCall("IDirectInputDevice8A::SetDataFormat", E_FAIL, 2);
    start(3);
    // The keyboard's set-up failed too: it keeps its slot and reads nothing.
    dinput_hooks::setKey(DIK_Z, true);
    dinput_hooks::setControllerButton(handles[0], 0, true);
    dinput_hooks::setControllerButton(handles[1], 0, true);
    input.update();
    EXPECT_FALSE(input.getDevice(0)->isAvailable());
    EXPECT_FALSE(slot(0).isActive(DIK_Z));
    ASSERT_NE(input.getDevice(1), nullptr);
    EXPECT_FALSE(input.getDevice(1)->isAvailable());
    EXPECT_FALSE(slot(1).isActive(firstButtonControl));
    // The second and third controllers could have been set up, but the failure before them stopped
    // the search.
    EXPECT_EQ(input.getDevice(2), nullptr);
}

}  // namespace
