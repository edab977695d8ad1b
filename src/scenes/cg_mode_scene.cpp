// The picture gallery: seen pictures open again through the event scene.
#include "scenes/cg_mode_scene.h"

#include <algorithm>

#include "accessors/accessors.h"
#include "graphics/direct_graphics.h"
#include "input/direct_input.h"
#include "scenes/stage_progression.h"
#include "shell/save_data.h"
#include "shell/scene_controller.h"
#include "sound/direct_music.h"

namespace {
// A picture's number is 6 * page + item: item 2 on page 1 is picture 8, drawn with sprite 308 once
// seen.
constexpr int32_t thumbnailsPerPage = 6;
// Cursor items 0 to 5 are thumbnails and 6 to 8 the button row. Item 8 needs no constant, because
// update() treats each button other than backItem as a page turn.
constexpr int32_t previousPageItem = 6;
constexpr int32_t backItem = 7;
constexpr int32_t firstThumbnailSprite = 300;
constexpr int32_t unseenSprite = 299;
constexpr int32_t thumbnailX[3] = {86, 300, 514};
constexpr int32_t thumbnailY[2] = {132, 318};
constexpr uint32_t white = 0xFFFFFFFF;
constexpr uint32_t itemColour = 0xFF808080;
constexpr int32_t buttonSound = 2;

struct PageButton {
    int32_t sprite;
    int32_t x;
};
constexpr PageButton buttons[3] = {{213, 268}, {211, 336}, {214, 500}};
}  // namespace

CGModeScene::CGModeScene() : Scene(true) {
    getGraphics().loadTextureSet("systemCGMode.csv");
    DirectMusic& sound = getSound();
    sound.loadMusic("bgm11.mid");
    sound.playMusic();
}

CGModeScene::~CGModeScene() {
    getGraphics().releaseAll();
}

void CGModeScene::draw() {
    DirectGraphics& graphics = getGraphics();
    auto drawItem = [&](int32_t sprite, int32_t x, int32_t y, uint32_t colour, float scaleX,
                        float scaleY) {
        graphics.drawSprite(2, sprite, x, y, true, BlendMode::Alpha, colour, 0, scaleX, scaleY);
    };
    drawItem(210, 0, 0, white, 1.5625f, 1.25f);
    drawItem(212, 336, 64, white, 1.0f, 1.0f);
    // The page number picks the sprite: 220 for page 0, 221 for page 1.
    drawItem(220 + page, 336, 100, white, 1.0f, 1.0f);
    SaveData& save = getSaveData();
    for (int32_t item = 0; item < thumbnailsPerPage; ++item) {
        const int32_t picture = thumbnailsPerPage * page + item;
        // EventScene::update() sets this flag when it shows a picture, so a picture first met in
        // play appears here afterwards.
        const bool seen = save.get(SaveSection::Events, picture) != 0;
        // Items run row by row: item 4 is column 1, row 1, at x 300 and y 318.
        drawItem(seen ? firstThumbnailSprite + picture : unseenSprite, thumbnailX[item % 3],
                 thumbnailY[item / 3], item == cursor ? white : itemColour, 1.0f, 1.0f);
    }
    for (int32_t i = 0; i < 3; ++i) {
        const int32_t item = previousPageItem + i;
        drawItem(buttons[i].sprite, buttons[i].x, 500, item == cursor ? white : itemColour, 1.0f,
                 1.0f);
    }
}

// Drawing comes before the input is read, so a cursor move or page turn becomes visible in the
// next frame.
void CGModeScene::update() {
    getGraphics().clearAllLayers();
    draw();

    DirectInput& input = getInput();
    input.update();
    const KeyState keys = input.keyState();
    if (keys.isNewlyPressed(buttonMask(Button::Left))) {
        --column;
    } else if (keys.isNewlyPressed(buttonMask(Button::Right))) {
        ++column;
    }
    if (keys.isNewlyPressed(buttonMask(Button::Up))) {
        --row;
    } else if (keys.isNewlyPressed(buttonMask(Button::Down))) {
        ++row;
    }
    // The cursor stops at the edges instead of wrapping. Rows 0 and 1 hold thumbnails, row 2 the
    // buttons.
    column = std::clamp(column, 0, 2);
    row = std::clamp(row, 0, 2);
    // Row 1, column 2 gives thumbnail 5; row 2, column 1 gives 7, the back button.
    cursor = row * 3 + column;

    if (!keys.isNewlyPressed(buttonMask(Button::Attack))) {
        return;
    }
    if (cursor < previousPageItem) {
        const int32_t picture = thumbnailsPerPage * page + cursor;
        // Attack on an unseen picture does nothing.
        if (getSaveData().get(SaveSection::Events, picture) != 0) {
            // The picture must be queued before the event scene runs, since that scene closes
            // itself when its first update finds the queue empty.
            queueEvent(picture);
            getScenes().requestPush(SceneId::Event);
        }
        return;
    }
    getSound().playSound(buttonSound);
    if (cursor == backItem) {
        getScenes().requestPop();
    } else {
        // Two pages: either page button turns to the other one.
        page = 1 - page;
    }
}
