// The one way lower layers reach the Application's devices and services. Valid only while the
// Application is initialised (from the end of Application::init to the start of its destructor).
#pragma once

#include "platform/win32/win32.h"

class DirectGraphics;
class DirectMusic;
class DirectInput;
class MessageHandlerList;
class FrameTimer;
class SceneController;
class ActorManager;
class StageMap;
class SaveData;

HINSTANCE getInstance();
HWND getMainWindow();
DirectGraphics& getGraphics();
DirectMusic& getSound();
DirectInput& getInput();
MessageHandlerList& getMessageHandlers();
FrameTimer& getFrameTimer();
SceneController& getScenes();
ActorManager& getActors();
StageMap& getStageMap();
SaveData& getSaveData();

// A modal warning box without owner window; the box's result. The devices, the archive opener
// and the game scene report their failures with it.
int showWarning(const char* text, const char* title);
