// The key configuration opened from the title with a virtual game controller: swapping
// controls between buttons, cancelling, Escape, and the bindings reaching "savedata.dat".
#include <gtest/gtest.h>

#include <cstring>

#include "platform/dinput_test_hooks.h"
#include "platform/win32_test_hooks.h"
#include "program_run.h"
#include "scenes/key_config_dialog.h"
#include "scenes/title_scene.h"
#include "test_content.h"

namespace scenes_test {
namespace {

constexpr std::uint8_t kEscapeKey = 1;  // DirectInput key code of Escape

bool hasBinding(ProgramRun& run, Button button, int device, int code) {
    for (const KeyBinding& binding : run.app().input.keyBindings()) {
        if (binding.button == buttonIndex(button) && binding.device == device &&
            binding.code == code) {
            return true;
        }
    }
    return false;
}

struct SavedEntry {
    std::int32_t device;
    std::int32_t code;
};

SavedEntry savedEntry(const std::vector<std::uint8_t>& save, int button) {
    SavedEntry entry;
    std::memcpy(&entry.device, save.data() + 256 + 8 * button, 4);
    std::memcpy(&entry.code, save.data() + 256 + 8 * button + 4, 4);
    return entry;
}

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
        run.waitForTop(SceneId::Title)
            .waitFrames(2)
            .tap(Button::Down)
            .tap(Button::Attack)
            .check([](ProgramRun& r) { ASSERT_TRUE(title(r)->hasDialog()); });
    }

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
