// The five boss kinds: the Boss entry of the category set-up table and each kind's slots.
#pragma once

#include <cstdint>

class Actor;

constexpr std::int32_t kBossKindCount = 5;

// Calls the kind's init and fills its death, update and hit-box slots; other kinds are left
// without a descriptor, so the next sweep removes them.
void setUpBoss(Actor* actor, std::int32_t kind);

// Kind 0, the hovering gunner. Its stateWork by state: the flight (1) and the dash (2) count
// their clock in slot 0 and keep beside it the flight's mode and updates left, or the dash's
// length; the fan (3) keeps its shots, step and angle in slots 0 to 2 and its clock in slot 3
// (0 = not yet aimed), where the rain, the drop and the wait (4 to 6) count theirs too.
constexpr int kGunnerClock = 0;
constexpr int kGunnerFlightMode = 1;
constexpr int kGunnerFlightLeft = 2;
constexpr int kGunnerDashLength = 1;
constexpr int kGunnerFanShotsLeft = 0;  // shots still to fire, minus one
constexpr int kGunnerFanStep = 1;
constexpr int kGunnerFanAngle = 2;  // of the next shot
constexpr int kGunnerShotClock = 3;

void boss0Init(Actor* boss);
void boss0Death(Actor* boss);
void boss0Update(Actor* boss);
void boss0HitBox(Actor* boss);

// Kind 1, the leaping brawler. Every state but the leap counts its clock in stateWork slot 0;
// the leap keeps its phase there (0 starting, 1 rising, 2 diving) and the dive's angle in slot 1.
constexpr int kBrawlerClock = 0;
constexpr int kBrawlerLeapPhase = 0;
constexpr int kBrawlerDiveAngle = 1;

void boss1Init(Actor* boss);
void boss1Death(Actor* boss);
void boss1Update(Actor* boss);
void boss1HitBox(Actor* boss);

// Kind 2, the corner floater. Every state with a clock counts it in stateWork slot 0; the
// flight keeps its mode (a corner number once resolved) and its updates left beside it.
constexpr int kFloaterClock = 0;
constexpr int kFloaterFlightMode = 1;
constexpr int kFloaterFlightLeft = 2;

void boss2Init(Actor* boss);
void boss2Death(Actor* boss);
void boss2Update(Actor* boss);
void boss2HitBox(Actor* boss);

// Kind 3, the two-part thrower: its states count their clock in stateWork slot 0, and the
// throw reads which enemy to throw from slot 1 (0 lob, 1 high arc, 2 low arc); param keeps the
// lower body's last sprite beside the upper one's (kBossSprite).
constexpr int kThrowerClock = 0;
constexpr int kThrowerThrowKind = 1;
constexpr int kThrowerLowerSprite = 3;

void boss3Init(Actor* boss);
void boss3Death(Actor* boss);
void boss3Update(Actor* boss);
void boss3HitBox(Actor* boss);

// Kind 4, the walker.
void boss4Init(Actor* boss);
void boss4Death(Actor* boss);
void boss4Update(Actor* boss);
void boss4HitBox(Actor* boss);
