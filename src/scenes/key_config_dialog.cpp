// The key configuration dialog and the saved controller bindings it edits.
#include "scenes/key_config_dialog.h"

#include "accessors/accessors.h"
#include "graphics/direct_graphics.h"
#include "input/direct_input.h"
#include "shell/message_handler.h"
#include "shell/save_data.h"
#include "sound/direct_music.h"

namespace {
// Lets the player give controller buttons to four actions and keeps the result in the save data.
// KeyBindingBlock reads the bindings when constructed and writes them back when destroyed, while
// assign changes both the block and the live input at once. The dialog owns such a block and
// alternates between moving a cursor and waiting for a controller press. At start-up,
// applySavedKeyBindings uses a short-lived block to bind what was saved.
constexpr int32_t itemCount = 5;  // Attack, Jump, Guard, Pause, back
constexpr int32_t backItem = 4;
constexpr uint8_t firstEditableButton = 4;  // Attack
constexpr int32_t firstButtonCode = 4;      // controller button 0
constexpr uint32_t white = 0xFFFFFFFF;
constexpr uint32_t itemColour = 0x7FFFFFFF;
constexpr uint32_t dimmingColour = 0x7F000000;
constexpr int32_t backSound = 2;
// Eight entries of two 32-bit values, 64 bytes; the static_assert below keeps this in step with
// Entry.
constexpr int32_t blockBytes = KeyBindingBlock::entryCount * 8;

// Draws up to two digits, with the units fixed at x + 10 so that numbers line up on the right. 12
// draws sprite 21 and then 22; 7 draws only sprite 27. Hundreds are dropped.
void drawDigits(DirectGraphics& graphics, int32_t value, int32_t x, int32_t y) {
    if (value >= 10) {
        graphics.drawSprite(1, 20 + value / 10 % 10, x, y, true, BlendMode::Alpha, white, 0, 1.0f,
                            1.0f);
    }
    // A stick direction shows as -1, which lands on sprite 19.
    graphics.drawSprite(1, 20 + value % 10, x + 10, y, true, BlendMode::Alpha, white, 0, 1.0f,
                        1.0f);
}
}  // namespace

static_assert(sizeof(KeyBindingBlock::Entry) == 8, "entries mirror the save data's layout");

KeyBindingBlock::KeyBindingBlock() {
    getSaveData().get(SaveSection::KeyBindings, blockBytes, entries);
}

// Writes back unconditionally, so there is no way to discard changes made through assign.
KeyBindingBlock::~KeyBindingBlock() {
    getSaveData().set(SaveSection::KeyBindings, blockBytes, entries);
}

void KeyBindingBlock::apply(DirectInput& input) const {
    for (uint8_t button = 0; button < entryCount; ++button) {
        input.bind(button, static_cast<uint8_t>(entries[button].device), entries[button].code);
    }
}

void KeyBindingBlock::assign(DirectInput& input, uint8_t button, int32_t newDevice,
                             int32_t newCode) {
    if (button >= entryCount) {
        return;
    }
    // Without a controller binding the button hands out nothing: its entry may name a keyboard
    // key, which would then serve two buttons. The partner's entry then names no control (bind
    // ignores its device, and the dialog shows it as dashes).
    Entry old = {-1, -1};
    input.takeJoystickBinding(button, old.device, old.code);
    input.unbindControl(static_cast<uint8_t>(newDevice), newCode);
    for (uint8_t partner = 0; partner < entryCount; ++partner) {
        if (entries[partner].device == newDevice && entries[partner].code == newCode) {
            entries[partner] = old;
            // A button given the control it already holds is bound once below, not twice: a
            // second copy would outlive the next change of that button.
            if (partner != button) {
                input.bind(partner, static_cast<uint8_t>(old.device), old.code);
            }
            break;
        }
    }
    input.bind(button, static_cast<uint8_t>(newDevice), newCode);
    entries[button] = {newDevice, newCode};
}

int32_t KeyBindingBlock::device(uint8_t index) const {
    // The index wraps at eight, so 9 reads entry 1 and no index leaves the array.
    return entries[index % entryCount].device;
}

int32_t KeyBindingBlock::code(uint8_t index) const {
    return entries[index % entryCount].code;
}

void applySavedKeyBindings(DirectInput& input) {
    KeyBindingBlock block;
    block.apply(input);
}

KeyConfigDialog::KeyConfigDialog() {
    getMessageHandlers().add(this);
    bindings = std::make_unique<KeyBindingBlock>();
}

KeyConfigDialog::~KeyConfigDialog() {
    // Destroying the block is what saves the bindings.
    bindings.reset();
    getMessageHandlers().remove(this);
}

void KeyConfigDialog::draw() {
    DirectGraphics& graphics = getGraphics();
    graphics.drawSprite(1, 200, 272, 140, true, BlendMode::Alpha, white, 0, 1.0f, 1.0f);
    graphics.drawSprite(1, 201, 336, 172, true, BlendMode::Alpha, white, 0, 1.0f, 1.0f);
    for (int32_t item = 0; item < backItem; ++item) {
        const uint8_t button = static_cast<uint8_t>(firstEditableButton + item);
        const int32_t y = 220 + 40 * item;
        graphics.drawSprite(1, 202 + item, 304, y, true, BlendMode::AlphaModulate,
                            item == cursor ? white : itemColour, 0, 1.0f, 1.0f);
        drawDigits(graphics, bindings->device(button), 400, y + 5);
        // Codes come from the save file: tested before the subtraction, which could overflow.
        const int32_t code = bindings->code(button);
        drawDigits(graphics, code < firstButtonCode ? -1 : code - firstButtonCode, 440, y + 5);
    }
    graphics.drawSprite(1, 209, 336, 428, true, BlendMode::AlphaModulate,
                        cursor == backItem ? white : itemColour, 0, 1.0f, 1.0f);
}

// Returns true as long as the dialog stays open, and false once back is chosen. While waiting, the
// cursor code is not reached, so the cursor still names the item being bound when the press
// arrives.
bool KeyConfigDialog::update() {
    draw();
    DirectGraphics& graphics = getGraphics();
    DirectInput& input = getInput();
    if (waiting != 0) {
        graphics.fillRect(1, 0, 0, 800, 600, dimmingColour);
        uint8_t device = 0;
        int32_t buttonNumber = 0;
        if (input.findNewJoystickPress(device, buttonNumber)) {
            bindings->assign(input, static_cast<uint8_t>(firstEditableButton + cursor), device,
                             buttonNumber + firstButtonCode);
            waiting = 0;
            // Refreshes the key state with the new binding in place, before the next frame tests
            // for a newly pressed Attack.
            input.update();
        } else if (input.isButtonActive(buttonIndex(Button::Escape))) {
            // Escape ends the wait and leaves the bindings unchanged.
            waiting = 0;
        }
        return true;
    }

    graphics.fillRect(2, 0, 0, 800, 600, dimmingColour);
    const KeyState keys = input.keyState();
    const bool up = keys.isNewlyPressed(buttonMask(Button::Up));
    const bool down = keys.isNewlyPressed(buttonMask(Button::Down));
    // Up and Down pressed together cancel out. The cursor wraps: Up from item 0 goes to 4, and
    // Down from 4 goes to 0.
    if (up != down) {
        cursor += up ? -1 : 1;
        if (cursor < 0) {
            cursor = itemCount - 1;
        } else if (cursor >= itemCount) {
            cursor = 0;
        }
    }
    if (keys.isNewlyPressed(buttonMask(Button::Attack))) {
        if (cursor == backItem) {
            getSound().playSound(backSound);
            return false;
        }
        // The search for a controller press starts with the next update, not in the frame of this
        // Attack press.
        waiting = 1;
    }
    return true;
}
