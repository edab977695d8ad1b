// The enemies that move through the air: kinds 1 and 7, the thrown kinds 8 to 10 and the flyers
// 20 to 23.
#include "accessors/accessors.h"
#include "actors/enemies.h"
#include "actors/enemy_rules.h"
#include "actors/enemy_shots.h"
#include "graphics/direct_graphics.h"
#include "maths/geometry.h"
#include "world/actor.h"

namespace {

// Moves and draws the airborne enemies, one update call per frame. The crosser, the hover bomber
// and the flyers use frameCounter as a clock for firing or thrust, while the rolling thrown kinds
// use it as their drawing angle. The thrown kinds finish each update through one helper that ties
// their life to their parent. They mark a quiet end with kVanishHitPoints, which thrownDeath reads
// to tell it from a defeat.
constexpr std::int32_t kCrosserReload = 120;
constexpr std::int32_t kBomberReach = 120;
constexpr std::int32_t kBomberReload = 210;
constexpr std::int32_t kThrownLayer = 5;
constexpr std::int32_t kThrownSprite = 6080;
constexpr std::int32_t kBounceSpeed = -20;
constexpr std::int32_t kFlyerThrustFrames = 20;
constexpr std::int32_t kFlyerBrakeFrames = 20;
constexpr float kFlyerBrake = 0.9f;
// The thrown burst keeps its drawing angle, along its flight, in stateWork.
constexpr int kBurstAngle = 0;

// Every thrown kind ends with its boss, and draws itself spinning on the shot layer.
void finishThrown(Actor* enemy, std::int32_t angle) {
    // Runs before the drawing, so a thrown enemy whose parent is gone is still drawn in this
    // update.
    if (!enemy->parent.isAlive()) {
        enemy->hitPoints = kVanishHitPoints;
    }
    getGraphics().drawSpriteAt(kThrownLayer, kThrownSprite, &enemy->position, true,
                               BlendMode::Alpha, kEnemyWhite, angle, 1.0f, 1.0f);
}

// The spin of the rolling kinds follows their speed.
void roll(Actor* enemy) {
    // A speed of 5 adds 40 to the angle each update, and a leftward speed turns it the other way.
    enemy->frameCounter += 8 * enemy->velocity.pixelX();
}

}  // namespace

void crosserUpdate(Actor* enemy) {
    // Turning comes first because the facing sets this update's speed and the bomb's direction.
    turnAtWalls(enemy);
    std::int32_t sprite = enemy->animation.next();
    // The clock runs on while the enemy is hurt, so a reload that ends in that time fires in the
    // first update after it.
    const std::int32_t c = advanceCounter(enemy);
    if (enemy->hurtTimer > 0) {
        sprite = 4010;
    } else {
        enemy->velocity.setPixelX(byFacing(enemy, 7));
        if (c > kCrosserReload) {
            enemy->frameCounter = 0;
            // The bomb starts with the crosser's own sideways speed of 7.
            const FixedVec velocity = enemy->velocity;
            fireEnemyShot(EnemyShotKind::FallingBomb, enemy->position, &velocity,
                          enemy->facingRight);
        }
    }
    drawEnemy(enemy, sprite, enemy->facingRight != 0, enemyTint(enemy));
}

void hoverBomberUpdate(Actor* enemy) {
    std::int32_t sprite = enemy->animation.next();
    if (enemy->hurtTimer > 0) {
        sprite = 4053;
    } else {
        // Unlike the crosser's, this clock stands still while the enemy is hurt.
        const std::int32_t c = advanceCounter(enemy);
        const std::int32_t dx = enemyHeroPosition().pixelX() - enemy->position.pixelX();
        // Farther than 120 pixels away it creeps toward the hero at 1 pixel a frame. Inside that
        // reach the speed is left as it was, so it drifts on until it bombs. A reload completed on
        // the way lets it bomb as soon as it is in reach.
        if (dx < -kBomberReach || dx > kBomberReach) {
            enemy->velocity.setPixelX(dx <= 0 ? -1 : 1);
        } else if (c > kBomberReload) {
            // It stays halted after bombing until the hero is out of reach again.
            enemy->velocity.setPixelX(0);
            enemy->frameCounter = 0;
            static const std::int32_t bombs[3][2] = {{-2, 5}, {0, 6}, {2, 5}};
            for (const auto& bomb : bombs) {
                const FixedVec velocity = pixelVector(bomb[0], bomb[1]);
                fireEnemyShot(EnemyShotKind::SlantBomb, enemy->position, &velocity, 1);
            }
        }
    }
    drawEnemy(enemy, sprite, enemy->facingRight != 0, enemyTint(enemy));
}

void thrownBurstUpdate(Actor* enemy) {
    if (enemy->onGround) {
        fireEnemyShot(EnemyShotKind::Flame, enemy->position, nullptr, 1);
        enemy->hitPoints = kVanishHitPoints;
    } else {
        // Updated only in flight, so the frame of the landing is drawn at the last flight angle.
        enemy->stateWork[kBurstAngle] =
            vectorAngle(enemy->velocity.pixelX(), enemy->velocity.pixelY());
    }
    finishThrown(enemy, enemy->stateWork[kBurstAngle]);
}

void thrownBouncerUpdate(Actor* enemy) {
    roll(enemy);
    if (enemy->onGround) {
        // Every update on the ground sets the same upward speed, so the bounces do not weaken.
        enemy->velocity.setPixelY(kBounceSpeed);
    }
    // Sideways speed keeps the bouncer alive; one thrown straight up or down vanishes in its first
    // update.
    if (enemy->velocity.pixelX() == 0) {
        enemy->hitPoints = kVanishHitPoints;
    }
    finishThrown(enemy, enemy->frameCounter);
}

void thrownRollerUpdate(Actor* enemy) {
    roll(enemy);
    if (enemy->velocity.pixelX() == 0) {
        enemy->hitPoints = kVanishHitPoints;
    }
    finishThrown(enemy, enemy->frameCounter);
}

// Only a thrown enemy that was defeated gives score, effect and drops; one that landed, stopped or
// lost its parent gives none.
void thrownDeath(Actor* enemy) {
    if (enemy->hitPoints != kVanishHitPoints) {
        enemyDefaultDeath(enemy);
    }
}

// One cycle is thrust, coast, brake and restart, tested from the latest phase back. With period 40
// it pushes at counts 0 to 20, coasts from 21 to 60, brakes from 61 to 80 and restarts at 81.
void flyerUpdate(Actor* enemy) {
    turnAtWalls(enemy);
    const std::int32_t c = advanceCounter(enemy);
    const std::int32_t thrust = enemy->param[kFlyerThrust];
    const std::int32_t period = enemy->param[kFlyerPeriod];
    // Being hurt brakes in place of the current phase while the clock runs on, so thrust that
    // falls in this time is lost.
    if (enemy->hurtTimer != 0) {
        enemy->velocity.scaleX(kFlyerBrake);
    } else if (c > period + kFlyerThrustFrames + kFlyerBrakeFrames) {
        enemy->frameCounter = 0;
    } else if (c > period + kFlyerThrustFrames) {
        enemy->velocity.scaleX(kFlyerBrake);
    } else if (c <= kFlyerThrustFrames && period != 0) {
        const float push = static_cast<float>(thrust * c) / static_cast<float>(period);
        enemy->velocity.addXf(enemy->facingRight ? push : -push);
    }
    drawEnemy(enemy, enemy->param[kFlyerSprite], enemy->facingRight != 0, enemyTint(enemy));
}
