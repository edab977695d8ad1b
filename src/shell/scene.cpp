// The scene base: the message fetch of polling and blocking scenes.
#include "shell/scene.h"

BOOL waitMessage(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
    (void)removeFlags;
    return GetMessageA(message, window, filterMin, filterMax);
}

MessageFetchFunction messageFetchers[2] = {waitMessage, PeekMessageA};

Scene::Scene(bool polling) : messageFetch(messageFetchers[polling ? 1 : 0]) {}

Scene::~Scene() = default;
