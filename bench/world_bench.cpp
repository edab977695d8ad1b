// The world's frame and a stage load: one ActorManager::update with every list full (1,240
// actors and the hero) on a 200 by 30 tile stage, and loading that stage from its bytes.
// Goals: the update under 0.5 ms, the load under 5 ms, on one core.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "program/application.h"
#include "world/actor.h"
#include "world/actor_kind.h"
#include "world/actor_manager.h"
#include "world/stage_map.h"

namespace {

// Times the game world on a synthetic stage. The stage is assembled as bytes in memory and loaded
// through the game's own stage map; one benchmark repeats that load, the other fills the actor
// lists and repeats the update. Both work on one shared application that lives until the process
// ends. The actors get an update callback that restores their health and turns them around, so
// that the load stays steady from one iteration to the next.
constexpr std::int32_t kWidth = 200;
constexpr std::int32_t kHeight = 30;
constexpr std::int32_t kFloorRow = 25;

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}

// Overwrites four bytes already present, for fields whose value is known only once later parts are
// appended; at + 4 must not exceed the size.
void patch32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}

// A stage of 200 by 30 tiles: a floor, platforms and walls every few columns, a damaging strip.
std::vector<std::uint8_t> buildStage() {
    std::vector<std::uint8_t> out = {'I', 'M', 'P', 'D'};
    // With the four letters this makes a header of 28 bytes. The fields at 8, 12, 16 and 20
    // receive the offsets of the parts as each begins: 28, 32, 6040 and 7064. The one at 4 gets
    // the total, 7080, and the one at 24 stays zero.
    for (int i = 0; i < 6; ++i) {
        put32(out, 0);
    }
    patch32(out, 8, static_cast<std::uint32_t>(out.size()));
    put32(out, 0);
    patch32(out, 12, static_cast<std::uint32_t>(out.size()));
    put32(out, kWidth);
    put32(out, kHeight);
    // One byte a tile, row by row, in the order the width and height before it imply. The first
    // matching case wins.
    for (std::int32_t r = 0; r < kHeight; ++r) {
        for (std::int32_t c = 0; c < kWidth; ++c) {
            std::uint8_t tile = 0;
            if (r >= kFloorRow) {
                tile = 1;
            } else if (r == 18 && c % 12 < 5) {
                tile = 2;
            } else if (r > 20 && c % 40 == 0) {
                tile = 1;
            } else if (r == 24 && c % 17 == 3) {
                tile = 3;
            }
            out.push_back(tile);
        }
    }
    patch32(out, 16, static_cast<std::uint32_t>(out.size()));
    const std::uint8_t attributes[4][4] = {{0, 0, 0, 0}, {0, 3, 0, 0}, {0, 2, 0, 0}, {0, 0, 0, 4}};
    // A tile is one byte, so there are 256 entries of four bytes; tiles from 4 up repeat the zeros
    // of tile 0.
    for (int t = 0; t < 256; ++t) {
        const std::uint8_t* a = attributes[t < 4 ? t : 0];
        out.insert(out.end(), a, a + 4);
    }
    patch32(out, 20, static_cast<std::uint32_t>(out.size()));
    put32(out, 1);
    // The middle of the map, 100 tiles of 32 pixels in. The height below is 800 - 63 = 737, just
    // above the floor's top edge.
    put32(out, 3200);
    put32(out, kFloorRow * 32 - 63);
    put32(out, 1);
    patch32(out, 4, static_cast<std::uint32_t>(out.size()));
    return out;
}

// Keeps a listed actor alive and walking back and forth, so the lists stay full.
void pace(Actor* self) {
    self->hitPoints = 1000;
    self->hurtTimer = 0;
    const std::int32_t x = self->position.pixelX();
    // Turns at a wall or on every 120th count. The counter does not advance on an update that hit
    // a wall, because the second test is then skipped.
    if (self->hitWall || ++self->frameCounter % 120 == 0) {
        self->facingRight ^= 1;
    }
    // The map's edges overrule the turn above, so an actor near either end heads back inside.
    if (x < 100) {
        self->facingRight = 1;
    } else if (x > kWidth * 32 - 100) {
        self->facingRight = 0;
    }
    self->velocity.setPixelX(self->facingRight ? 2 : -2);
}

// Adds capacity actors and expects room for them all. The salt shifts the positions, so that the
// lists do not lie on top of one another.
void fill(ActorList& list, std::uint32_t capacity, int descriptor, std::uint32_t salt) {
    for (std::uint32_t i = 0; i < capacity; ++i) {
        FixedVec position;
        // Spread over the map, a quarter of them around the hero at x 3200.
        const std::int32_t x = (i % 4 == 0) ? 3100 + static_cast<std::int32_t>(i % 200)
                                            : static_cast<std::int32_t>((i * 97 + salt) % 6300);
        // Heights run from 300 to 749, above the floor at 800. With salt 3, actor 5 lands at 508,
        // 458 and actor 8, one of those near the hero, at 3128, 551.
        position.setPixels(x + 20, 300 + static_cast<std::int32_t>((i * 31 + salt) % 450));
        Actor* actor = new Actor(99, 0, &position, nullptr, i % 2);
        // The kind and both boxes are set after construction, since the actor was built with
        // another number, not with this descriptor.
        actor->descriptor = &actorKinds[descriptor];
        actor->terrainBox = actorKinds[descriptor].terrainBox;
        actor->hitBox = actorKinds[descriptor].hitBox;
        actor->onUpdate = pace;
        // Run once by hand, so that health, direction and speed are already set before the first
        // update.
        pace(actor);
        list.add(actor);
    }
}

Application& benchApplication() {
    static Application* app = [] {
        Application* created = new Application;
        // The game's global pointer is set along with the only instance, before either benchmark
        // uses it.
        application = created;
        return created;
    }();
    return *app;
}

void BM_WorldUpdateFullLists(benchmark::State& state) {
    Application& app = benchApplication();
    const std::vector<std::uint8_t> bytes = buildStage();
    // The benchmark library may call this function several times on the shared application, so
    // each call sets the world up again, from create() through the stage to the lists.
    app.actors.create();
    app.stageMap.load(bytes.data(), static_cast<std::uint32_t>(bytes.size()), app.actors, nullptr);
    fill(app.actors.heroAttackList(), ActorManager::kHeroAttackCapacity, 26, 1);
    fill(app.actors.bossList(), ActorManager::kBossCapacity, 3, 2);
    fill(app.actors.enemyList(), ActorManager::kEnemyCapacity, 21, 3);
    fill(app.actors.enemyShotList(), ActorManager::kEnemyShotCapacity, 35, 4);
    fill(app.actors.effectList(), ActorManager::kEffectCapacity, 60, 5);
    fill(app.actors.dropList(), ActorManager::kDropCapacity, 58, 6);
    for (auto _ : state) {
        // No render pass runs here, so the layers and fill lists are cleared by hand; this counts
        // towards the measured time.
        app.graphics.clearAllLayers();
        app.graphics.clearFillLists();
        // Keep the hero in play: hits and tile damage would otherwise end it.
        app.actors.getHero().hitPoints = 127;
        benchmark::DoNotOptimize(app.actors.update(app.stageMap));
    }
    // Counted after the loop: a total below the 1,240 listed actors would show that the lists did
    // not stay full and the time covers less work.
    std::uint32_t held = app.actors.heroAttackList().count() + app.actors.bossList().count() +
                         app.actors.enemyList().count() + app.actors.enemyShotList().count() +
                         app.actors.effectList().count() + app.actors.dropList().count();
    state.counters["actors"] = held;
    // Shown beside the result for comparison only, in microseconds; nothing fails when the time
    // exceeds it.
    state.counters["goal_us"] = 500;
}

void BM_StageLoad200x30(benchmark::State& state) {
    Application& app = benchApplication();
    // Built outside the loop, so only the loading is timed, each time into the same stage map.
    const std::vector<std::uint8_t> bytes = buildStage();
    for (auto _ : state) {
        benchmark::DoNotOptimize(app.stageMap.load(
            bytes.data(), static_cast<std::uint32_t>(bytes.size()), app.actors, nullptr));
    }
    state.counters["goal_us"] = 5000;
}

}  // namespace

BENCHMARK(BM_WorldUpdateFullLists)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StageLoad200x30)->Unit(benchmark::kMicrosecond);
