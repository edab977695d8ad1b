// Drops: the score and heal pickups that dead enemies and wrecks throw out, and the burning wreck
// a boss leaves behind.
#pragma once

#include <cstdint>

class Actor;
struct FixedVec;

enum class DropKind : std::int32_t {
    ScorePickup = 0,
    HealPickup = 1,
    BossWreck = 2,
};

// Pickups' param slots: whether it stood on the ground and its speed in whole pixels, both as the
// last update left them, so that a landing can be told and bounced from.
constexpr int kPickupWasOnGround = 0;
constexpr int kPickupLastSpeedX = 1;
constexpr int kPickupLastSpeedY = 2;
// The boss wreck's param slots: the effect kind it sets off, how many 32-frame periods it burns,
// the sprite it shows and the scale of its explosions.
constexpr int kWreckEffectKind = 0;
constexpr int kWreckPeriods = 1;
constexpr int kWreckSprite = 2;
constexpr int kWreckExplosionScale = 3;

// The Drop entry of categorySetUp.
void setUpDrop(Actor* actor, std::int32_t kind);
// Throws count drops of one kind upward in a fan from one position (at most 25 pixels a frame up).
void spawnDrops(DropKind kind, const FixedVec& position, std::int32_t count);

void scorePickupInit(Actor* pickup);
void healPickupInit(Actor* pickup);
void wreckInit(Actor* wreck);

void scorePickupUpdate(Actor* pickup);
void healPickupUpdate(Actor* pickup);
void wreckUpdate(Actor* wreck);

// onHit slots: the hero touched the drop.
void scorePickupTaken(Actor* pickup, Actor* hero);
void healPickupTaken(Actor* pickup, Actor* hero);
void wreckHit(Actor* wreck, Actor* hero);

// Drops end silently.
void scorePickupDeath(Actor* pickup);
void healPickupDeath(Actor* pickup);
void wreckDeath(Actor* wreck);
