// The one object that owns every device and service of the game, its answers to window
// messages, and the program's entry, window procedures and main loop.
#pragma once

#include "graphics/direct_graphics.h"
#include "input/direct_input.h"
#include "platform/win32/win32.h"
#include "shell/frame_timer.h"
#include "shell/message_handler.h"
#include "shell/save_data.h"
#include "shell/scene_controller.h"
#include "sound/direct_music.h"
#include "world/actor_manager.h"
#include "world/stage_map.h"

class Application : public MessageHandler {
  public:
    // Members in declaration order; cannot fail. The save data reads "savedata.dat". The
    // program gives its scene factory (constructScene); tests of the world need none.
    explicit Application(SceneConstructor constructScene = nullptr);
    // Clears `application`, then the members go in reverse order: the save file is written
    // before any device is released.
    ~Application() override;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The start-up sequence; false at the first failing step (the destructor cleans up).
    bool init(HINSTANCE instance, LPSTR commandLine, bool fullScreen);

    // Activation (device restore, input re-acquisition) and the full-screen command 40001.
    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    HWND window = nullptr;
    HINSTANCE instance = nullptr;
    DirectGraphics graphics;
    DirectMusic sound;
    DirectInput input;
    MessageHandlerList handlers;
    FrameTimer timer;
    SceneController scenes;
    ActorManager actors;
    StageMap stageMap;
    SaveData saveData;
};

// The initialised Application, read by the accessors and the window procedures; nullptr
// before the end of Application::init and from the start of its destructor.
extern Application* application;

// The command of the Alt+Enter accelerator of table 101.
constexpr WORD kToggleFullScreenCommand = 40001;
constexpr WORD kAcceleratorTableId = 101;

// The program's resources (accelerator table 101) for LoadAcceleratorsA.
void registerProgramResources(HINSTANCE instance);

HWND createMainWindow(HINSTANCE instance, WNDPROC windowProc, bool fullScreen);
LRESULT mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT defaultWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The main loop over the scene stack; the program's exit code.
int runMainLoop();
