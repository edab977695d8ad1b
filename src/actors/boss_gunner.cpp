// Boss kind 0, the hovering gunner: flights beside and above the hero, dashes, fans of bolts,
// a rain of drops, streams of trailing drops and a homing mine it waits for.
#include "accessors/accessors.h"
#include "actors/actor_kinds.h"
#include "actors/boss.h"
#include "actors/boss_rules.h"
#include "actors/boss_shots.h"
#include "maths/geometry.h"
#include "world/actor.h"
#include "world/actor_manager.h"
#include "world/stage_map.h"

namespace {

// Steers the gunner through its attacks. In Hover the timeline is consulted for the next state;
// that state's function then counts a clock in stateWork, or watches its mine, and returns to
// Hover when done. Fly and Dash move the boss by aiming a velocity once and letting it run, while
// the other states fire from where it hangs. boss0Update closes by drawing the boss and clamping
// it to the map. The clocks need their stateWork slot to be zero on entry.
enum Boss0State : std::int32_t {
    Hover = 0,
    Fly = 1,
    Dash = 2,
    Fan = 3,
    Rain = 4,
    Drop = 5,
    Wait = 6
};

constexpr std::int32_t kDashSprite = 4805;
constexpr std::int32_t kWaitSprite = 4841;
constexpr std::int32_t kFlightSpeed = 7;
constexpr std::int32_t kDashSpeed = 8;
constexpr std::int32_t kMiddleX = 400;
constexpr std::int32_t kTargetHeight = -64;

// Flight modes 4 to 8 become one of the four points around the hero; bit 0 picks the right
// side, bit 1 the hero's height instead of 250 pixels above it.
std::int32_t resolveFlightMode(std::int32_t m, std::int32_t bx, std::int32_t by, std::int32_t hx,
                               std::int32_t hy) {
    // Modes 4, 5, 6 and 8 cross to the hero's other side, 7 keeps the boss's own. With the hero at
    // (400, 500) and the boss at (300, 200), mode 5 gives 1, the point (450, 250); mode 8 gives 3,
    // the point (450, 500); mode 7 gives 0, the point (350, 250).
    switch (m) {
        case 4:
        case 8:
            return (bx <= hx ? 1 : 0) + (by <= hy ? 2 : 0);
        case 5:
            return bx <= hx ? 1 : 0;
        case 6:
            return (bx <= hx ? 1 : 0) + 2;
        case 7:
            return (bx > hx ? 1 : 0) + (by > hy ? 2 : 0);
        default:
            return m;
    }
}

void faceByVelocity(Actor* boss) {
    const std::int32_t vx = boss->velocity.pixelX();
    // Needs the velocity to be set already. Without sideways speed the boss faces the middle
    // column.
    boss->facingRight = (vx == 0 ? boss->position.pixelX() < kMiddleX : vx > 0) ? 1 : 0;
}

void fly(Actor* boss, std::int32_t hx, std::int32_t hy) {
    if (boss->stateWork[kGunnerClock]++ == 0) {
        const std::int32_t bx = boss->position.pixelX();
        const std::int32_t by = boss->position.pixelY();
        const std::int32_t m =
            resolveFlightMode(boss->stateWork[kGunnerFlightMode], bx, by, hx, hy);
        boss->stateWork[kGunnerFlightMode] = m;
        if (m >= 0 && m <= 3) {
            // Fixed on the first update: the flight heads for a point beside where the hero was
            // then and does not follow.
            const FixedVec target =
                pixelPoint((m & 1) ? hx + 50 : hx - 50, (m & 2) ? hy : hy - 250);
            aimVelocity(boss->velocity, boss->position, target, kFlightSpeed);
            boss->stateWork[kGunnerFlightLeft] =
                pixelDistance(target, boss->position) / kFlightSpeed;
        }
        faceByVelocity(boss);
    }
    // The count is read before it is lowered. From (300, 200) to (450, 250) is 158 pixels, so it
    // starts at 158 / 7 = 22 and the 24th update ends the flight.
    if (boss->stateWork[kGunnerFlightLeft]-- < 0) {
        boss->facingRight = boss->position.pixelX() < kMiddleX ? 1 : 0;
        boss->setState(boss0Animations, Hover);
    }
}

void dash(Actor* boss) {
    const std::int32_t clock = boss->stateWork[kGunnerClock]++;
    // The aim is taken once, after a wind-up of 30 updates in which the hero can still move.
    if (clock == 30) {
        const FixedVec hero = heroPosition();
        aimVelocity(boss->velocity, boss->position, hero, kDashSpeed);
        boss->facingRight = boss->velocity.pixelX() > 0 ? 1 : 0;
        // Shifting by 3 divides by 8, the dash speed, and gives the updates needed to reach the
        // hero; a new kDashSpeed needs a new divisor.
        boss->stateWork[kGunnerDashLength] = pixelDistance(boss->position, hero) >> 3;
    }
    // Of the 60 updates, 30 are the wind-up and 30 carry the dash on past the hero's place. A
    // distance of 400 gives a length of 50, and the dash ends at clock 110.
    if (clock >= boss->stateWork[kGunnerDashLength] + 60) {
        boss->setState(boss0Animations, Hover);
    }
}

void fan(Actor* boss, std::int32_t hx, std::int32_t hy) {
    faceHero(boss);
    // The angle is taken once, so the whole fan is laid around the place the hero had at its
    // start.
    if (boss->stateWork[kGunnerShotClock] == 0) {
        const std::int32_t n = boss->stateWork[kGunnerFanShotsLeft];
        std::int32_t a = vectorAngle(hx - boss->position.pixelX(), hy - boss->position.pixelY());
        std::int32_t step;
        if (n % 2 != 0) {
            // With n = 5, six bolts, the angle starts at +160 from the hero's direction, and steps
            // of -64 give +160, +96, +32, -32, -96 and -160: a gap lies on the hero.
            a += 64 * n / 2;
            step = -64;
        } else {
            a -= (n + 1) * 64 / 2;
            step = 64;
        }
        boss->stateWork[kGunnerFanStep] = step;
        boss->stateWork[kGunnerFanAngle] = a;
        boss->stateWork[kGunnerShotClock] = 1;
    }
    const std::int32_t t = boss->stateWork[kGunnerShotClock]++;
    if (t == 5 && boss->stateWork[kGunnerFanShotsLeft] >= 0) {
        // The speed grows as the count falls: six bolts leave at 7, 8, 9, 10, 11 and 12. A count
        // of 12 would give no speed at all.
        FixedVec v = pixelPoint(12 - boss->stateWork[kGunnerFanShotsLeft], 0);
        rotateVector(v, boss->stateWork[kGunnerFanAngle]);
        getActors().addEnemyShot(
            makeShot(boss, BossShotKind::FanBolt, boss->position, &v, 1, true));
        // The last bolt takes the count to -1, which sends the next update back to Hover.
        boss->stateWork[kGunnerFanShotsLeft] -= 1;
        boss->stateWork[kGunnerFanAngle] += boss->stateWork[kGunnerFanStep];
        // Back to 1 rather than 0, which would aim afresh; with the test for 5 this spaces the
        // bolts five updates apart.
        boss->stateWork[kGunnerShotClock] = 1;
    } else if (boss->stateWork[kGunnerFanShotsLeft] < 0) {
        boss->setState(boss0Animations, Hover);
    }
}

void rain(Actor* boss) {
    faceHero(boss);
    const std::int32_t clock = boss->stateWork[kGunnerShotClock]++;
    if (clock == 0) {
        // Eleven targets 150 pixels apart cover 750 to either side: for a boss at 400 they run
        // from -350 to 1150.
        std::int32_t x = boss->position.pixelX() - 750;
        for (int i = 0; i < 11; ++i, x += 150) {
            Actor* shot =
                makeShot(boss, BossShotKind::RisingDrop, boss->position, nullptr, 1, true);
            shot->stateWork[kDropTargetX] = x;
            shot->stateWork[kDropTargetY] = kTargetHeight;
            getActors().addEnemyShot(shot);
        }
    }
    if (clock >= 80) {
        boss->setState(boss0Animations, Hover);
    }
}

void drop(Actor* boss, std::int32_t hx) {
    const std::int32_t clock = boss->stateWork[kGunnerShotClock]++;
    if (clock == 0) {
        Actor* shot = makeShot(boss, BossShotKind::TrailDrop, boss->position, nullptr, 1, true);
        shot->stateWork[kDropTargetX] = hx;
        shot->stateWork[kDropTargetY] = kTargetHeight;
        getActors().addEnemyShot(shot);
    }
    if (clock >= 12) {
        boss->setState(boss0Animations, Hover);
    }
}

void waitForMine(Actor* boss) {
    faceHero(boss);
    if (boss->stateWork[kGunnerShotClock]++ == 0) {
        Actor* mine = makeShot(boss, BossShotKind::HomingMine, boss->position, nullptr, 1, true);
        // Taken before the list may delete a refused mine; the link then reads as gone.
        boss->parent = mine;
        getActors().addEnemyShot(mine);
    }
    // Also runs in the update that launches the mine, so a refused one sends the boss back at
    // once. While the mine lives the timeline stands by, since it is run from Hover.
    if (!boss->parent.isAlive()) {
        boss->parent.reset();
        boss->setState(boss0Animations, Hover);
    }
}

}  // namespace

void boss0Init(Actor* boss) {
    // boss0Update reads the terrain box through the descriptor, so it has to be in place before
    // the first update.
    boss->descriptor = &actorKinds[ActorKindId::Boss0];
    boss->dropCount[0] = 39;
    boss->dropCount[1] = 11;
    boss->setState(boss0Animations, Hover);
}

void boss0Death(Actor* boss) {
    bossDeath(boss, 5, false);
}

void boss0HitBox(Actor* boss) {
    Actor::defaultHitBox(boss);
}

void boss0Update(Actor* boss) {
    std::int32_t sprite = boss->animation.next();
    const FixedVec hero = heroPosition();
    const std::int32_t hx = hero.pixelX();
    const std::int32_t hy = hero.pixelY();
    switch (boss->state) {
        case Hover:
            runTimeline(boss, boss0Timeline, boss0Animations);
            // Stops the boss where a flight or dash left it, and lets a state just chosen begin at
            // rest.
            boss->velocity.clear();
            faceHero(boss);
            break;
        case Fly:
            fly(boss, hx, hy);
            break;
        case Dash:
            // Dash shares the hover sequence in boss0Animations, so its own sprite is put in here.
            sprite = kDashSprite;
            dash(boss);
            break;
        case Fan:
            fan(boss, hx, hy);
            break;
        case Rain:
            rain(boss);
            break;
        case Drop:
            drop(boss, hx);
            break;
        case Wait:
            sprite = kWaitSprite;
            waitForMine(boss);
            break;
        default:
            break;
    }
    drawBoss(boss, sprite, kBossWhite);
    // Comes after the states so that a velocity they set in this update is passed through the
    // clamp too; the boss has by then been drawn at its unclamped position.
    getStageMap().clampToMap(boss->descriptor->terrainBox, boss->position, boss->velocity);
}
