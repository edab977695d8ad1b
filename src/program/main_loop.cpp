// The program entry and the main loop: one window message and at most one frame per pass.
#include "accessors/accessors.h"
#include "platform/system/sjis.h"
#include "program/application.h"
#include "program/scene_factory.h"

void registerProgramResources(HINSTANCE instance) {
    static const ACCEL kAccelerators[] = {
        {FVIRTKEY | FALT, static_cast<WORD>(VK_RETURN), kToggleFullScreenCommand}};
    RegisterAcceleratorResource(instance, kAcceleratorTableId, kAccelerators, 1);
}

int runMainLoop() {
    DirectGraphics& graphics = getGraphics();
    DirectMusic& sound = getSound();
    SceneController& scenes = getScenes();
    FrameTimer& timer = getFrameTimer();
    HACCEL accelerators = LoadAcceleratorsA(getInstance(), MAKEINTRESOURCEA(kAcceleratorTableId));

    MSG message{};
    if (!scenes.applyRequest()) {
        return 0;
    }
    while (true) {
        MessageFetchFunction fetch = scenes.messageFetcher();
        BOOL taken = fetch(&message, nullptr, 0, 0, PM_REMOVE);
        if (taken > 0 && TranslateAcceleratorA(message.hwnd, accelerators, &message) == 0) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        // The blocking fetch answers WM_QUIT with 0, so the message itself is looked at.
        if (message.message == WM_QUIT) {
            break;
        }
        if (timer.isFrameDue()) {
            scenes.update();
            graphics.renderFrame();
            if (!scenes.applyRequest()) {
                break;
            }
            sound.endFrame();
        } else {
            Sleep(1);
        }
    }
    scenes.requestQuit();
    scenes.applyRequest();
    return static_cast<int>(message.wParam);
}

int WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand) {
    (void)previousInstance;
    (void)showCommand;
    device_form::install(linkedDeviceForm());
    registerProgramResources(instance);
    int exitCode = 0;
    {
        Application app(constructScene);
        if (!app.init(instance, commandLine, false)) {
            // The program's name as the title rather than the command line the entry was given.
            MessageBoxA(nullptr, utf8ToSjis("初期化に失敗しました").c_str(),
                        utf8ToSjis("ゾルカ\u3000体験版").c_str(), MB_ICONWARNING);
        } else {
            exitCode = runMainLoop();
        }
    }
    return exitCode;
}
