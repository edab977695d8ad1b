// Stage play: loading a stage with its music and background, the frame of play, the pause menu
// and the way through the stages of a world.
#include "scenes/game_scene.h"

#include <cstdio>
#include <string>

#include "accessors/accessors.h"
#include "data/byte_buffer.h"
#include "data/file_utils.h"
#include "graphics/direct_graphics.h"
#include "input/direct_input.h"
#include "platform/system/sjis.h"
#include "platform/win32/win32.h"
#include "scenes/stage_progression.h"
#include "shell/save_data.h"
#include "shell/scene_controller.h"
#include "sound/direct_music.h"
#include "world/actor_manager.h"
#include "world/stage_map.h"

namespace {
// The archive is tried first; loadStage() turns to the loose files in stageFolder when it cannot
// read a stage from it.
constexpr const char* stageArchiveName = "ZUR.stg";
constexpr const char* stageFolder = "stage\\";

// What a world frame reports.
constexpr int32_t worldPlaying = 0;
constexpr int32_t heroDied = 1;
constexpr int32_t stageCleared = 2;

// Both numbers are passed to every format; one with a single placeholder ignores the second. Names
// are cut at 63 characters.
std::string formatName(const char* format, int32_t first, int32_t second) {
    char name[64];
    std::snprintf(name, sizeof name, format, first, second);
    return name;
}
}  // namespace

GameScene::GameScene() : Scene(true) {
    getMessageHandlers().add(this);
    getActors().create();
    DirectGraphics& graphics = getGraphics();
    graphics.loadTextureSet("system.csv");
    graphics.loadTextureSet("hero.csv");
    graphics.setClearColor(0);
    // A failed open only warns, because stages can still come from the stage folder.
    if (stageArchive.open(stageArchiveName) != 0) {
        showWarning(utf8ToSjis("stageパッケージが開けませんでした").c_str(), stageArchiveName);
    }
}

GameScene::~GameScene() {
    getActors().reset(true, true);
    // The handler list was given this object's address, so it must be taken out before the object
    // is gone, or the next window message would reach a destroyed scene.
    getMessageHandlers().remove(this);
    getGraphics().releaseAll();
    stageArchive.close();
}

// Escape toggles the pause. The answer 1 keeps the key from defaultWindowProc, which would pop the
// scene.
LRESULT GameScene::handleMessage(HWND, UINT message, WPARAM wParam, LPARAM) {
    if (message != WM_KEYDOWN || wParam != VK_ESCAPE) {
        return 0;
    }
    if (paused == 0) {
        pauseMenu.open(false);
    }
    paused = paused ? 0 : 1;
    return 1;
}

// Used for the first stage, a retry and the next stage alike, so the stage timer and the actors
// are reset here, before anything is read.
bool GameScene::loadStage() {
    DirectInput& input = getInput();
    input.resetStageTimer();
    getActors().create();

    // World and stage count from 0 but file names from 1: world 0, stage 2 is stage01_03.stage.
    std::string name = formatName("stage%02d_%02d.stage", currentWorld + 1, currentStage + 1);
    ByteBuffer buffer;
    bool haveBytes = stageArchive.read(name.c_str(), buffer) == 0;
    if (!haveBytes) {
        // The name keeps the folder, so the failure box shows the path tried last.
        name = stageFolder + name;
        haveBytes = readFileToBuffer(name.c_str(), buffer);
    }
    // The map is parsed only if one of the two sources gave bytes; a map that fails to load ends
    // in the same failure box.
    if (haveBytes && getStageMap().load(buffer.data(), static_cast<uint32_t>(buffer.size()))) {
        DirectMusic& sound = getSound();
        // The music depends on the stage number alone, so the same stage number in different
        // worlds shares a tune, while the background is chosen by both numbers.
        sound.loadMusic(formatName("bgm%02d.mid", currentStage + 1, 0).c_str());
        sound.playMusic();
        getGraphics().loadBackground(
            formatName("bg%02d_%02d.png", currentWorld + 1, currentStage + 1).c_str());
        return true;
    }

    getSound().unloadMusic();
    MessageBoxA(getMainWindow(), utf8ToSjis("ステージが読み込めません").c_str(), name.c_str(),
                MB_ICONWARNING);
    return false;
}

void GameScene::update() {
    // The first load waits for the first update. Later loads call loadStage() directly and leave
    // stageLoaded at 1.
    if (stageLoaded == 0) {
        if (!loadStage()) {
            getScenes().requestPop();
            return;
        }
        stageLoaded = 1;
    }
    // The input is read once per frame here; playFrame() and the pause menu both work from this
    // state.
    getInput().update();

    if (paused != 0) {
        switch (pauseMenu.update()) {
            case PauseMenu::Continue:
                paused = 0;
                break;
            case PauseMenu::Retry:
                paused = 0;
                // currentWorld and currentStage are unchanged, so this starts the same stage
                // again.
                loadStage();
                break;
            case PauseMenu::ReturnToTitle:
                getScenes().requestPop();
                break;
            default:
                break;
        }
    } else {
        playFrame();
        drawStatus();
    }
    drawFrameRate();
}

void GameScene::playFrame() {
    DirectInput& input = getInput();
    if (input.keyState().isReleased(buttonMask(Button::Pause))) {
        // The rest of this frame still runs; the menu takes over with the next update.
        pauseMenu.open(false);
        paused = 1;
    }

    DirectGraphics& graphics = getGraphics();
    graphics.clearAllLayers();
    graphics.clearFillLists();
    graphics.drawBackground();

    ActorManager& actors = getActors();
    // The position is read before the actors move, so the map is drawn around where the hero stood
    // after the previous frame.
    const FixedVec hero = actors.heroPosition();
    getStageMap().draw(hero.pixelX(), hero.pixelY());

    const int32_t result = actors.update();
    if (result == worldPlaying) {
        // The stage timer stands still while the hero is in the StageClear state.
        if (actors.heroState() != HeroState::StageClear) {
            input.tickStageTimer();
        }
    } else if (result == heroDied) {
        // If the player paused in this very frame, the ordinary menu stays open instead of turning
        // into the game-over form.
        if (paused == 0) {
            paused = 1;
            pauseMenu.open(true);
        }
    } else if (result == stageCleared) {
        onStageCleared();
    }
}

void GameScene::onStageCleared() {
    // This comes before advanceStage(), so that it concerns the stage just cleared and not the
    // next one.
    const bool queued = stageClearEvent();
    SceneController& scenes = getScenes();
    if (advanceStage()) {
        if (loadStage()) {
            if (queued) {
                // The event scene is pushed on top, so play continues in the stage already loaded
                // once the pictures are closed. The replacements below end stage play instead.
                scenes.requestPush(SceneId::Event);
            }
        } else {
            scenes.requestReplace(SceneId::Event);
        }
        return;
    }
    // No stage is left in this world. This relies on advanceStage() leaving currentWorld at the
    // finished world when it returns false.
    getSaveData().set(SaveSection::WorldsCleared, currentWorld, 1);
    scenes.requestReplace(SceneId::Event);
}
