// The scene base: the message fetch of polling and blocking scenes.
#include "scenes/scene.h"

Scene::Scene(bool polling) : messageFetch(messageFetchers[polling ? 1 : 0]) {}

Scene::~Scene() = default;
