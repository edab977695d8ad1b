// What tells the nine hero attacks apart: animation, sounds, offset from the hero and what keeps
// each one alive.
#pragma once

#include <cstdint>

#include "actors/hero.h"
#include "actors/hero_attacks.h"

constexpr std::int32_t kNoSound = -1;
// In a sprite offset list: the offset for every sprite not listed before it.
constexpr std::int32_t kAnySprite = -1;

struct SpriteOffset {
    std::int32_t sprite;
    std::int32_t x;
    std::int32_t y;
};

struct HeroAttackKind {
    // Null for the kinds that are not animated.
    const std::int32_t* animation;
    std::int32_t creationSound;
    std::int32_t hitSound;
    // Offset from the hero for facing right (mirrored for facing left); kinds that change it
    // with the sprite shown have a list ending in kAnySprite instead.
    std::int32_t offsetX;
    std::int32_t offsetY;
    const SpriteOffset* spriteOffsets;
    // The attack lives only while the hero is in this state, when set.
    bool needsHeroState;
    HeroState heroState;
    // The attack lives only while the hero lives.
    bool needsHeroAlive;
};

extern const HeroAttackKind heroAttackKinds[kHeroAttackKindCount];

constexpr std::int32_t kGaugeWaveSprite = 3820;
constexpr std::int32_t kGaugeWaveSpeed = 15;
