// The hero's sprite sequences, one per HeroState.
#pragma once

#include <cstdint>

#include "actors/hero.h"

// Pairs of (sprite id, frames); frames -1 holds the sprite, 0 loops to the start.
extern const std::int32_t* const heroAnimations[kHeroStateCount];
