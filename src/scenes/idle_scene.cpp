// The idle scene: frames run only after a window message arrived.
#include "scenes/idle_scene.h"

IdleScene::IdleScene() : Scene(false) {}

void IdleScene::update() {}
