// The accessors over the one Application, and the warning box of the devices.
#include "shell/accessors.h"

#include "shell/application.h"

// Gives the rest of the program access to the parts of the one Application through free functions.
// The getters go straight through the application pointer without testing it, so it must be set
// before the first call.
HINSTANCE getInstance() {
    return application->instance;
}
HWND getMainWindow() {
    return application->window;
}
DirectGraphics& getGraphics() {
    return application->graphics;
}
DirectMusic& getSound() {
    return application->sound;
}
DirectInput& getInput() {
    return application->input;
}
MessageHandlerList& getMessageHandlers() {
    return application->handlers;
}
FrameTimer& getFrameTimer() {
    return application->timer;
}
SceneController& getScenes() {
    return application->scenes;
}
ActorManager& getActors() {
    return application->actors;
}
StageMap& getStageMap() {
    return application->stageMap;
}
SaveData& getSaveData() {
    return application->saveData;
}

// With no owner window the box does not depend on the main window; the call blocks until it is
// answered.
int showWarning(const char* text, const char* title) {
    return MessageBoxA(nullptr, text, title, MB_ICONWARNING);
}
