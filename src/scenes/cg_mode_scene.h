// The picture gallery: thumbnails of the twelve event pictures on two pages.
#pragma once

#include <cstdint>

#include "shell/scene.h"

class CGModeScene : public Scene {
  public:
    CGModeScene();
    ~CGModeScene() override;
    void update() override;

    int32_t currentPage() const { return page; }
    int32_t cursorItem() const { return cursor; }

  private:
    void draw();

    int32_t cursor = 6;
    int32_t column = 0;
    int32_t row = 0;
    int32_t page = 0;
};
