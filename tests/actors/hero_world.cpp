// A world for the hero tests: the application's services with a scripted keyboard, a small stage
// built in the test, and one call per frame with the buttons held in it.
#include "hero_world.h"

#include <gtest/gtest.h>

#include "maths/geometry.h"
#include "platform/dinput/dinput_test_hooks.h"
#include "platform/win32/win32.h"
#include "platform/win32/win32_test_hooks.h"
#include "program/application.h"

namespace hero_test {
namespace {

// The default keyboard keys of buttons 0 to 7: arrows, Z, X, C, V.
constexpr BYTE kButtonKeys[8] = {200, 208, 203, 205, 44, 45, 46, 47};
constexpr const char* kWindowClass = "HeroTestWindow";

}  // namespace

// The floor starts at row 480 / 32 = 15, and the hero starts at y 417, so his terrain box ends at
// 417 + 63 = 480, exactly on the floor.
stage_bytes::Stage standardStage() {
    stage_bytes::Stage stage(40, 20);
    stage.floorFrom(kFloorY / 32);
    stage.heroX = kStartX;
    stage.heroY = kStandingY;
    stage.heroFacing = 1;
    return stage;
}

HeroWorld::HeroWorld() {
    win32_hooks::setModuleFileName(programFolder.windowsPath("ZUR"));
    app = std::make_unique<Application>();
    // The application's start-up builds the angle tables before any actor runs.
    buildTrigTables();

    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kWindowClass;
    RegisterClassA(&windowClass);
    window = CreateWindowExA(0, kWindowClass, "hero test", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600,
                             nullptr, nullptr, instance, nullptr);
    ShowWindow(window, SW_SHOW);
    win32_hooks::setFocus(true);
    dinput_hooks::clearKeyboard();
    BYTE released[256] = {};
    dinput_hooks::setKeyboard(released);

    EXPECT_TRUE(app->input.init(instance, window));
    for (std::uint8_t button = 0; button < 8; ++button) {
        app->input.bind(button, 0, kButtonKeys[button]);
    }
    application = app.get();
    app->actors.create();
}

HeroWorld::~HeroWorld() {
    application = nullptr;
    app.reset();
    dinput_hooks::clearKeyboard();
    win32_hooks::resetWindowing();
}

void HeroWorld::load(const stage_bytes::Stage& stage, bool keepOpen, bool settle) {
    std::vector<std::uint8_t> bytes = stage_bytes::build(stage);
    app->actors.create();
    ASSERT_TRUE(app->stageMap.load(bytes.data(), static_cast<std::uint32_t>(bytes.size()),
                                   app->actors, nullptr));
    // Added after the load and before the first step, since a step with no enemy on the stage can
    // already begin the clear.
    if (keepOpen) {
        app->actors.addEnemy(makeDummy(kKeeperDescriptor, 60, 60));
    }
    if (!settle) {
        return;
    }
    // Ends as soon as the hero stands; the limit of 60 frames turns a hero who never lands into a
    // failed assertion instead of an endless loop.
    for (int frame = 0; frame < 60 && hero().getHeroState() != HeroState::Stand; ++frame) {
        step(kNone);
    }
    ASSERT_EQ(hero().getHeroState(), HeroState::Stand);
}

std::int32_t HeroWorld::step(std::uint8_t buttons) {
    // Bit n of the mask is button n. Both pressed and released keys are written, so a button held
    // in the last frame is let go when its bit is missing: with only bit 4 set, key 44 goes down
    // and the other seven go up.
    for (int button = 0; button < 8; ++button) {
        dinput_hooks::setKey(kButtonKeys[button], (buttons >> button) & 1);
    }
    // The input is read before the actors move, so the buttons act in this same frame.
    app->input.update();
    // The game scene empties the layers every frame; so do we, to keep them small.
    app->graphics.clearAllLayers();
    app->graphics.clearFillLists();
    std::int32_t result = app->actors.update(app->stageMap);
    app->sound.endFrame();
    return result;
}

// Goes on stepping after a frame has reported a result and returns only the last one, so a test
// that needs the exact frame of an ending must call step itself. Zero frames return 0.
std::int32_t HeroWorld::run(int frames, std::uint8_t buttons) {
    std::int32_t result = 0;
    for (int frame = 0; frame < frames; ++frame) {
        result = step(buttons);
    }
    return result;
}

bool HeroWorld::startSound() {
    if (!app->sound.init(window, "\\sound")) {
        return false;
    }
    app->sound.loadAllSounds();
    return true;
}

bool HeroWorld::startGraphics(const char* textureSet) {
    device_form::install(linkedDeviceForm());
    return app->graphics.init(GetModuleHandleA(nullptr), window, 800, 600, false, "ZUR.TIP") &&
           app->graphics.loadTextureSet(textureSet);
}

Hero& HeroWorld::hero() {
    return app->actors.getHero();
}

ActorManager& HeroWorld::actors() {
    return app->actors;
}

StageMap& HeroWorld::map() {
    return app->stageMap;
}

DirectGraphics& HeroWorld::graphics() {
    return app->graphics;
}

// The caller owns the returned actor until it hands it to a list such as the enemy list. The
// descriptor indexes actorKinds directly and must be a valid entry.
Actor* makeDummy(std::int32_t descriptor, std::int32_t pixelX, std::int32_t pixelY) {
    FixedVec position;
    position.setPixels(pixelX, pixelY);
    // Category Hero has no set-up, so the actor takes only what is given here.
    Actor* actor = new Actor(ActorCategory::Hero, 0, &position, nullptr, 1);
    actor->descriptor = &actorKinds[descriptor];
    actor->hitPoints = actorKinds[descriptor].hitPoints;
    // The hit box is moved to stage coordinates once, here. With the empty update below nothing
    // shifts it later, so a test that moves the dummy must move the box as well.
    actor->hitBox = actorKinds[descriptor].hitBox.offsetCopy(position);
    actor->terrainBox = actorKinds[descriptor].terrainBox;
    actor->onUpdate = [](Actor*) {};
    return actor;
}

}  // namespace hero_test
