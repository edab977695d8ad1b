// The shots that bosses fire (shot kinds 12 to 19, 21 and 22): their set-up and behaviours.
// setUpEnemyShot hands these kinds to setUpBossShot; the firing boss writes its own values after.
#pragma once

#include <cstdint>

class Actor;

namespace BossShotKind {
constexpr std::int32_t FanBolt = 12;
constexpr std::int32_t RisingDrop = 13;
constexpr std::int32_t TrailDrop = 14;
constexpr std::int32_t HomingMine = 15;
constexpr std::int32_t StrikeArea = 16;
constexpr std::int32_t Missile = 17;
constexpr std::int32_t SpinningDisc = 18;
constexpr std::int32_t PullingColumn = 19;
constexpr std::int32_t ExtendingArm = 21;
constexpr std::int32_t SpinningStar = 22;
}  // namespace BossShotKind

bool isBossShotKind(std::int32_t kind);
// Descriptor, starting animation, the fields the shot sets itself at creation, and its slots.
// Position, velocity and facing must already be stored. Other kinds are left untouched.
void setUpBossShot(Actor* shot, std::int32_t kind);

// Per-kind parts of the set-up, for callers that set the shared fields themselves.
void fanBoltInit(Actor* shot);
void trailDropInit(Actor* shot);
void extendingArmInit(Actor* shot);

// onUpdate of each kind: behaviour and drawing.
void fanBoltUpdate(Actor* shot);
void risingDropUpdate(Actor* shot);
void trailDropUpdate(Actor* shot);
void homingMineUpdate(Actor* shot);
void strikeAreaUpdate(Actor* shot);
void missileUpdate(Actor* shot);
void spinningDiscUpdate(Actor* shot);
void pullingColumnUpdate(Actor* shot);
void extendingArmUpdate(Actor* shot);
void spinningStarUpdate(Actor* shot);

// onHitBox of the kinds with a box of their own.
void homingMineHitBox(Actor* shot);
void pullingColumnHitBox(Actor* shot);
void extendingArmHitBox(Actor* shot);
