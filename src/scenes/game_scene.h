// The scene of stage play: stage loading, the frame of play, pause, stage progression and the
// status display.
#pragma once

#include <cstdint>

#include "data/archive.h"
#include "scenes/pause_menu.h"
#include "shell/message_handler.h"
#include "shell/scene.h"

class GameScene : public Scene, public MessageHandler {
  public:
    GameScene();
    ~GameScene() override;
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    void update() override;
    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // Loads the stage of currentWorld and currentStage; false after showing the failure box.
    bool loadStage();
    void drawStatus();
    void drawFrameRate();

    bool isPaused() const { return paused != 0; }
    const PauseMenu& menu() const { return pauseMenu; }

  private:
    void playFrame();
    void onStageCleared();

    PauseMenu pauseMenu;
    uint8_t paused = 0;
    uint8_t stageLoaded = 0;
    Archive stageArchive;
};
