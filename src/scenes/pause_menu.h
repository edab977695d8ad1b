// The menu shown while stage play is paused, and after the hero's death as the game-over menu.
#pragma once

#include <cstdint>

class PauseMenu {
  public:
    enum Result : int32_t { Stay = 0, Continue = 1, Retry = 2, ReturnToTitle = 3 };

    void open(bool gameOverMode);
    // Draws the menu on layer 1 with the dimming fill and reads the buttons; one of Result.
    int32_t update();

    int32_t cursor = 0;
    uint8_t gameOver = 0;
};
