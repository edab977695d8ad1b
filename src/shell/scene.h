// Base of every screen of the game: a per-frame update and the way the main loop takes window
// messages while the scene is on top.
#pragma once

#include "platform/win32/win32.h"

// PeekMessageA's parameters; non-zero when a message was taken.
using MessageFetchFunction = BOOL (*)(MSG* message, HWND window, UINT filterMin, UINT filterMax,
                                      UINT removeFlags);

// The blocking message fetch: GetMessageA with the first four arguments.
BOOL waitMessage(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags);

// Entry 0 blocks (waitMessage), entry 1 polls (PeekMessageA); filled before any scene exists.
extern MessageFetchFunction messageFetchers[2];

class Scene {
  public:
    // polling: the main loop keeps running frames; otherwise it waits for each message.
    explicit Scene(bool polling);
    virtual ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // One frame; scenes change the stack only through the scene controller's requests.
    virtual void update() = 0;

    MessageFetchFunction messageFetch;
};
