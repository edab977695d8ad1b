// The first scene of every run: it hands over to the title after one frame.
#pragma once

#include "shell/scene.h"

class BootScene : public Scene {
  public:
    BootScene();
    void update() override;
};
