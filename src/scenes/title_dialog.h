// Dialogs that the title scene runs inside its own update: the world selection and the key
// configuration.
#pragma once

#include <cstdint>

#include "shell/message_handler.h"

class TitleDialog : public MessageHandler {
  public:
    // Consumes Escape while the dialog is registered as a handler.
    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    ~TitleDialog() override = default;
    // One frame of the dialog; false when it is to be closed.
    virtual bool update() = 0;
};

class WorldSelectDialog : public TitleDialog {
  public:
    bool update() override;

    int32_t cursor = 0;
};

// Whether world index 0 to 4 can be chosen, from the WorldsCleared flags.
bool isWorldOpen(int32_t world);
