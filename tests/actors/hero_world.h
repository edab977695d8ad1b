// A world for the hero tests: the application's services with a scripted keyboard, a small stage
// built in the test, and one call per frame with the buttons held in it.
#pragma once

#include <cstdint>
#include <memory>

#include "actors/hero.h"
#include "input/direct_input.h"
#include "stage_bytes.h"
#include "support/temp_folder.h"
#include "world/actor_manager.h"
#include "world/stage_map.h"

class Application;
class DirectGraphics;

namespace hero_test {

// Button masks as the hero reads them.
constexpr std::uint8_t kNone = 0;
constexpr std::uint8_t kUp = buttonMask(Button::Up);
constexpr std::uint8_t kDown = buttonMask(Button::Down);
constexpr std::uint8_t kLeft = buttonMask(Button::Left);
constexpr std::uint8_t kRight = buttonMask(Button::Right);
constexpr std::uint8_t kAttack = buttonMask(Button::Attack);
constexpr std::uint8_t kJump = buttonMask(Button::Jump);
constexpr std::uint8_t kGuard = buttonMask(Button::Guard);

// Pixel coordinates of the standard test stage: 40 x 20 tiles, solid from row 15 (y 480) down.
constexpr std::int32_t kFloorY = 480;
// The hero's terrain box reaches 63 pixels below its position.
constexpr std::int32_t kStandingY = kFloorY - 63;
constexpr std::int32_t kStartX = 400;

stage_bytes::Stage standardStage();

class HeroWorld {
  public:
    HeroWorld();
    ~HeroWorld();
    HeroWorld(const HeroWorld&) = delete;
    HeroWorld& operator=(const HeroWorld&) = delete;

    // Empties the lists and loads the stage, which places the hero, Airborne. Unless asked not
    // to, it adds an enemy out of everybody's way in the top-left corner, so that the stage is
    // not cleared under the test, and runs empty frames until the hero stands on the floor.
    void load(const stage_bytes::Stage& stage, bool keepOpen = true, bool settle = true);
    // One frame of play with these buttons held: input update, then the world update. Returns the
    // world's result (0 play, 1 lost, 2 cleared).
    std::int32_t step(std::uint8_t buttons);
    // `frames` frames with the same buttons; the last result.
    std::int32_t run(int frames, std::uint8_t buttons);
    // Starts the sound service on the folder "sound" of the working directory and loads its
    // effects.
    bool startSound();
    // Starts the graphics device on "ZUR.TIP" and "ZUR.pack" of the working directory and loads
    // one texture set, so that the sprites drawn can be told apart.
    bool startGraphics(const char* textureSet);

    Hero& hero();
    ActorManager& actors();
    StageMap& map();
    DirectGraphics& graphics();

  private:
    // The program's folder for this world, so that the save file lands outside the build tree.
    TempFolder programFolder{"zur-hero"};
    std::unique_ptr<Application> app;
    HWND window = nullptr;
};

// The enemy that keeps the stage open: it hangs where it is put.
constexpr std::int32_t kKeeperDescriptor = 22;

// A plain actor for the hero to touch or be hit by: the given descriptor, no behaviour.
Actor* makeDummy(std::int32_t descriptor, std::int32_t pixelX, std::int32_t pixelY);

}  // namespace hero_test
