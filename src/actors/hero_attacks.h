// The nine hero attacks: the hit boxes that the hero's attack states create, with their
// animations, offsets from the hero, lifetimes, sounds and sparks.
#pragma once

#include <cstdint>

class Actor;

constexpr int kHeroAttackKindCount = 9;

// The HeroAttack entry of categorySetUp: descriptor, behaviour and hit reaction by kind 0 to 8.
void setUpHeroAttack(Actor* actor, std::int32_t kind);
// Kinds 0 to 7: the hit sound by distance and a hit spark on the target.
void heroAttackDefaultHit(Actor* attack, Actor* target);
