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

// Slots the firing boss writes or the tests read.
// Fan bolt: its drawing angle, the direction of its starting velocity.
constexpr int kFanBoltAngle = 0;
// Rising and trail drops: the point in whole pixels the boss sends them to.
constexpr int kDropTargetX = 0;
constexpr int kDropTargetY = 1;
// Trail drop, from its first update on: its positions of the frame before and of this frame.
constexpr int kTrailOlderX = 0;
constexpr int kTrailOlderY = 1;
constexpr int kTrailLatestX = 2;
constexpr int kTrailLatestY = 3;
// Strike area (param): the boss's state when it fired; the area ends when the boss leaves it.
constexpr int kStrikeFiringState = 0;
// Pulling column: frames left to live.
constexpr int kColumnFramesLeft = 3;
// Extending arm (param): the head's x in whole pixels and its speed a frame.
constexpr int kArmHeadX = 0;
constexpr int kArmHeadSpeed = 1;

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
