// The title: menu of world selection, picture gallery, key configuration and end.
#pragma once

#include <cstdint>
#include <memory>

#include "scenes/title_dialog.h"
#include "shell/scene.h"

class TitleScene : public Scene {
  public:
    TitleScene();
    ~TitleScene() override;
    void update() override;

    int32_t menuCursor() const { return cursor; }
    bool hasDialog() const { return dialog != nullptr; }
    bool isGalleryOpen() const { return galleryOpen != 0; }

  private:
    void drawMenu();
    void moveCursor(int32_t step);

    int32_t cursor = 0;
    // Owned; deleting it on the way out lets a key-configuration dialog store its bindings.
    std::unique_ptr<TitleDialog> dialog;
    uint8_t galleryOpen = 0;
};
