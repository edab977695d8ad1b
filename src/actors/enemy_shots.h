// Enemy shots: the EnemyShot entry of the category set-up table and the shots that enemies fire
// (kinds 0 to 11 and 20); the bosses' kinds are handed to setUpBossShot.
#pragma once

#include <cstdint>

class Actor;

namespace EnemyShotKind {
constexpr std::int32_t FallingBomb = 0;
constexpr std::int32_t Splash = 1;
constexpr std::int32_t GroundShot = 2;
constexpr std::int32_t Bomb = 3;
constexpr std::int32_t LevelShot = 4;
constexpr std::int32_t SlantBomb = 5;
constexpr std::int32_t Wave = 6;
constexpr std::int32_t Blast = 7;
constexpr std::int32_t Lob = 8;
constexpr std::int32_t Ember = 9;
constexpr std::int32_t BreakingShot = 10;
constexpr std::int32_t Beam = 11;
constexpr std::int32_t Flame = 20;
}  // namespace EnemyShotKind

// Param slots the tests read. The slant bomb: its drawing angle. The breaking shot: the speed it
// was fired with in whole pixels (any other speed means it struck something) and its angle.
constexpr int kSlantBombAngle = 0;
constexpr int kBreakingShotSpeedX = 0;
constexpr int kBreakingShotSpeedY = 1;
constexpr int kBreakingShotAngle = 2;

// The EnemyShot entry of categorySetUp; other kinds are left untouched.
void setUpEnemyShot(Actor* actor, std::int32_t kind);

void fallingBombUpdate(Actor* shot);
void fallingBombDeath(Actor* shot);
void splashUpdate(Actor* shot);
void splashHitBox(Actor* shot);
void groundShotUpdate(Actor* shot);
void bombUpdate(Actor* shot);
void levelShotUpdate(Actor* shot);
void slantBombUpdate(Actor* shot);
void waveUpdate(Actor* shot);
void waveHitBox(Actor* shot);
void blastUpdate(Actor* shot);
void blastHitBox(Actor* shot);
void lobUpdate(Actor* shot);
void emberUpdate(Actor* shot);
void breakingShotUpdate(Actor* shot);
void beamUpdate(Actor* shot);
void flameUpdate(Actor* shot);
