// The enemies that walk, hop or charge along the ground: kinds 0, 2, 3, 12, 13 and 19.
#include "actors/enemies.h"
#include "actors/enemy_data.h"
#include "actors/enemy_rules.h"
#include "actors/enemy_shots.h"
#include "world/actor.h"

namespace {

// The walker strides while its counter reads 0 to 300, stands from 301 to 360, and leaps on the
// first grounded, unhurt frame that reads 361 or more.
constexpr std::int32_t kWalkFrames = 300;
constexpr std::int32_t kPauseEnd = 360;
constexpr std::int32_t kLevelRange = 128;
constexpr std::int32_t kLevelShotRaise = 24;
constexpr std::int32_t kLevelReload = 110;
constexpr std::int32_t kChargeLength = 120;
constexpr std::int32_t kStandFrames = 60;
constexpr std::int32_t kChargerWalkFrames = 200;
// Relative to the actor's position, and used for both terrain and hits during a charge. It reaches
// 127 pixels to either side, so it needs no mirroring for the facing.
constexpr Rect kChargeBox = Rect().set(-127, -63, 127, 128);

}  // namespace

// The counter runs on while the walker is hurt or airborne, so time spent in the air after a leap
// comes out of the next walk.
void walkerUpdate(Actor* enemy) {
    leaveGroundIfRising(enemy);
    turnAtWalls(enemy);
    std::int32_t sprite = enemy->animation.next();
    const std::int32_t c = advanceCounter(enemy);
    if (enemy->hurtTimer > 0) {
        sprite = 4000;
    } else if (enemy->onGround) {
        if (c <= kWalkFrames) {
            enemy->velocity.setPixelX(byFacing(enemy, 1));
        } else if (c <= kPauseEnd) {
            sprite = 4001;
            enemy->velocity.setPixelX(0);
        } else {
            // The leap relies on leaveGroundIfRising at the top of the next update: if onGround
            // still held there, the walk branch would cut the sideways speed from 7 to 1.
            enemy->velocity.setPixels(byFacing(enemy, 7), -10);
            enemy->frameCounter = 0;
        }
    }
    drawEnemy(enemy, sprite, enemy->facingRight != 0, enemyTint(enemy));
}

void levelShooterUpdate(Actor* enemy) {
    turnAtWalls(enemy);
    const std::int32_t c = advanceCounter(enemy);
    std::int32_t sprite = 4021;
    if (enemy->hurtTimer > 0) {
        sprite = 4020;
    } else {
        enemyFaceHero(enemy);
        const std::int32_t heroY = enemyHeroPosition().pixelY();
        const std::int32_t y = enemy->position.pixelY();
        // Both bounds are strict, so the hero counts as level at up to 127 pixels above or below.
        if (y > heroY - kLevelRange && y < heroY + kLevelRange) {
            sprite = 4022;
            // The counter restarts only on firing, so it keeps growing while the hero is out of
            // range, and a shooter that has waited long enough fires as soon as the hero comes
            // level. The 20 frames after a shot read 0 to 19 and show the other sprite.
            if (c > kLevelReload) {
                FixedVec muzzle = enemy->position;
                muzzle.addPixelY(-kLevelShotRaise);
                const FixedVec velocity = pixelVector(byFacing(enemy, 7), 0);
                fireEnemyShot(EnemyShotKind::GroundShot, muzzle, &velocity, enemy->facingRight);
                enemy->frameCounter = 0;
            } else if (c < 20) {
                sprite = 4023;
            }
        }
    }
    drawEnemy(enemy, sprite, enemy->facingRight != 0, enemyTint(enemy));
}

// Runs the cycle Walk, Stand, Charge, Walk. Every change of state also zeroes the counter, because
// each state measures its length from 0.
void chargerUpdate(Actor* enemy) {
    turnAtWalls(enemy);
    const std::int32_t sprite = enemy->animation.next();
    const std::int32_t c = advanceCounter(enemy);
    switch (enemy->state) {
        case ChargerState::Stand:
            enemy->velocity.clear();
            if (c > kStandFrames) {
                enemy->setState(chargerStates, ChargerState::Charge);
                enemy->frameCounter = 0;
            }
            break;
        case ChargerState::Walk:
            enemy->velocity.setPixelX(byFacing(enemy, 1));
            if (c > kChargerWalkFrames) {
                enemy->setState(chargerStates, ChargerState::Stand);
                enemy->frameCounter = 0;
            }
            break;
        case ChargerState::Charge:
            // Integer division makes the charge slow down in steps: 8 pixels a frame at c = 0, 7
            // from 1 to 15, and 0 from 106 on. At c = 121 it is -1 / 15, which truncates to 0, so
            // the charger never slides backwards.
            enemy->velocity.setPixelX(byFacing(enemy, (kChargeLength - c) / 15));
            // Only the frame that reads 0 widens the terrain box, so Charge has to be entered with
            // a zeroed counter.
            if (c == 0) {
                enemy->terrainBox = kChargeBox;
            }
            if (c > kChargeLength) {
                // Gives back the normal terrain box before walking resumes; otherwise the wide one
                // would stay in use.
                if (enemy->descriptor) {
                    enemy->terrainBox = enemy->descriptor->terrainBox;
                }
                enemy->setState(chargerStates, ChargerState::Walk);
                enemy->frameCounter = 0;
            }
            break;
        default:
            break;
    }
    drawEnemy(enemy, sprite, enemy->facingRight != 0, enemyTint(enemy));
}

// The hit box is in world coordinates, hence the offset, while terrainBox takes the same rectangle
// unshifted.
void chargerHitBox(Actor* enemy) {
    if (enemy->state == ChargerState::Charge) {
        enemy->hitBox = kChargeBox.offsetCopy(enemy->position);
    } else {
        Actor::defaultHitBox(enemy);
    }
}

void hopperUpdate(Actor* enemy) {
    leaveGroundIfRising(enemy);
    turnAtWalls(enemy);
    std::int32_t sprite = 4100;
    // Every grounded frame launches a new hop, so the hopper never rests and the second sprite
    // shows only at touchdown.
    if (enemy->onGround) {
        enemy->velocity.setPixels(byFacing(enemy, 2), -18);
        sprite = 4101;
    }
    drawEnemy(enemy, sprite, enemy->facingRight != 0, enemyTint(enemy));
}

void chasingHopperUpdate(Actor* enemy) {
    leaveGroundIfRising(enemy);
    turnAtWalls(enemy);
    std::int32_t sprite = 4110;
    if (enemy->onGround) {
        sprite = 4111;
        // Facing is chosen before byFacing reads it, so each hop sets off toward the hero. In the
        // air the facing changes only at walls.
        enemyFaceHero(enemy);
        enemy->velocity.setPixels(byFacing(enemy, 4), -18);
    }
    drawEnemy(enemy, sprite, enemy->facingRight != 0, enemyTint(enemy));
}

void scheduledGunnerUpdate(Actor* enemy) {
    leaveGroundIfRising(enemy);
    turnAtWalls(enemy);
    const std::int32_t sprite = enemy->animation.next();
    if (!enemy->onGround) {
        // Overrides whatever state was running, so losing the ground breaks off a walk or a shot.
        // The state is written directly, without setState and its table; landing then leads back
        // to Wait.
        enemy->state = GunnerState::Airborne;
    }
    switch (enemy->state) {
        case GunnerState::Wait: {
            // The counter advances only in Wait, so the timetable stands still during walks, shots
            // and falls.
            const std::int32_t c = advanceCounter(enemy);
            if (const EnemyTimetableRow* row =
                    findTimetableRow(scheduledGunnerTimetable, scheduledGunnerTimetableSize, c)) {
                enemy->setState(scheduledGunnerStates, row->state);
                // A negative work value means the row has none. It is stored after setState so
                // that the change of state cannot overwrite it.
                if (row->work >= 0) {
                    enemy->stateWork[kScheduledGunnerWalkLeft] = row->work;
                }
                if (row->restart) {
                    enemy->frameCounter = 0;
                }
            }
            enemy->velocity.clear();
            // This also runs on the frame that picks Walk, so the walk starts out toward the hero.
            enemyFaceHero(enemy);
            break;
        }
        case GunnerState::Airborne:
            if (enemy->onGround) {
                enemy->setState(scheduledGunnerStates, GunnerState::Wait);
            }
            break;
        case GunnerState::Walk:
            enemy->velocity.setPixelX(byFacing(enemy, 1));
            // The test reads the value before decrementing it: a stored 3 is seen as 3, 2, 1, 0
            // and -1, which gives five frames of walking.
            if (enemy->stateWork[kScheduledGunnerWalkLeft]-- < 0) {
                enemy->setState(scheduledGunnerStates, GunnerState::Wait);
            }
            break;
        case GunnerState::Shoot: {
            // Only the frame that finds the clock at 0 fires. The later frames just wait for the
            // animation to finish.
            if (enemy->stateWork[kScheduledGunnerClock]++ == 0) {
                const FixedVec velocity = pixelVector(byFacing(enemy, 9), 0);
                fireEnemyShot(EnemyShotKind::Beam, enemy->position, &velocity, enemy->facingRight);
            }
            if (!enemy->animation.isRunning()) {
                enemy->setState(scheduledGunnerStates, GunnerState::Wait);
            }
            break;
        }
        default:
            break;
    }
    drawEnemy(enemy, sprite, enemy->facingRight != 0, enemyTint(enemy));
}
