// The title menu; it owns the open title dialog and runs it inside its own update.
#include "scenes/title_scene.h"

#include "accessors/accessors.h"
#include "graphics/direct_graphics.h"
#include "input/direct_input.h"
#include "scenes/key_config_dialog.h"
#include "shell/save_data.h"
#include "shell/scene_controller.h"
#include "sound/direct_music.h"

namespace {
// Runs the title menu as a per-frame loop: read the input, redraw the menu, then either hand the
// frame to the open dialog or act on the menu keys. The constructor loads pictures and music and
// settles from the save data whether the gallery can be reached. A choice opens a dialog owned
// here or sends a request to the scene controller. The item values serve as cursor positions and
// as offsets from the first item sprite, so both must keep the same order.
enum MenuItem : int32_t { WorldSelection = 0, Gallery = 1, KeyConfiguration = 2, End = 3 };
constexpr int32_t itemCount = 4;
constexpr int32_t titlePictureSprite = 100;
constexpr int32_t firstItemSprite = 110;
constexpr uint32_t cursorColour = 0xFFFFFFFF;
constexpr uint32_t dimmedColour = 0x7F7F7F7F;
constexpr int32_t cursorSound = 0;
constexpr int32_t choiceSound = 1;
}  // namespace

TitleScene::TitleScene() : Scene(true) {
    DirectGraphics& graphics = getGraphics();
    graphics.loadTextureSet("System.csv");
    graphics.loadTextureSet("SystemTitle.csv");
    DirectMusic& sound = getSound();
    sound.loadMusic("bgm10.mid");
    sound.playMusic();
    for (int32_t world = 0; world < 5; ++world) {
        // One cleared world is enough. The flags are read just here, so a later change to them
        // does not open the gallery in this scene object.
        if (getSaveData().get(SaveSection::WorldsCleared, world) != 0) {
            galleryOpen = 1;
        }
    }
    graphics.loadPicture("");
}

TitleScene::~TitleScene() {
    // A key-configuration dialog stores its bindings and unregisters itself as it goes.
    dialog.reset();
    getGraphics().releaseAll();
}

void TitleScene::drawMenu() {
    DirectGraphics& graphics = getGraphics();
    graphics.drawSprite(2, titlePictureSprite, 0, 0, true, BlendMode::Alpha, 0xFFFFFFFF, 0, 1.0f,
                        1.0f);
    graphics.drawPicture();
    for (int32_t item = 0; item < itemCount; ++item) {
        const bool highlighted = item == cursor;
        graphics.drawSprite(2, firstItemSprite + item, 80 + 8 * item, 320 + 45 * item, true,
                            highlighted ? BlendMode::Alpha : BlendMode::AlphaModulate,
                            highlighted ? cursorColour : dimmedColour, 0, 1.0f, 1.0f);
    }
}

void TitleScene::moveCursor(int32_t step) {
    cursor += step;
    // A closed gallery is stepped over in the direction of travel: down from 0 goes to 2, up from
    // 2 goes to 0. Gallery lies inside the list, so this second step cannot leave the range; the
    // wrap below handles the ends.
    if (cursor == Gallery && galleryOpen == 0) {
        cursor += step;
    }
    if (cursor < 0) {
        cursor = itemCount - 1;
    } else if (cursor >= itemCount) {
        cursor = 0;
    }
}

void TitleScene::update() {
    DirectInput& input = getInput();
    input.update();
    const KeyState keys = input.keyState();

    DirectGraphics& graphics = getGraphics();
    graphics.clearAllLayers();
    graphics.clearFillLists();
    drawMenu();

    // The early return keeps one key press from driving both dialog and menu. A dialog made
    // further down gets its first update in a later frame, after the input has been read again.
    if (dialog) {
        if (!dialog->update()) {
            dialog.reset();
        }
        return;
    }

    const bool up = keys.isNewlyPressed(buttonMask(Button::Up));
    const bool down = keys.isNewlyPressed(buttonMask(Button::Down));
    // Up and Down pressed in the same frame cancel out, without a sound.
    if (up != down) {
        getSound().playSound(cursorSound);
        moveCursor(up ? -1 : 1);
    }

    if (keys.isNewlyPressed(buttonMask(Button::Attack))) {
        switch (cursor) {
            case WorldSelection:
                dialog = std::make_unique<WorldSelectDialog>();
                break;
            case Gallery:
                getScenes().requestPushKeep(SceneId::CGMode);
                break;
            case KeyConfiguration:
                dialog = std::make_unique<KeyConfigDialog>();
                break;
            default:
                getScenes().requestQuit();
                break;
        }
        getSound().playSound(choiceSound);
    }
}
