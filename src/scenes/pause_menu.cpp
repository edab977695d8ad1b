// The pause menu and its game-over form: continue, retry, return to the title.
#include "scenes/pause_menu.h"

#include <algorithm>

#include "accessors/accessors.h"
#include "graphics/direct_graphics.h"
#include "input/direct_input.h"

namespace {
constexpr int32_t itemCount = 3;
constexpr int32_t itemSprites[itemCount] = {40, 41, 42};
constexpr int32_t itemX = 336;
constexpr int32_t itemY[itemCount] = {228, 276, 324};
constexpr uint32_t dimmingColour = 0x70000000;
constexpr uint32_t itemColour = 0xFF808080;
constexpr uint32_t cursorColour = 0xFFFFFFFF;
}  // namespace

// gameOver doubles as the index of the first item offered: 0 starts at continue, 1 at retry,
// because a dead hero cannot continue.
void PauseMenu::open(bool gameOverMode) {
    gameOver = gameOverMode ? 1 : 0;
    cursor = gameOver;
}

int32_t PauseMenu::update() {
    DirectGraphics& graphics = getGraphics();
    // Only layer 1 is cleared, so the last frame of play on other layers stays behind the menu.
    // Emptying the fill lists keeps the dimming rectangles from piling up frame after frame.
    graphics.clearLayer(1);
    graphics.clearFillLists();
    graphics.fillRect(2, 0, 0, 800, 600, dimmingColour);
    for (int32_t item = gameOver ? 1 : 0; item < itemCount; ++item) {
        graphics.drawSprite(1, itemSprites[item], itemX, itemY[item], true, BlendMode::Alpha,
                            item == cursor ? cursorColour : itemColour, 0, 1.0f, 1.0f);
    }

    // GameScene::update() has already refreshed the input this frame.
    const KeyState keys = getInput().keyState();
    const int32_t topItem = gameOver ? 1 : 0;
    if (keys.isReleased(buttonMask(Button::Up))) {
        cursor = std::max(cursor - 1, topItem);
    }
    if (keys.isReleased(buttonMask(Button::Down))) {
        cursor = std::min(cursor + 1, itemCount - 1);
    }
    // In the game-over form the pause button must not resume play.
    if (gameOver == 0 && keys.isReleased(buttonMask(Button::Pause))) {
        return Continue;
    }
    if (keys.isReleased(buttonMask(Button::Attack))) {
        // Items 0, 1 and 2 return 1, 2 and 3, so Continue, Retry and ReturnToTitle must keep those
        // values in item order, and Stay must differ from them.
        return cursor + 1;
    }
    return Stay;
}
