// The rules most enemy behaviours share: hurt tint, leaving the ground, turning at walls, facing
// the hero, drawing and firing.
#pragma once

#include <cstdint>

#include "maths/fixed_vec.h"

class Actor;

constexpr std::int32_t kEnemyLayer = 7;
constexpr std::uint32_t kEnemyWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kEnemyHurtTint = 0xFFFF8080u;

// Reads the main timer and then advances it.
std::int32_t advanceCounter(Actor* enemy);
// Red every other 8 frames while hurt.
std::uint32_t enemyTint(const Actor* enemy);
// A knockback upward lifts the enemy before it reads onGround.
void leaveGroundIfRising(Actor* enemy);
void turnAtWalls(Actor* enemy);
void enemyFaceHero(Actor* enemy);
// +speed when facing right, -speed when facing left.
std::int32_t byFacing(const Actor* enemy, std::int32_t speed);
FixedVec enemyHeroPosition();
FixedVec pixelVector(std::int32_t x, std::int32_t y);
// A sprite on the enemy layer at the enemy's position, blend Alpha, angle 0, scale 1.
void drawEnemy(const Actor* enemy, std::int32_t sprite, bool facingRight, std::uint32_t colour);
// A shot of the kind from `at`; a null velocity leaves it still.
void fireEnemyShot(std::int32_t shotKind, const FixedVec& at, const FixedVec* velocity,
                   std::uint8_t facingRight);
// A lob toward the hero: dx * gravity / divisor pixels a frame sideways, within +-limit.
FixedVec lobTowardHero(const Actor* enemy, float divisor, float limit, float verticalSpeed);
