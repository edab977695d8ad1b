// A scene that blocks the main loop on window messages and does nothing else.
#pragma once

#include "shell/scene.h"

class IdleScene : public Scene {
  public:
    IdleScene();
    void update() override;
};
