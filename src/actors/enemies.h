// Enemies: the Enemy entry of the category set-up table, the default death and the behaviours of
// the twenty-four enemy kinds.
#pragma once

#include <cstdint>

class Actor;

constexpr std::int32_t kEnemyKindCount = 24;

// Slots that the set-up fills for the behaviours, or that several files read.
// Every kind (param): the effect kind its default death sets off.
constexpr int kEnemyDeathEffect = 0;
// Flyers, kinds 20 to 23 (param): their variant's sprite, thrust and thrust period.
constexpr int kFlyerSprite = 1;
constexpr int kFlyerThrust = 2;
constexpr int kFlyerPeriod = 3;
// The bobber, kind 15: the height it bobs about and its last bobbing speed (param); frames in its
// state, and how long a move lasts as its timetable gave it (stateWork).
constexpr int kBobberHomeY = 1;
constexpr int kBobberSpeed = 2;
constexpr int kBobberClock = 0;
constexpr int kBobberMoveFrames = 1;
// The scheduled gunner, kind 19 (stateWork): walking frames left as its timetable gave them;
// frames in its shooting state.
constexpr int kScheduledGunnerWalkLeft = 0;
constexpr int kScheduledGunnerClock = 0;

// The Enemy entry of categorySetUp; kinds outside 0 to 23 are left without a descriptor.
void setUpEnemy(Actor* actor, std::int32_t kind);
// Score, one effect of kind param[kEnemyDeathEffect], then the two fans of drops.
void enemyDefaultDeath(Actor* enemy);

// Ground enemies.
void walkerUpdate(Actor* enemy);        // kind 0
void levelShooterUpdate(Actor* enemy);  // kind 2
void chargerUpdate(Actor* enemy);       // kind 3
void chargerHitBox(Actor* enemy);
void hopperUpdate(Actor* enemy);           // kind 12
void chasingHopperUpdate(Actor* enemy);    // kind 13
void scheduledGunnerUpdate(Actor* enemy);  // kind 19

// Standing and hovering shooters.
void bomberTurretUpdate(Actor* enemy);  // kind 4
void lobberUpdate(Actor* enemy);        // kind 5
void cannonUpdate(Actor* enemy);        // kind 6
void waveCasterUpdate(Actor* enemy);    // kind 11
void heaterUpdate(Actor* enemy);        // kind 14
void heaterDeath(Actor* enemy);
void bobberUpdate(Actor* enemy);  // kind 15
void bobberHitBox(Actor* enemy);
void volcanoUpdate(Actor* enemy);      // kind 16
void regeneratorUpdate(Actor* enemy);  // kind 17
void fanTurretUpdate(Actor* enemy);    // kind 18

// Flying and thrown enemies.
void crosserUpdate(Actor* enemy);        // kind 1
void hoverBomberUpdate(Actor* enemy);    // kind 7
void thrownBurstUpdate(Actor* enemy);    // kind 8
void thrownBouncerUpdate(Actor* enemy);  // kind 9
void thrownRollerUpdate(Actor* enemy);   // kind 10
void thrownDeath(Actor* enemy);
void flyerUpdate(Actor* enemy);  // kinds 20 to 23
