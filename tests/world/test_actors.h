// Actors for the world tests: a category without a set-up function, descriptors made up for the
// case at hand, and a stage map loaded from bytes built in the test.
#pragma once

#include <cstdint>
#include <vector>

#include "support/stage_builder.h"
#include "world/actor.h"
#include "world/actor_manager.h"
#include "world/stage_map.h"

namespace test_actors {

// No set-up function is registered for this category, so the test sets every field itself.
constexpr std::int32_t kBareCategory = 99;

inline ActorKind kind(const Rect& hitBox, std::int32_t hitPoints = 10, std::int32_t damage = 0,
                      std::int32_t knockback = 0, float knockbackFactor = 0.0f,
                      std::uint8_t noGravity = 1, std::uint8_t noTerrain = 1) {
    ActorKind k;
    return k.set(hitBox, hitBox, hitPoints, damage, 0, knockback, knockbackFactor, noGravity,
                 noTerrain);
}

inline Rect box(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
    Rect result;
    return result.set(l, t, r, b);
}

// A bare actor with the descriptor's boxes and hit points, at a position in whole pixels.
inline Actor* make(const ActorKind& descriptor, std::int32_t x = 0, std::int32_t y = 0,
                   std::uint8_t facingRight = 1) {
    FixedVec position;
    position.setPixels(x, y);
    Actor* actor = new Actor(kBareCategory, 0, &position, nullptr, facingRight);
    actor->descriptor = &descriptor;
    actor->hitBox = descriptor.hitBox;
    actor->terrainBox = descriptor.terrainBox;
    actor->hitPoints = descriptor.hitPoints;
    return actor;
}

// Loads a stage into `map` without a graphics device; the hero goes to `actors`.
inline bool load(StageMap& map, ActorManager& actors, const stage_builder::Stage& stage) {
    const std::vector<std::uint8_t> bytes = stage_builder::build(stage);
    return map.load(bytes.data(), static_cast<std::uint32_t>(bytes.size()), actors, nullptr);
}

}  // namespace test_actors
