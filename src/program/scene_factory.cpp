// The scene classes by number: the one place in the program that knows them.
#include "program/scene_factory.h"

#include "scenes/boot_scene.h"
#include "scenes/cg_mode_scene.h"
#include "scenes/event_scene.h"
#include "scenes/game_scene.h"
#include "scenes/idle_scene.h"
#include "scenes/title_scene.h"
#include "shell/scene_controller.h"

// Constructing a scene already has effects, such as loading textures or starting music, so call
// this only for a scene that is about to run.
Scene* constructScene(std::int32_t id) {
    switch (static_cast<SceneId>(id)) {
        case SceneId::Boot:
            return new BootScene();
        case SceneId::Title:
            return new TitleScene();
        case SceneId::Game:
            return new GameScene();
        case SceneId::Event:
            return new EventScene();
        case SceneId::CGMode:
            return new CGModeScene();
        case SceneId::Idle:
            return new IdleScene();
        // The id arrives as a plain number, so a new SceneId yields nullptr until it has its own
        // case here.
        default:
            return nullptr;
    }
}
