// The accessors over the one Application, and the warning box of the devices.
#include "accessors/accessors.h"

#include <cstdio>
#include <cstdlib>

#include "program/application.h"

Application* application = nullptr;

namespace {

// A device reached outside the Application's life has no object behind it: stop loudly with
// the accessor's name rather than run on through a null reference.
Application& liveApplication(const char* accessor) {
    if (application == nullptr) {
        std::fprintf(stderr, "%s called without a running Application\n", accessor);
        std::abort();
    }
    return *application;
}

}  // namespace

HINSTANCE getInstance() {
    return application ? application->instance : nullptr;
}
HWND getMainWindow() {
    return application ? application->window : nullptr;
}
DirectGraphics& getGraphics() {
    return liveApplication("getGraphics").graphics;
}
DirectMusic& getSound() {
    return liveApplication("getSound").sound;
}
DirectInput& getInput() {
    return liveApplication("getInput").input;
}
MessageHandlerList& getMessageHandlers() {
    return liveApplication("getMessageHandlers").handlers;
}
FrameTimer& getFrameTimer() {
    return liveApplication("getFrameTimer").timer;
}
SceneController& getScenes() {
    return liveApplication("getScenes").scenes;
}
ActorManager& getActors() {
    return liveApplication("getActors").actors;
}
StageMap& getStageMap() {
    return liveApplication("getStageMap").stageMap;
}
SaveData& getSaveData() {
    return liveApplication("getSaveData").saveData;
}

int showWarning(const char* text, const char* title) {
    return MessageBoxA(nullptr, text, title, MB_ICONWARNING);
}
