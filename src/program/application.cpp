// The Application: construction of every device and service and their teardown, and its answers
// to activation and the full-screen command. Its start-up sequence is the program's
// (application_start.cpp).
#include "program/application.h"

Application::Application(SceneConstructor constructScene) : timer(60), scenes(constructScene) {}

Application::~Application() {
    // Scene destructors reach the devices through the accessors; a run that never got to the
    // end of the main loop still has its scenes here.
    if (application == this && !scenes.entries().empty()) {
        scenes.requestQuit();
        scenes.applyRequest();
    }
    application = nullptr;
}

LRESULT Application::handleMessage(HWND target, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ACTIVATEAPP) {
        graphics.restoreDevice();
        input.reacquire();
        return 1;
    }
    if (message == WM_COMMAND) {
        if (LOWORD(wParam) != kToggleFullScreenCommand) {
            return DefWindowProcA(target, message, wParam, lParam);
        }
        graphics.toggleFullScreen();
        ShowCursor(graphics.isFullScreen() ? FALSE : TRUE);
        return 1;
    }
    return 0;
}
