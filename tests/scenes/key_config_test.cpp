// The key configuration opened from the title with a virtual game controller: swapping
// controls between buttons, cancelling, Escape, and the bindings reaching "savedata.dat".
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <utility>
#include <vector>

#include "platform/dinput/dinput_test_hooks.h"
#include "platform/win32/win32_test_hooks.h"
#include "program_run.h"
#include "scenes/key_config_dialog.h"
#include "scenes/title_scene.h"
#include "test_content.h"

namespace scenes_test {
namespace {

constexpr std::uint8_t kEscapeKey = 1;  // DirectInput key code of Escape

// True when at least one entry matches on all three values, so a false answer rules out leftover
// duplicates too. Device 0 is the keyboard and device 1 the controller.
bool hasBinding(ProgramRun& run, Button button, int device, int code) {
    for (const KeyBinding& binding : run.app().input.keyBindings()) {
        if (binding.button == buttonIndex(button) && binding.device == device &&
            binding.code == code) {
            return true;
        }
    }
    return false;
}

// One eight-byte record of the save file: four bytes of device, then four of code.
struct SavedEntry {
    std::int32_t device;
    std::int32_t code;
};

// The records start at byte 256 and are indexed by button: button 4 has its device at 288 and its
// code at 292. Nothing checks the bounds here, so callers assert the size of 328 first.
SavedEntry savedEntry(const std::vector<std::uint8_t>& save, int button) {
    SavedEntry entry;
    std::memcpy(&entry.device, save.data() + 256 + 8 * button, 4);
    std::memcpy(&entry.code, save.data() + 256 + 8 * button + 4, 4);
    return entry;
}

// Null when the scene on top is not a loaded TitleScene, so steps that use the result directly
// rely on the title being there.
TitleScene* title(ProgramRun& run) {
    return run.topScene<TitleScene>();
}

class KeyConfiguration : public testing::Test {
  protected:
    void SetUp() override {
        buildGameFolder(folder.root(), {});
        controller = dinput_hooks::attachController(8);
        if (controller < 0) {
            GTEST_SKIP() << "no virtual game controller available";
        }
    }
    void TearDown() override { dinput_hooks::detachAllControllers(); }

    // Title cursor down to the key configuration (the gallery item is closed) and open it.
    void openDialog(ProgramRun& run) {
        // One Down is enough: with the gallery closed the cursor goes from item 0 straight to item
        // 2.
        run.waitForTop(SceneId::Title)
            .waitFrames(2)
            .tap(Button::Down)
            .tap(Button::Attack)
            .check([](ProgramRun& r) { ASSERT_TRUE(title(r)->hasDialog()); });
    }

    // Queues the press and returns; nothing happens until run(). The button goes down in one
    // frame, two frames are waited, and it comes up in the next, so it stays down for three
    // frames. The handle is copied into the lambdas so that they do not hold the fixture.
    void pressControllerButton(ProgramRun& run, int button) {
        const int handle = controller;
        run.then([handle, button](ProgramRun&) {
               dinput_hooks::setControllerButton(handle, button, true);
               return true;
           })
            .waitFrames(2)
            .then([handle, button](ProgramRun&) {
                dinput_hooks::setControllerButton(handle, button, false);
                return true;
            })
            .waitFrames(1);
    }

    TempFolder folder;
    int controller = -1;
};

TEST_F(KeyConfiguration, ControllerButtonSwapsWithTheButtonThatHeldIt) {
    ProgramRun run(folder.root());
    openDialog(run);
    run.check([](ProgramRun& r) {
           EXPECT_TRUE(hasBinding(r, Button::Attack, 1, 4));
           EXPECT_TRUE(hasBinding(r, Button::Pause, 1, 7));
       })
        .tap(Button::Attack)  // item 0, Attack: wait for a controller button
        .waitFrames(1);
    pressControllerButton(run, 3);
    run.check([](ProgramRun& r) {
           EXPECT_TRUE(hasBinding(r, Button::Attack, 1, 7));
           EXPECT_TRUE(hasBinding(r, Button::Pause, 1, 4));
           EXPECT_FALSE(hasBinding(r, Button::Attack, 1, 4));
           // The keyboard keeps its keys.
           EXPECT_TRUE(hasBinding(r, Button::Attack, 0, 44));
       })
        .tap(Button::Up)  // from Attack up to the back item
        .tap(Button::Attack)
        .check([](ProgramRun& r) { EXPECT_FALSE(title(r)->hasDialog()); });
    run.run();
    ASSERT_TRUE(run.failedStep().empty()) << run.failedStep();
    const auto save = readSaveFile(folder.root());
    ASSERT_EQ(save.size(), 328u);
    EXPECT_EQ(savedEntry(save, 4).device, 1);
    EXPECT_EQ(savedEntry(save, 4).code, 7);
    EXPECT_EQ(savedEntry(save, 7).device, 1);
    EXPECT_EQ(savedEntry(save, 7).code, 4);
}

TEST_F(KeyConfiguration, GivingAButtonItsOwnControlLeavesNoSecondCopy) {
    ProgramRun run(folder.root());
    openDialog(run);
    run.tap(Button::Attack).waitFrames(1);
    pressControllerButton(run, 0);  // Attack already holds button 0
    run.tap(Button::Attack).waitFrames(1);
    pressControllerButton(run, 5);
    run.check([](ProgramRun& r) {
        EXPECT_TRUE(hasBinding(r, Button::Attack, 1, 9));
        EXPECT_FALSE(hasBinding(r, Button::Attack, 1, 4));
        // Nobody held button 5: the old control is left unbound.
        for (Button other : {Button::Jump, Button::Guard, Button::Pause}) {
            EXPECT_FALSE(hasBinding(r, other, 1, 4));
        }
    });
    run.run();
    ASSERT_TRUE(run.failedStep().empty()) << run.failedStep();
}

// A "savedata.dat" with the default bindings but for the entries given (button, entry).
void writeBindings(const std::filesystem::path& folder,
                   const std::vector<std::pair<int, SavedEntry>>& changed) {
    std::vector<std::uint8_t> save(328, 0);
    for (std::int32_t button = 0; button < 8; ++button) {
        SavedEntry entry{1, button};
        for (const auto& change : changed) {
            if (change.first == button) {
                entry = change.second;
            }
        }
        std::memcpy(save.data() + 256 + 8 * button, &entry.device, 4);
        std::memcpy(save.data() + 256 + 8 * button + 4, &entry.code, 4);
    }
    std::ofstream(folder / "savedata.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(save.data()),
               static_cast<std::streamsize>(save.size()));
}

TEST_F(KeyConfiguration, ButtonWithoutAControllerBindingHandsOutNoOldControl) {
    // A save file written elsewhere gives Attack the keyboard's Z in place of a controller.
    writeBindings(folder.root(), {{4, SavedEntry{0, 44}}});

    ProgramRun run(folder.root());
    openDialog(run);
    run.tap(Button::Attack).waitFrames(1);
    pressControllerButton(run, 3);  // Pause's control
    run.check([](ProgramRun& r) {
        EXPECT_TRUE(hasBinding(r, Button::Attack, 1, 7));
        EXPECT_FALSE(hasBinding(r, Button::Pause, 1, 7));
        // Z stays Attack's key alone; Pause keeps only its own key.
        EXPECT_FALSE(hasBinding(r, Button::Pause, 0, 44));
        EXPECT_TRUE(hasBinding(r, Button::Pause, 0, 47));
    });
    run.run();
    ASSERT_TRUE(run.failedStep().empty()) << run.failedStep();
    const auto written = readSaveFile(folder.root());
    ASSERT_EQ(written.size(), 328u);
    EXPECT_EQ(savedEntry(written, 4).device, 1);
    EXPECT_EQ(savedEntry(written, 4).code, 7);
    // Pause's entry names no control: binding ignores devices of 5 and more.
    EXPECT_GE(static_cast<std::uint8_t>(savedEntry(written, 7).device), 5);
}

TEST_F(KeyConfiguration, SavedCodesAtTheEndsOfTheRangeArePolledAndShown) {
    // Every frame asks the controller about these codes, and the dialog draws them.
    writeBindings(folder.root(), {{4, SavedEntry{1, INT32_MIN}},
                                  {5, SavedEntry{1, INT32_MAX}},
                                  {6, SavedEntry{1, INT32_MIN + 3}}});
    ProgramRun run(folder.root());
    openDialog(run);
    run.waitFrames(3).check([](ProgramRun& r) {
        EXPECT_FALSE(r.app().input.keyState().isHeld(buttonMask(Button::Attack)));
        EXPECT_TRUE(hasBinding(r, Button::Attack, 1, INT32_MIN));
    });
    run.run();
    ASSERT_TRUE(run.failedStep().empty()) << run.failedStep();
}

TEST_F(KeyConfiguration, EscapeIsConsumedAndCancelsTheWait) {
    ProgramRun run(folder.root());
    openDialog(run);
    run.escape()
        .waitFrames(2)
        .check([](ProgramRun& r) {
            // Choosing: Escape does not pop the title.
            ASSERT_EQ(r.top(), SceneId::Title);
            EXPECT_TRUE(title(r)->hasDialog());
        })
        .tap(Button::Down)
        .tap(Button::Attack)  // item 1, Jump
        .then([](ProgramRun&) {
            dinput_hooks::setKey(kEscapeKey, true);
            win32_hooks::pressKey(VK_ESCAPE);
            return true;
        })
        .waitFrames(2)
        .then([](ProgramRun&) {
            dinput_hooks::setKey(kEscapeKey, false);
            win32_hooks::releaseKey(VK_ESCAPE);
            return true;
        })
        .waitFrames(1);
    pressControllerButton(run, 5);
    run.check([](ProgramRun& r) {
        // The wait was cancelled, so the press changed nothing.
        EXPECT_EQ(r.top(), SceneId::Title);
        EXPECT_TRUE(hasBinding(r, Button::Jump, 1, 5));
        EXPECT_FALSE(hasBinding(r, Button::Jump, 1, 9));
    });
    run.run();
    ASSERT_TRUE(run.failedStep().empty()) << run.failedStep();
}

TEST_F(KeyConfiguration, ClosingTheProgramWithTheDialogOpenKeepsItsBindings) {
    ProgramRun run(folder.root());
    openDialog(run);
    run.tap(Button::Down).tap(Button::Down).tap(Button::Attack);  // item 2, Guard
    pressControllerButton(run, 6);
    // The script ends here: the window closes with the dialog still open.
    run.run();
    ASSERT_TRUE(run.failedStep().empty()) << run.failedStep();
    const auto save = readSaveFile(folder.root());
    ASSERT_EQ(save.size(), 328u);
    EXPECT_EQ(savedEntry(save, 6).device, 1);
    EXPECT_EQ(savedEntry(save, 6).code, 10);
}

}  // namespace
}  // namespace scenes_test
