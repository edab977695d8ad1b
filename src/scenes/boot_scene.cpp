// The boot scene draws nothing; its one frame shows the clear colour.
#include "scenes/boot_scene.h"

#include "accessors/accessors.h"
#include "shell/scene_controller.h"

BootScene::BootScene() : Scene(true) {}

void BootScene::update() {
    getScenes().requestReplace(SceneId::Title);
}
