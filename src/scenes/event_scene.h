// Shows the queued event pictures one after the other and records each as seen.
#pragma once

#include <cstdint>

#include "shell/scene.h"

class EventScene : public Scene {
  public:
    EventScene();
    ~EventScene() override;
    void update() override;

  private:
    int32_t frameCount = 0;
};
