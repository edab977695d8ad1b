// The key configuration: game-controller buttons for Attack, Jump, Guard and Pause, kept in the
// KeyBindings section of the save data.
#pragma once

#include <cstdint>
#include <memory>

#include "scenes/title_dialog.h"

class DirectInput;

// A working copy of the KeyBindings section, written back when it is destroyed.
class KeyBindingBlock {
  public:
    struct Entry {
        int32_t device;
        int32_t code;
    };
    static constexpr int entryCount = 8;

    KeyBindingBlock();
    ~KeyBindingBlock();
    KeyBindingBlock(const KeyBindingBlock&) = delete;
    KeyBindingBlock& operator=(const KeyBindingBlock&) = delete;

    void apply(DirectInput& input) const;
    // Gives the control to the button; the button that held it takes the button's old controller
    // control, or none when it had no controller binding.
    void assign(DirectInput& input, uint8_t button, int32_t device, int32_t code);
    int32_t device(uint8_t index) const;
    int32_t code(uint8_t index) const;

  private:
    Entry entries[entryCount];
};

// Binds the saved controller bindings once at start-up.
void applySavedKeyBindings(DirectInput& input);

class KeyConfigDialog : public TitleDialog {
  public:
    KeyConfigDialog();
    ~KeyConfigDialog() override;
    bool update() override;

    int32_t cursorItem() const { return cursor; }
    bool isWaiting() const { return waiting != 0; }

  private:
    void draw();

    std::unique_ptr<KeyBindingBlock> bindings;
    int32_t cursor = 0;
    uint8_t waiting = 0;
};
