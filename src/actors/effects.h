// Effects: short visual events (explosions, dust, rings, sparks, the heal glow, rising numbers)
// that take part in no hit test.
#pragma once

#include <cstdint>

class Actor;

enum class EffectKind : std::int32_t {
    Explosion = 0,
    Dust = 1,
    Ring = 2,
    HitSpark = 3,
    GuardSpark = 4,
    HealGlow = 5,
    RisingNumber = 6,
};
constexpr int kEffectKindCount = 7;

// The param slot 0 by kind: the explosion's scale, the hit spark's angle, the rising number's
// value.
constexpr int kEffectExplosionScale = 0;
constexpr int kEffectSparkAngle = 0;
constexpr int kEffectNumber = 0;

// The Effect entry of categorySetUp: behaviour by kind, descriptor 60 for every effect.
void setUpEffect(Actor* actor, std::int32_t kind);
