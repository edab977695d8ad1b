// The constant descriptor of an actor kind: its boxes and combat numbers.
#pragma once

#include <cstdint>

#include "maths/fixed_vec.h"

struct ActorKind {
    // Actor-against-actor box relative to the position, not mirrored for facing.
    Rect hitBox;
    // Tile-collision box relative to the position, drawn for facing right.
    Rect terrainBox;
    std::int32_t hitPoints = 0;
    // Taken from whatever this kind touches by the default hit reaction.
    std::int32_t damage = 0;
    std::int32_t score = 0;
    // Push in whole pixels per frame given to what this kind hits.
    std::int32_t knockback = 0;
    // How strongly this kind is pushed when hit; 0 means never.
    float knockbackFactor = 0.0f;
    std::uint8_t noGravity = 0;
    std::uint8_t noTerrain = 0;

    constexpr ActorKind& set(const Rect& newHitBox, const Rect& newTerrainBox,
                             std::int32_t newHitPoints, std::int32_t newDamage,
                             std::int32_t newScore, std::int32_t newKnockback,
                             float newKnockbackFactor, std::uint8_t newNoGravity,
                             std::uint8_t newNoTerrain) {
        hitBox = newHitBox;
        terrainBox = newTerrainBox;
        hitPoints = newHitPoints;
        damage = newDamage;
        score = newScore;
        knockback = newKnockback;
        knockbackFactor = newKnockbackFactor;
        noGravity = newNoGravity;
        noTerrain = newNoTerrain;
        return *this;
    }
};

constexpr int kActorKindCount = 61;

// The 61 descriptors of the game (defined with the behaviours in actors/actor_kinds.cpp).
extern const ActorKind actorKinds[kActorKindCount];
