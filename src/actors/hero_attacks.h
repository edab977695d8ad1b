// The nine hero attacks: the hit boxes that the hero's attack states create, with their
// animations, offsets from the hero, lifetimes, sounds and sparks.
#pragma once

#include <cstdint>

class Actor;

constexpr int kHeroAttackKindCount = 9;

// The kind numbers, by the state that makes each attack.
namespace HeroAttackId {
constexpr std::int32_t Air = 0;
constexpr std::int32_t Crouch = 1;
constexpr std::int32_t GaugeSwing = 2;
constexpr std::int32_t GaugeWave = 3;
constexpr std::int32_t Dash = 4;
constexpr std::int32_t Rising = 5;
constexpr std::int32_t Stand = 6;
constexpr std::int32_t Walk = 7;
constexpr std::int32_t CounterBurst = 8;
}  // namespace HeroAttackId

// The HeroAttack entry of categorySetUp: descriptor, behaviour and hit reaction by kind 0 to 8.
void setUpHeroAttack(Actor* actor, std::int32_t kind);
// Kinds 0 to 7: the hit sound by distance and a hit spark on the target.
void heroAttackDefaultHit(Actor* attack, Actor* target);
