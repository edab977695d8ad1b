// What every boss behaviour shares: the hurt tint, turning toward the hero, the timeline step,
// spawning shots and enemies, drawing, and the death into a burning wreck.
#pragma once

#include <cstdint>

#include "actors/boss_data.h"
#include "maths/fixed_vec.h"

class Actor;

constexpr std::uint32_t kBossWhite = 0xFFFFFFFF;
constexpr std::uint32_t kBossHurtTint = 0xFFFF8080;
constexpr int kBossLayer = 7;
// The param slot that keeps the sprite the boss drew last, which its wreck shows.
constexpr int kBossSprite = 2;

// Red while bit 3 of the hurt timer is set, so a hurt boss blinks every 8 frames.
std::uint32_t bossTint(const Actor* boss);
FixedVec heroPosition();
std::int32_t heroPixelX();
// The hero's x in whole pixels lies right of the boss's.
bool heroIsRightOf(const Actor* boss);
void faceHero(Actor* boss);
// A position in whole pixels.
FixedVec pixelPoint(std::int32_t x, std::int32_t y);

// Reads frameCounter as c, counts it on, and carries out the row for c (if any) with the
// kind's sequences.
void runTimeline(Actor* boss, const BossTimeline& timeline, const std::int32_t* const* animations);

// A new enemy shot or enemy, not yet listed, so that the caller can set its values before it
// hands it to the list (ActorManager::addEnemyShot, addEnemy). With a parent, the new actor
// follows the boss's life.
Actor* makeShot(const Actor* boss, std::int32_t shotKind, const FixedVec& at,
                const FixedVec* velocity, std::uint8_t facingRight, bool withParent);
Actor* makeEnemy(const Actor* boss, std::int32_t enemyKind, const FixedVec& at,
                 const FixedVec* velocity, std::uint8_t facingRight, bool withParent);

// Stores the sprite for the wreck and queues it on the boss layer, mirrored when facing left.
void drawBoss(Actor* boss, std::int32_t sprite, std::uint32_t colour);

// One wreck of `periods` 32-frame periods at `at` showing `sprite`; explosionScale 0 keeps the
// wreck's own scale.
void leaveWreck(const Actor* boss, const FixedVec& at, std::int32_t sprite, std::int32_t periods,
                std::int32_t explosionScale);
// Wreck, score and the end of every enemy and shot (and of the bosses too when asked).
void bossDeath(Actor* boss, std::int32_t periods, bool withBosses);
