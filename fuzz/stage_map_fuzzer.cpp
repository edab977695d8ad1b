// Feeds arbitrary bytes to the stage reader: loading must neither crash nor read outside the
// bytes, and a map it accepts must be safe to collide with, walk on and place a camera over.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "program/application.h"
#include "world/actor_manager.h"
#include "world/stage_map.h"

namespace {

// Behaviours reach the manager through the accessors; the application is never destroyed, so no
// save file is written.
Application& fuzzApplication() {
    static Application* app = [] {
        Application* created = new Application;
        application = created;
        return created;
    }();
    return *app;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > UINT32_MAX) {
        return 0;
    }
    // Most inputs would stop at the total-size check; make it match so the blocks get read.
    std::vector<std::uint8_t> bytes(data, data + size);
    if (size >= 8) {
        for (int i = 0; i < 4; ++i) {
            bytes[4 + i] = static_cast<std::uint8_t>(size >> (8 * i));
        }
    }
    Application& app = fuzzApplication();
    app.actors.create();
    StageMap& map = app.stageMap;
    if (!map.load(bytes.data(), static_cast<std::uint32_t>(size), app.actors, nullptr)) {
        return 0;
    }
    Hero& hero = app.actors.getHero();
    hero.updateHitBox();
    const Rect box = hero.facingTerrainBox();
    // Full-speed moves in the four diagonal directions from the hero's start.
    for (const std::int32_t dx : {31, -31}) {
        for (const std::int32_t dy : {31, -31}) {
            FixedVec position = hero.position;
            FixedVec velocity;
            velocity.setPixels(dx, dy);
            std::uint8_t onGround = 0;
            map.clampToMap(box, position, velocity);
            map.collide(box, position, velocity, onGround);
        }
    }
    hero.onGround = 1;
    map.applyTileEffects(hero);
    map.cameraFor(hero.position.pixelX(), hero.position.pixelY());
    map.sweepBounds();
    return 0;
}
