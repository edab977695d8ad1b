// The title dialogs' shared answer to Escape and the world selection.
#include "scenes/title_dialog.h"

#include "accessors/accessors.h"
#include "graphics/direct_graphics.h"
#include "input/direct_input.h"
#include "platform/win32/win32.h"
#include "scenes/stage_progression.h"
#include "shell/save_data.h"
#include "shell/scene_controller.h"
#include "sound/direct_music.h"

namespace {
// Answers Escape for the title dialogs and runs the world selection one frame at a time. Each
// update draws the list first and then reads the key state that the title scene has already
// refreshed, so a cursor move shows on the next frame. Returning false tells the owner to close
// the dialog.
constexpr int32_t frameSprite = 219;
constexpr int32_t firstWorldSprite = 210;
constexpr int32_t lockSprite = 218;
constexpr uint32_t cursorColour = 0xFFFFFFFF;
constexpr uint32_t dimmedColour = 0x7F7F7F7F;
constexpr int32_t choiceSound = 1;
constexpr int32_t lastWorld = worldCount - 1;
}  // namespace

LRESULT TitleDialog::handleMessage(HWND, UINT message, WPARAM wParam, LPARAM) {
    return message == WM_KEYDOWN && wParam == VK_ESCAPE ? 1 : 0;
}

bool isWorldOpen(int32_t world) {
    if (world == 0) {
        return true;
    }
    // A world opens once the one before it is cleared: world 3 depends on flag 2.
    return getSaveData().get(SaveSection::WorldsCleared, world - 1) != 0;
}

bool WorldSelectDialog::update() {
    DirectGraphics& graphics = getGraphics();
    graphics.drawSprite(1, frameSprite, 272, 140, true, BlendMode::Alpha, 0xFFFFFFFF, 0, 1.0f,
                        1.0f);
    // The last world is neither shown nor reachable until the one before it is cleared.
    const int32_t lastIndex = isWorldOpen(lastWorld) ? lastWorld : lastWorld - 1;
    for (int32_t world = 0; world <= lastIndex; ++world) {
        // Locked worlds other than the last still take a row and can hold the cursor; the
        // isWorldOpen test at the Attack key is what refuses them.
        const int32_t sprite = isWorldOpen(world) ? firstWorldSprite + world : lockSprite;
        graphics.drawSprite(1, sprite, 300, 220 + 64 * world, true, BlendMode::AlphaModulate,
                            world == cursor ? cursorColour : dimmedColour, 0, 1.0f, 1.0f);
    }

    const KeyState keys = getInput().keyState();
    if (keys.isNewlyPressed(buttonMask(Button::Up))) {
        cursor = cursor == 0 ? lastIndex : cursor - 1;
    }
    if (keys.isNewlyPressed(buttonMask(Button::Down))) {
        cursor = cursor >= lastIndex ? 0 : cursor + 1;
    }
    // Tested before Attack, so pressing both in one frame closes the dialog without starting a
    // world.
    if (keys.isNewlyPressed(buttonMask(Button::Jump))) {
        return false;
    }
    if (keys.isNewlyPressed(buttonMask(Button::Attack)) && isWorldOpen(cursor)) {
        getSound().playSound(choiceSound);
        // The world is set before the game scene is requested, and setWorld also puts the stage
        // back to 0.
        setWorld(static_cast<uint32_t>(cursor));
        getScenes().requestPushKeep(SceneId::Game);
        return false;
    }
    return true;
}
