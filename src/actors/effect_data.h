// The sprite sequences of the effects, indexed by EffectKind.
#pragma once

#include <cstdint>

#include "actors/effects.h"

extern const std::int32_t* const effectAnimations[kEffectKindCount];

constexpr std::int32_t kRingBackSpriteOffset = 1;
// Digits 0 to 9 are sprites 20 to 29.
constexpr std::int32_t kFirstDigitSprite = 20;
