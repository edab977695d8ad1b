// The game's scene factory, which the program gives the scene controller.
#pragma once

#include <cstdint>

class Scene;

// The scene object of a number, nullptr for a number the game has no scene class for. The one
// place in the program that knows the scene classes.
Scene* constructScene(std::int32_t id);
