// Boss kind 2, the corner floater: flies between four corner points, swells, fires spreads of
// discs toward the room's middle, sets off a pulling column and summons flying enemies.
#include "accessors/accessors.h"
#include "actors/actor_kinds.h"
#include "actors/boss.h"
#include "actors/boss_rules.h"
#include "actors/boss_shots.h"
#include "maths/geometry.h"
#include "world/actor.h"
#include "world/actor_manager.h"

namespace {

// Drives the floater from a hub state: Float stops the boss and lets the timeline choose, and the
// other states work through a clock or an animation and return to Float. boss2Update takes the
// sprite, runs the current state and draws, while boss2HitBox looks at the same state for the size
// of the box. A flight moves the boss by setting its velocity; the attacks set none and play out
// where the boss stopped. The clocks count from the zero expected in stateWork slot 0 on entry.
enum Boss2State : std::int32_t {
    Float = 0,
    Fly = 1,
    Swell = 2,
    Spread = 3,
    Column = 4,
    Summon = 5
};

constexpr std::int32_t kMiddleX = 400;
constexpr std::int32_t kMiddleY = 300;
constexpr std::int32_t kFlightSpeed = 7;
constexpr std::int32_t kSpreadSpeed = 5;
constexpr std::int32_t kSpreadShots = 5;
constexpr std::int32_t kSpreadTurn = 83;
// The column is fired at clock 36, and 36 + 264 = 300 is the clock at which column() returns to
// Float; change these together.
constexpr std::int32_t kColumnFrames = 264;
constexpr std::int32_t kSwollenSize = 220;

void setState(Actor* boss, std::int32_t state) {
    boss->setState(boss2Animations, state);
}

// Modes 4 to 7 name a corner relative to the hero or the boss; 0 to 3 name it directly.
std::int32_t resolveCorner(std::int32_t m, std::int32_t bx, std::int32_t by, std::int32_t hx,
                           std::int32_t hy) {
    // Mode 5 crosses to the other column, 6 to the other row and 7 to both. From (150, 450) mode 5
    // gives 1 + 2 = 3, the corner (650, 450). In these three modes a boss exactly on a middle line
    // counts as left or upper.
    switch (m) {
        case 4:
            return (hx > kMiddleX ? 1 : 0) + (hy > 0 ? 2 : 0);
        case 5:
            return (bx <= kMiddleX ? 1 : 0) + (by > kMiddleY ? 2 : 0);
        case 6:
            return (bx > kMiddleX ? 1 : 0) + (by <= kMiddleY ? 2 : 0);
        case 7:
            return (bx <= kMiddleX ? 1 : 0) + (by <= kMiddleY ? 2 : 0);
        default:
            return m;
    }
}

void fly(Actor* boss, std::int32_t hx, std::int32_t hy) {
    const std::int32_t bx = boss->position.pixelX();
    if (boss->stateWork[kFloaterClock]++ == 0) {
        const std::int32_t m =
            resolveCorner(boss->stateWork[kFloaterFlightMode], bx, boss->position.pixelY(), hx, hy);
        boss->stateWork[kFloaterFlightMode] = m;
        // Any other mode has no entry in boss2Corners, so the velocity and the updates left stay
        // as they were.
        if (m >= 0 && m <= 3) {
            const FixedVec corner = pixelPoint(boss2Corners[m].x, boss2Corners[m].y);
            aimVelocity(boss->velocity, boss->position, corner, kFlightSpeed);
            boss->stateWork[kFloaterFlightLeft] =
                pixelDistance(corner, boss->position) / kFlightSpeed;
        }
        const std::int32_t vx = boss->velocity.pixelX();
        // A flight straight up or down has no sideways speed to go by, so the boss faces the
        // middle instead.
        boss->facingRight = (vx == 0 ? bx < kMiddleX : vx > 0) ? 1 : 0;
    }
    // Tested before it is lowered: the 500 pixels between the columns give 500 / 7 = 71, which
    // reads 71 down to 0 over 72 updates, and the 73rd ends the flight.
    if (boss->stateWork[kFloaterFlightLeft]-- < 0) {
        boss->facingRight = bx < kMiddleX ? 1 : 0;
        setState(boss, Float);
    }
}

void spread(Actor* boss) {
    if (boss->stateWork[kFloaterClock]++ == 30) {
        const std::int32_t bx = boss->position.pixelX();
        const std::int32_t by = boss->position.pixelY();
        const bool right = bx > kMiddleX;
        const bool lower = by > kMiddleY;
        // The first disc heads for the far side, nearer the upper or lower edge than the boss is:
        // from (150, 150) it aims at (650, 70).
        const FixedVec aim = pixelPoint(right ? 150 : 650, lower ? 530 : 70);
        // The sign mirrors the fan between the left and right columns and between the upper and
        // lower rows.
        const std::int32_t step = right == lower ? kSpreadTurn : -kSpreadTurn;
        FixedVec v;
        aimVelocity(v, boss->position, aim, kSpreadSpeed);
        for (std::int32_t i = 0; i < kSpreadShots; ++i) {
            getActors().addEnemyShot(
                makeShot(boss, BossShotKind::SpinningDisc, boss->position, &v, 1, false));
            // Turned after the shot, so the five discs leave at 0, 83, 166, 249 and 332 from the
            // first aim.
            rotateVector(v, step);
        }
    }
    if (!boss->animation.isRunning()) {
        setState(boss, Float);
    }
}

void column(Actor* boss) {
    const std::int32_t clock = boss->stateWork[kFloaterClock]++;
    if (clock == 36) {
        Actor* shot = makeShot(boss, BossShotKind::PullingColumn, boss->position, nullptr, 1, true);
        shot->stateWork[kColumnFramesLeft] = kColumnFrames;
        getActors().addEnemyShot(shot);
    }
    if (clock >= 300) {
        setState(boss, Float);
    }
}

void summon(Actor* boss) {
    const std::int32_t clock = boss->stateWork[kFloaterClock]++;
    const bool leftHalf = boss->position.pixelX() < kMiddleX;
    // The whole table is scanned at each clock, so rows need no order and several may share a
    // clock.
    for (const BossSummon& row : boss2Summons) {
        if (row.clock == clock) {
            // The enemies come in from beyond the edge on the boss's own side, 64 pixels out.
            const FixedVec at = pixelPoint(leftHalf ? -64 : 864, row.y);
            getActors().addEnemy(
                makeEnemy(boss, row.enemyKind, at, nullptr, leftHalf ? 1 : 0, false));
        }
    }
    if (clock == 200) {
        setState(boss, Float);
    }
}

}  // namespace

void boss2Init(Actor* boss) {
    boss->descriptor = &actorKinds[ActorKindId::Boss2];
    boss->dropCount[0] = 30;
    boss->dropCount[1] = 7;
    setState(boss, Float);
}

void boss2Death(Actor* boss) {
    bossDeath(boss, 5, false);
}

void boss2HitBox(Actor* boss) {
    // This larger box is what the swell adds; in boss2Update the state just waits for its
    // animation to end.
    if (boss->state == Swell) {
        boss->hitBox = Rect::centredSquare(kSwollenSize);
    } else {
        boss->hitBox = boss->descriptor->hitBox;
    }
    boss->hitBox.offsetBy(boss->position);
}

void boss2Update(Actor* boss) {
    const std::int32_t sprite = boss->animation.next();
    const std::uint32_t colour = bossTint(boss);
    const FixedVec hero = heroPosition();
    switch (boss->state) {
        case Float:
            // Clearing here lets the spread, the column and the summoning begin at rest.
            boss->velocity.clear();
            runTimeline(boss, boss2Timeline, boss2Animations);
            break;
        case Fly:
            fly(boss, hero.pixelX(), hero.pixelY());
            break;
        case Swell:
            if (!boss->animation.isRunning()) {
                setState(boss, Float);
            }
            break;
        case Spread:
            spread(boss);
            break;
        case Column:
            column(boss);
            break;
        case Summon:
            summon(boss);
            break;
        default:
            break;
    }
    drawBoss(boss, sprite, colour);
}
