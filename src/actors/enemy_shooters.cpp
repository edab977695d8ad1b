// The enemies that stand or hover and attack with shots: kinds 4, 5, 6, 11, 14, 15, 16, 17, 18.
#include <algorithm>

#include "accessors/accessors.h"
#include "actors/drops.h"
#include "actors/enemies.h"
#include "actors/enemy_data.h"
#include "actors/enemy_rules.h"
#include "actors/enemy_shots.h"
#include "maths/geometry.h"
#include "world/actor.h"
#include "world/actor_manager.h"

namespace {

// Kinds 4 and 6 share one 391-frame cycle.
constexpr std::int32_t kTurretFire = 360;
constexpr std::int32_t kTurretReset = 390;
constexpr std::int32_t kLobberFire = 300;
constexpr std::int32_t kLobberReset = 330;
constexpr std::int32_t kWaveCasterDrift = 200;
constexpr std::int32_t kWaveCasterReset = 260;
constexpr std::int32_t kHeatLimit = 255;
constexpr std::int32_t kBobberLobAt = 18;
constexpr std::int32_t kBobberShootEnd = 48;
constexpr std::int32_t kRegeneratorRest = 220;
constexpr std::int32_t kRegeneratorChaseEnd = 500;
constexpr std::int32_t kFanShots = 5;
constexpr std::int32_t kFanStep = -128;

// Applies one timetable row to the bobber. A negative work value keeps the previous move length,
// and a restart makes the next Hover frame read 0.
void followTimetable(Actor* enemy, const EnemyTimetableRow& row) {
    enemy->setStateOnly(row.state);
    if (row.work >= 0) {
        enemy->stateWork[kBobberMoveFrames] = row.work;
    }
    if (row.restart) {
        enemy->frameCounter = 0;
    }
}

// The sprites run symmetrically through the rest: 4152 for 0 to 9, 4151 for 10 to 19, 4150 for 20
// to 199, then 4151 and 4152 again from 200 and 210.
std::int32_t regeneratorRestSprite(std::int32_t c) {
    if (c < 10 || c >= 210) {
        return 4152;
    }
    if (c < 20 || c >= 200) {
        return 4151;
    }
    return 4150;
}

}  // namespace

void bomberTurretUpdate(Actor* enemy) {
    const std::int32_t c = advanceCounter(enemy);
    std::int32_t sprite = 4085;
    if (c > 250) {
        sprite = 4086;
        // frameCounter has already been advanced and is one more than c here, so the bomb leaves
        // on the frame where c is 359 and the reset comes where c is 390.
        if (enemy->frameCounter == kTurretFire) {
            fireEnemyShot(EnemyShotKind::Bomb, enemy->position, nullptr, 1);
        }
        if (enemy->frameCounter > kTurretReset) {
            enemy->frameCounter = 0;
        }
    }
    drawEnemy(enemy, sprite, true, enemyTint(enemy));
}

void lobberUpdate(Actor* enemy) {
    std::int32_t sprite = 4080;
    if (enemy->onGround) {
        // Counting only on the ground freezes the cycle while the lobber is in the air, so it
        // cannot skip its firing frame.
        const std::int32_t c = advanceCounter(enemy);
        if (c > 260) {
            sprite = 4081;
        }
        if (enemy->frameCounter == kLobberFire) {
            // The divisor 40 is twice the upward speed of 20. Under gravity g such a lob is back
            // at its starting height after about 40 / g frames, so dx * g / 40 covers the distance
            // dx in that time, unless the limit of 5 pixels a frame holds it short.
            const FixedVec velocity = lobTowardHero(enemy, 40.0f, 5.0f, -20.0f);
            fireEnemyShot(EnemyShotKind::Bomb, enemy->position, &velocity, 1);
        }
        if (enemy->frameCounter > kLobberReset) {
            enemy->frameCounter = 0;
        }
    }
    drawEnemy(enemy, sprite, true, enemyTint(enemy));
}

void cannonUpdate(Actor* enemy) {
    const std::int32_t c = advanceCounter(enemy);
    std::int32_t sprite = 4075;
    if (c > 270) {
        sprite = 4076;
        if (enemy->frameCounter == kTurretFire) {
            const FixedVec velocity = pixelVector(byFacing(enemy, 6), 0);
            fireEnemyShot(EnemyShotKind::LevelShot, enemy->position, &velocity, enemy->facingRight);
        }
        if (enemy->frameCounter > kTurretReset) {
            enemy->frameCounter = 0;
        }
    }
    // The side shows in the sprite pair, not by mirroring.
    if (!enemy->facingRight) {
        // Turns 4075 and 4076 into 4070 and 4071 for the left side, which is why the draw call
        // passes a fixed facing.
        sprite -= 5;
    }
    drawEnemy(enemy, sprite, true, enemyTint(enemy));
}

// Being hurt stops the counter as well as the behaviour. No count is skipped, so the equality
// tests for the three waves each still get their frame.
void waveCasterUpdate(Actor* enemy) {
    std::int32_t sprite = enemy->animation.next();
    if (enemy->hurtTimer > 0) {
        sprite = 4123;
    } else {
        const std::int32_t c = advanceCounter(enemy);
        if (c < kWaveCasterDrift) {
            aimVelocity(enemy->velocity, enemy->position, enemyHeroPosition(), 1);
            // A sideways speed of 0 counts as facing right. The facing is not updated after the
            // drift, so all three waves of a volley go the way it last drifted, unless something
            // outside this update turns it.
            enemy->facingRight = enemy->velocity.pixelX() >= 0 ? 1 : 0;
        } else {
            sprite = 4122;
            if (c == 200 || c == 210 || c == 220) {
                const FixedVec velocity = pixelVector(byFacing(enemy, 5), 0);
                fireEnemyShot(EnemyShotKind::Wave, enemy->position, &velocity, 1);
                enemy->velocity.clear();
            }
            if (c > kWaveCasterReset) {
                enemy->frameCounter = 0;
            }
        }
    }
    drawEnemy(enemy, sprite, enemy->facingRight != 0, enemyTint(enemy));
}

// The counter stays at 0 until the first damage, then starts from the hit points lost and climbs
// by one a frame whether or not more hits land. With 40 points lost it starts at 40 and reaches
// 255 after 215 more frames.
void heaterUpdate(Actor* enemy) {
    if (enemy->frameCounter != 0) {
        ++enemy->frameCounter;
    } else if (enemy->descriptor) {
        enemy->frameCounter = enemy->descriptor->hitPoints - enemy->hitPoints;
    }
    std::uint32_t v = static_cast<std::uint32_t>(kHeatLimit - enemy->frameCounter);
    if ((enemy->hurtTimer & 8) != 0) {
        v >>= 1;
    }
    // Red stays full while green and blue both take v, so the sprite goes from white toward pure
    // red as the counter climbs. The halved v makes it flicker redder while hurt.
    drawEnemy(enemy, 4145, enemy->facingRight != 0, 0xFFFF0000u | (v << 8) | v);
    if (enemy->frameCounter >= kHeatLimit) {
        fireEnemyShot(EnemyShotKind::Blast, enemy->position, nullptr, 1);
        // Zero hit points end the heater by its own countdown, without a hit.
        enemy->hitPoints = 0;
    }
}

void heaterDeath(Actor* enemy) {
    if (enemy->descriptor) {
        getActors().addScore(enemy->descriptor->score);
    }
    static const std::int32_t sideways[3] = {0, 10, -10};
    // Three pickups fly up together: one straight, one to each side.
    for (std::int32_t vx : sideways) {
        const FixedVec velocity = pixelVector(vx, -20);
        getActors().addDrop(new Actor(ActorCategory::Drop,
                                      static_cast<std::int32_t>(DropKind::HealPickup),
                                      &enemy->position, &velocity, 1));
    }
    fireEnemyShot(EnemyShotKind::Blast, enemy->position, nullptr, 1);
}

void bobberUpdate(Actor* enemy) {
    enemyFaceHero(enemy);
    std::int32_t sprite = 4130;
    // Holds the clock before this frame's increment. It ticks in every state, whereas the frame
    // counter that drives the timetable advances only in Hover.
    const std::int32_t s = enemy->stateWork[kBobberClock]++;
    switch (enemy->state) {
        case BobberState::Hover: {
            const std::int32_t c = advanceCounter(enemy);
            if (const EnemyTimetableRow* row =
                    findTimetableRow(bobberTimetable, bobberTimetableSize, c)) {
                followTimetable(enemy, *row);
            }
            break;
        }
        case BobberState::Move:
            if (s == 1) {
                // Resumes the speed saved by the previous move. A saved 0 would leave the bobber
                // hanging, so it becomes 2, which is downward.
                enemy->velocity.setPixelY(enemy->param[kBobberSpeed]);
                if (enemy->velocity.pixelY() == 0) {
                    enemy->velocity.setPixelY(2);
                }
                // Applied last so that it wins over the saved speed: with a home height of 300, a
                // bobber at 299 or lower on the screen always starts upward.
                if (enemy->position.pixelY() > enemy->param[kBobberHomeY] - 2) {
                    enemy->velocity.setPixelY(-2);
                }
            }
            if (s > enemy->stateWork[kBobberMoveFrames]) {
                // Saved before the clear, or the next move would always find 0. With 30 move
                // frames the velocity is set at s = 1 and dropped at s = 31.
                enemy->param[kBobberSpeed] = enemy->velocity.pixelY();
                enemy->velocity.clear();
                enemy->setStateOnly(BobberState::Hover);
            }
            break;
        case BobberState::Shoot:
            sprite = s >= kBobberLobAt ? 4132 : 4131;
            if (s == kBobberLobAt) {
                // The divisor is again twice the upward speed, here 20 for 10, so the lob aims to
                // come down at the hero's distance.
                const FixedVec velocity = lobTowardHero(enemy, 20.0f, 8.0f, -10.0f);
                fireEnemyShot(EnemyShotKind::Lob, enemy->position, &velocity, 1);
            }
            if (s > kBobberShootEnd) {
                enemy->setStateOnly(BobberState::Hover);
            }
            break;
        default:
            break;
    }
    drawEnemy(enemy, sprite, enemy->facingRight != 0, enemyTint(enemy));
}

// The descriptor's box is laid out for facing right and is mirrored for the left. Without a
// descriptor the previous hit box stays.
void bobberHitBox(Actor* enemy) {
    if (!enemy->descriptor) {
        return;
    }
    const Rect& box = enemy->descriptor->hitBox;
    enemy->hitBox = (enemy->facingRight ? box : box.mirrored()).offsetCopy(enemy->position);
}

void volcanoUpdate(Actor* enemy) {
    const std::int32_t sprite = enemy->animation.next();
    if (!enemy->animation.isRunning()) {
        // Six embers, with sideways speeds of -20, -12, -4, 4, 12 and 20.
        for (std::int32_t vx = -20; vx <= 20; vx += 8) {
            const FixedVec velocity = pixelVector(vx, -20);
            fireEnemyShot(EnemyShotKind::Ember, enemy->position, &velocity, 1);
        }
        enemy->animation.start(volcanoEruption);
    }
    drawEnemy(enemy, sprite, true, enemyTint(enemy));
}

void regeneratorUpdate(Actor* enemy) {
    const std::int32_t c = advanceCounter(enemy);
    std::int32_t sprite = 4153;
    if (c < kRegeneratorRest) {
        enemy->velocity.clear();
        // A hit this frame that left it at exactly 0 must not be healed away before the sweep.
        if (enemy->descriptor && enemy->isAlive()) {
            // Heals one point on 15 of every 16 frames. A full rest of 220 frames includes 14
            // multiples of 16, so it restores at most 206 points, capped at the descriptor's
            // value.
            const std::int32_t gain = c % 16 != 0 ? 1 : 0;
            enemy->hitPoints = std::min(enemy->descriptor->hitPoints, enemy->hitPoints + gain);
        }
        sprite = regeneratorRestSprite(c);
    } else if (c < kRegeneratorChaseEnd) {
        aimVelocity(enemy->velocity, enemy->position, enemyHeroPosition(), 1);
        enemy->facingRight = enemy->velocity.pixelX() >= 0 ? 1 : 0;
    } else {
        // This frame, c = 500, neither aims nor rests; the velocity is cleared on the next one,
        // which reads 0.
        enemy->frameCounter = 0;
    }
    drawEnemy(enemy, sprite, enemy->facingRight != 0, enemyTint(enemy));
}

void fanTurretUpdate(Actor* enemy) {
    std::int32_t sprite = 4180;
    std::uint32_t colour = kEnemyWhite;
    // The animation steps only while unhurt, so each hit delays the next fan.
    if (enemy->hurtTimer <= 0) {
        sprite = enemy->animation.next();
    } else {
        colour = enemyTint(enemy);
    }
    if (!enemy->animation.isRunning()) {
        FixedVec velocity = pixelVector(4, 0);
        for (std::int32_t i = 0; i < kFanShots - 1; ++i) {
            fireEnemyShot(EnemyShotKind::BreakingShot, enemy->position, &velocity, 1);
            rotateVector(velocity, kFanStep);
        }
        // The last shot is fired outside the loop because five shots need only four turns between
        // them.
        fireEnemyShot(EnemyShotKind::BreakingShot, enemy->position, &velocity, 1);
        enemy->animation.start(fanTurretCycle);
    }
    drawEnemy(enemy, sprite, true, colour);
}
