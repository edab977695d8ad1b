// The Application's start-up sequence: the window, the devices, the default keys and the saved
// bindings, then the first scene. It opens the window and builds scenes, so it is the program's.
#include <cstdlib>
#include <string>

#include "maths/geometry.h"
#include "program/application.h"
#include "scenes/key_config_dialog.h"
#include "shell/program_folder.h"

namespace {

constexpr unsigned kRandomSeed = 0x5A52;
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

struct DefaultKey {
    std::uint8_t button;
    std::int32_t code;  // DirectInput key code
};

// Up, Down, Left, Right on the arrow keys; Attack, Jump, Guard, Pause on Z, X, C, V.
constexpr DefaultKey kDefaultKeys[] = {{0, 200}, {1, 208}, {2, 203}, {3, 205},
                                       {4, 44},  {5, 45},  {6, 46},  {7, 47}};

// The working directory becomes the program's folder, so that content is found beside it.
void enterProgramFolder() {
    std::string folder = programFolder();
    if (!folder.empty()) {
        SetCurrentDirectoryA(folder.c_str());
    }
}

}  // namespace

bool Application::init(HINSTANCE programInstance, LPSTR commandLine, bool fullScreen) {
    (void)commandLine;
    std::srand(kRandomSeed);
    instance = programInstance;
    window = createMainWindow(programInstance, mainWindowProc, fullScreen);
    if (fullScreen) {
        ShowCursor(FALSE);
    }
    if (window == nullptr) {
        return false;
    }
    enterProgramFolder();
    if (!graphics.init(instance, window, kScreenWidth, kScreenHeight, fullScreen, "ZUR.TIP")) {
        return false;
    }
    if (!sound.init(window, "\\sound")) {
        return false;
    }
    sound.loadAllSounds();
    if (!input.init(instance, window)) {
        return false;
    }
    for (const DefaultKey& key : kDefaultKeys) {
        input.bind(key.button, 0, key.code);
    }
    handlers.add(this);
    timer.reset(60);
    buildTrigTables();
    application = this;
    applySavedKeyBindings(input);
    scenes.requestPush(SceneId::Boot);
    scenes.applyRequest();
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    return true;
}
