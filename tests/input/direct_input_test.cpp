// Logical buttons: bindings, the two masks of the latest updates, the KeyState tests and the
// stage timer.
#include <gtest/gtest.h>

#include <vector>

#include "input/direct_input.h"
#include "input/focused_window.h"

namespace {

// Device numbers in bindings: 0 is the keyboard, and 1 to 4 are controller slots.
constexpr uint8_t keyboard = 0;
// In a binding, controller button n has the code 4 + n, so button 1 is code 5.
// findNewJoystickPress reports the bare n instead.
constexpr int32_t firstButtonControl = 4;

uint8_t maskOf(Button button) {
    return static_cast<uint8_t>(buttonMask(button));
}

// Members are destroyed in reverse order, so input goes before the window it was initialised with.
class DirectInputTest : public ::testing::Test {
  protected:
    // Controllers are attached before init so that they are present when it runs; handles[0] then
    // answers to device 1 and handles[1] to device 2. A failed ASSERT leaves only this helper.
    void start(int controllers = 0) {
        for (int i = 0; i < controllers; ++i) {
            handles.push_back(dinput_hooks::attachController(8));
            ASSERT_GE(handles.back(), 0);
        }
        ASSERT_TRUE(input.init(nullptr, window.window));
    }

    // The bindings the application makes at start-up: the default keys in button order.
    void bindDefaultKeys() {
        // The array index is the button number: DIK_Z at index 4 becomes button 4, whose mask bit
        // is 1 << 4 = 0x10.
        const int32_t keys[] = {DIK_UP, DIK_DOWN, DIK_LEFT, DIK_RIGHT, DIK_Z, DIK_X, DIK_C, DIK_V};
        for (uint8_t button = 0; button < 8; ++button) {
            input.bind(button, keyboard, keys[button]);
        }
    }

    FocusedWindow window;
    std::vector<int> handles;
    DirectInput input;
};

// Button 255 has no bit in an eight-bit mask, so Escape must be asked for through isButtonActive.
TEST_F(DirectInputTest, InitBindsEscapeOnlyAndItStaysOutOfTheMask) {
    start();
    ASSERT_EQ(input.keyBindings().size(), 1u);
    EXPECT_EQ(input.keyBindings()[0].button, 255);
    EXPECT_EQ(input.keyBindings()[0].device, keyboard);
    EXPECT_EQ(input.keyBindings()[0].code, DIK_ESCAPE);

    dinput_hooks::setKey(DIK_ESCAPE, true);
    input.update();
    EXPECT_TRUE(input.isButtonActive(buttonIndex(Button::Escape)));
    EXPECT_EQ(input.currentMask(), 0);
}

// No update is called, so init itself must take a reading and put it in both masks. Otherwise a
// key held while the program starts would count as a fresh press. The binding made before init
// also has to survive it.
TEST_F(DirectInputTest, KeyHeldSinceBeforeStartIsHeldButNotNewlyPressed) {
    dinput_hooks::setKey(DIK_Z, true);
    input.bind(buttonIndex(Button::Attack), keyboard, DIK_Z);
    start();
    KeyState state = input.keyState();
    EXPECT_TRUE(state.isHeld(maskOf(Button::Attack)));
    EXPECT_FALSE(state.isNewlyPressed(maskOf(Button::Attack)));
}

// The key is let go and the controller button pressed before the same update, so the button passes
// from one device to the other without a gap. It ends only when neither control is down.
TEST_F(DirectInputTest, ButtonBoundToKeyboardAndControllerIsHeldByEither) {
    start(1);
    input.bind(buttonIndex(Button::Jump), keyboard, DIK_X);
    input.bind(buttonIndex(Button::Jump), 1, firstButtonControl + 1);

    dinput_hooks::setKey(DIK_X, true);
    input.update();
    EXPECT_TRUE(input.keyState().isHeld(maskOf(Button::Jump)));

    dinput_hooks::setKey(DIK_X, false);
    dinput_hooks::setControllerButton(handles[0], 1, true);
    input.update();
    EXPECT_TRUE(input.keyState().isHeld(maskOf(Button::Jump)));

    dinput_hooks::setControllerButton(handles[0], 1, false);
    input.update();
    EXPECT_FALSE(input.keyState().isHeld(maskOf(Button::Jump)));
}

// Presses and releases are edges between two updates, so each shows for one update however long
// the key stays as it is.
TEST_F(DirectInputTest, HeldButtonIsNewlyPressedOnceAndReleasedOnce) {
    start();
    bindDefaultKeys();
    const uint8_t guard = maskOf(Button::Guard);
    dinput_hooks::setKey(DIK_C, true);
    std::vector<bool> pressed, released;
    for (int frame = 0; frame < 6; ++frame) {
        // The key changes before the update of frame 3, so that same frame already reports the
        // release.
        if (frame == 3) {
            dinput_hooks::setKey(DIK_C, false);
        }
        input.update();
        pressed.push_back(input.keyState().isNewlyPressed(guard));
        released.push_back(input.keyState().isReleased(guard));
    }
    EXPECT_EQ(pressed, (std::vector<bool>{true, false, false, false, false, false}));
    EXPECT_EQ(released, (std::vector<bool>{false, false, false, true, false, false}));
}

// The previous mask belongs to the update before, not to the frame before. A second update in one
// frame therefore hides the older state: previous is Left (0x04) and now is Pause (0x80).
TEST_F(DirectInputTest, SecondUpdateInAFrameMakesTheFirstMaskThePreviousOne) {
    start();
    bindDefaultKeys();
    dinput_hooks::setKey(DIK_LEFT, true);
    input.update();
    dinput_hooks::setKey(DIK_LEFT, false);
    dinput_hooks::setKey(DIK_V, true);
    input.update();
    KeyState state = input.keyState();
    EXPECT_EQ(state.previous, maskOf(Button::Left));
    EXPECT_EQ(state.now, maskOf(Button::Pause));
}

TEST_F(DirectInputTest, DefaultKeysMakeTheirBits) {
    start();
    bindDefaultKeys();
    const int32_t keys[] = {DIK_UP, DIK_DOWN, DIK_LEFT, DIK_RIGHT, DIK_Z, DIK_X, DIK_C, DIK_V};
    for (int button = 0; button < 8; ++button) {
        // Without this the keys of earlier rounds would stay down and add their bits to the mask.
        dinput_hooks::clearKeyboard();
        dinput_hooks::setKey(static_cast<BYTE>(keys[button]), true);
        input.update();
        EXPECT_EQ(input.currentMask(), 1 << button) << "button " << button;
    }
}

// The arguments are button, device, code. Devices 5 and 200 are dropped silently, leaving just the
// Escape binding from init; device 4 is the highest accepted.
TEST_F(DirectInputTest, BindToDeviceFiveOrMoreAddsNothing) {
    start();
    input.bind(4, 5, 4);
    input.bind(4, 200, 4);
    EXPECT_EQ(input.keyBindings().size(), 1u);
    input.bind(4, 4, 4);
    input.bind(4, 4, 4);
    EXPECT_EQ(input.keyBindings().size(), 3u);  // duplicates are kept
}

// "First" means first in the list, not lowest device number: device 2 was bound before device 1.
// The binding is also removed, so the four entries become three and the later one moves up to
// index 2.
TEST_F(DirectInputTest, TakeJoystickBindingHandsOutTheFirstControllerBinding) {
    start();
    input.bind(4, keyboard, DIK_Z);
    input.bind(4, 2, 9);
    input.bind(4, 1, 5);
    int32_t device = -1;
    int32_t code = -1;
    input.takeJoystickBinding(4, device, code);
    EXPECT_EQ(device, 2);
    EXPECT_EQ(code, 9);
    ASSERT_EQ(input.keyBindings().size(), 3u);
    EXPECT_EQ(input.keyBindings()[1].device, keyboard);
    EXPECT_EQ(input.keyBindings()[2].device, 1);
}

// Without a controller binding the output arguments keep their old values, so a caller must set
// them beforehand to recognise this case. The nine bindings are Escape and the eight default keys.
TEST_F(DirectInputTest, TakeJoystickBindingOfAKeyboardOnlyButtonChangesNothing) {
    start();
    bindDefaultKeys();
    int32_t device = 77;
    int32_t code = 88;
    input.takeJoystickBinding(5, device, code);
    EXPECT_EQ(device, 77);
    EXPECT_EQ(code, 88);
    EXPECT_EQ(input.keyBindings().size(), 9u);
}

// Device and code must both match, whichever button is bound. Escape's own binding and that of
// button 4 go, while button 6 keeps the same code on device 1.
TEST_F(DirectInputTest, UnbindControlRemovesEveryBindingOfTheControl) {
    start();
    input.bind(4, keyboard, DIK_ESCAPE);
    input.bind(6, 1, DIK_ESCAPE);
    input.bind(5, keyboard, DIK_X);
    input.unbindControl(keyboard, DIK_ESCAPE);
    ASSERT_EQ(input.keyBindings().size(), 2u);
    EXPECT_EQ(input.keyBindings()[0].device, 1);
    EXPECT_EQ(input.keyBindings()[1].code, DIK_X);
    dinput_hooks::setKey(DIK_ESCAPE, true);
    input.update();
    // Button 255 has no special path: without a binding, the Escape key does nothing.
    EXPECT_FALSE(input.isButtonActive(255));
}

// There are 1 + 8 + 1 = 10 bindings; button 2 loses its key and its controller binding, which
// leaves 8. clearBindings removes Escape as well.
TEST_F(DirectInputTest, UnbindButtonAndClearBindings) {
    start();
    bindDefaultKeys();
    input.bind(2, 1, 2);
    input.unbindButton(2);
    for (const KeyBinding& binding : input.keyBindings()) {
        EXPECT_NE(binding.button, 2);
    }
    EXPECT_EQ(input.keyBindings().size(), 8u);
    input.clearBindings();
    EXPECT_TRUE(input.keyBindings().empty());
}

// Slots 3 and 4 are valid numbers, so the bindings are stored, but with no controller there they
// read as not pressed.
TEST_F(DirectInputTest, BindingsToAbsentControllersAreNeverActive) {
    start();
    input.bind(0, 3, 0);
    input.bind(7, 4, 4);
    input.update();
    EXPECT_FALSE(input.isButtonActive(0));
    EXPECT_FALSE(input.isButtonActive(7));
}

// The key pressed in the same update must not be reported. The second controller sits in slot 2,
// and the code is the plain button number 5, without the offset that bind expects.
TEST_F(DirectInputTest, FindNewJoystickPressNamesTheSlotAndButtonNumber) {
    start(2);
    uint8_t device = 0;
    int32_t code = 0;
    EXPECT_FALSE(input.findNewJoystickPress(device, code));
    dinput_hooks::setControllerButton(handles[1], 5, true);
    dinput_hooks::setKey(DIK_Z, true);
    input.update();
    ASSERT_TRUE(input.findNewJoystickPress(device, code));
    EXPECT_EQ(device, 2);
    EXPECT_EQ(code, 5);
}

// The timer works without init, as start is not called here.
TEST_F(DirectInputTest, StageTimerCountsFrames) {
    EXPECT_EQ(input.stageTimer(), 0);
    input.tickStageTimer();
    input.tickStageTimer();
    EXPECT_EQ(input.stageTimer(), 2);
    input.resetStageTimer();
    EXPECT_EQ(input.stageTimer(), 0);
}

// Slots without a controller share one null device, which goes when a DirectInput is destroyed.
// The accessor must then make a new one rather than return the deleted pointer.
TEST_F(DirectInputTest, SharedNullDeviceIsDeletedWithDirectInput) {
    {
        DirectInput other;
        ASSERT_TRUE(other.init(nullptr, window.window));
        EXPECT_EQ(other.slot(1), nullInputDevice());
    }
    // A new shared device is made on demand and forgotten again when deleted.
    NullInputDevice* fresh = nullInputDevice();
    ASSERT_NE(fresh, nullptr);
    delete fresh;
    NullInputDevice* again = nullInputDevice();
    // Only checked against null, because the allocator may hand out the address just freed.
    EXPECT_NE(again, nullptr);
}

// One row of masks and expected answers. The mask is wider than the two states so that bits above
// the eighth can be tried.
struct KeyStateCase {
    uint8_t now;
    uint8_t previous;
    int32_t mask;
    bool held;
    bool newlyPressed;
    bool released;
};

class KeyStateTest : public ::testing::TestWithParam<KeyStateCase> {};

// A press means that all bits of the mask are set now but were not all set before; a release is
// the reverse. With mask 0x0A, going from 0x08 to 0x0A is a press although one bit was already
// down.
TEST_P(KeyStateTest, TestsRequireEveryBitOfTheMask) {
    const KeyStateCase& c = GetParam();
    KeyState state(c.now, c.previous);
    EXPECT_EQ(state.test(c.mask), c.held);
    EXPECT_EQ(state.isHeld(c.mask), c.held);
    EXPECT_EQ(state.isNewlyPressed(c.mask), c.newlyPressed);
    EXPECT_EQ(state.isReleased(c.mask), c.released);
}

// Mask 0 counts as held in both states, so it is neither pressed nor released. Masks 256 and 0x1FF
// need a ninth bit and so are never held. Going from 0x08 to 0x02 with mask 0x0A changes nothing,
// as neither state has both bits.
INSTANTIATE_TEST_SUITE_P(Masks, KeyStateTest,
                         ::testing::Values(KeyStateCase{0x10, 0x00, 0x10, true, true, false},
                                           KeyStateCase{0x10, 0x10, 0x10, true, false, false},
                                           KeyStateCase{0x00, 0x10, 0x10, false, false, true},
                                           KeyStateCase{0xFF, 0xFF, 0, true, false, false},
                                           KeyStateCase{0x00, 0x00, 0, true, false, false},
                                           KeyStateCase{0xFF, 0x00, 256, false, false, false},
                                           KeyStateCase{0xFF, 0xFF, 0x1FF, false, false, false},
                                           KeyStateCase{0x0A, 0x08, 0x0A, true, true, false},
                                           KeyStateCase{0x08, 0x0A, 0x0A, false, false, true},
                                           KeyStateCase{0x02, 0x08, 0x0A, false, false, false}));

}  // namespace
