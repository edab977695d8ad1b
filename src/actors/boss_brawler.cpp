// Boss kind 1, the leaping brawler: strikes on the ground and in the air, throws a missile
// along the ground, leaps and dives at the hero, and charges from wall to wall.
#include "accessors/accessors.h"
#include "actors/actor_kinds.h"
#include "actors/boss.h"
#include "actors/boss_rules.h"
#include "actors/boss_shots.h"
#include "actors/enemy_rules.h"
#include "graphics/direct_graphics.h"
#include "maths/geometry.h"
#include "world/actor.h"
#include "world/actor_manager.h"

namespace {

// Runs the brawler as a state machine: boss1Update advances the animation, settles ground and wall
// contact, then hands control to the current state's function. Stand is the hub where the timeline
// picks the next move; the attacks run their course and come back to it, the jump by way of the
// air strike and the fall. The moves set themselves up when stateWork slot 0 reads 0, so they
// depend on it being zero on entry. The leap draws the boss itself; the other states leave that to
// the end of boss1Update.
enum Boss1State : std::int32_t {
    Stand = 0,
    Strike = 1,
    Jump = 2,
    AirStrike = 3,
    Leap = 4,
    Charge = 5,
    Throw = 6,
    Fall = 7,
};

constexpr std::int32_t kCrouchSprite = 4880;
constexpr std::int32_t kWindUpUpdates = 35;
constexpr std::int32_t kChargeEnd = 192;

void setState(Actor* boss, std::int32_t state) {
    boss->setState(boss1Animations, state);
}

std::int32_t forward(const Actor* boss, std::int32_t speed) {
    return boss->facingRight ? speed : -speed;
}

void strikeArea(Actor* boss, std::uint8_t facingRight, std::int32_t firingState) {
    Actor* shot =
        makeShot(boss, BossShotKind::StrikeArea, boss->position, nullptr, facingRight, true);
    // Strike and AirStrike share this kind of shot, so it carries the state that fired it.
    shot->param[kStrikeFiringState] = firingState;
    getActors().addEnemyShot(shot);
}

void strike(Actor* boss, bool heroRight) {
    if (boss->stateWork[kBrawlerClock]++ == 0) {
        // The strike keeps the facing the boss had before it turned.
        const std::uint8_t before = boss->facingRight;
        boss->facingRight = heroRight ? 1 : 0;
        strikeArea(boss, before, Strike);
    }
    if (!boss->animation.isRunning()) {
        setState(boss, Stand);
    }
}

void jump(Actor* boss, bool heroRight) {
    if (boss->stateWork[kBrawlerClock]++ == 0) {
        boss->facingRight = heroRight ? 1 : 0;
        // The facing must be set first, as forward() takes its sign from it.
        boss->velocity.setPixels(forward(boss, 10), -18);
    }
    // The jump starts at -18 and hands over once the rise has slowed below 10 pixels an update, so
    // the air strike begins before the top of the arc.
    if (boss->velocity.pixelY() > -10) {
        setState(boss, AirStrike);
    }
}

void airStrike(Actor* boss) {
    if (boss->stateWork[kBrawlerClock]++ == 0) {
        strikeArea(boss, boss->facingRight, AirStrike);
    }
    if (!boss->animation.isRunning()) {
        setState(boss, Fall);
    }
}

// Rises straight up, then dives at the hero; draws the boss itself.
void leap(Actor* boss, bool heroRight, std::int32_t sprite, std::uint32_t colour) {
    boss->facingRight = heroRight ? 1 : 0;
    if (boss->stateWork[kBrawlerLeapPhase] == 0) {
        boss->stateWork[kBrawlerLeapPhase] = 1;
        boss->velocity.setPixelY(-22);
    }
    // The early return keeps the dive from being aimed before the rise is spent.
    if (boss->velocity.pixelY() < 0) {
        drawBoss(boss, kCrouchSprite, colour);
        return;
    }
    // Aimed once, at the place the hero holds now; phase 2 keeps later updates from steering the
    // dive.
    if (boss->stateWork[kBrawlerLeapPhase] == 1) {
        boss->stateWork[kBrawlerLeapPhase] = 2;
        aimVelocity(boss->velocity, boss->position, heroPosition(), 15);
        boss->stateWork[kBrawlerDiveAngle] =
            vectorAngle(boss->velocity.pixelX(), boss->velocity.pixelY());
    }
    // No clock ends the dive: it is taken as over once its vertical speed reads zero.
    if (boss->stateWork[kBrawlerLeapPhase] == 2 && boss->velocity.pixelY() == 0) {
        setState(boss, Stand);
    }
    // Turned along the dive, never mirrored.
    boss->param[kBossSprite] = sprite;
    getGraphics().drawSpriteAt(kBossLayer, sprite, &boss->position, true, BlendMode::Alpha, colour,
                               boss->stateWork[kBrawlerDiveAngle], 1.0f, 1.0f);
}

// Returns the sprite to draw: the crouch during the wind-up of clocks 0 to 34, then the one passed
// in.
std::int32_t charge(Actor* boss, std::int32_t sprite) {
    const std::int32_t clock = boss->stateWork[kBrawlerClock]++;
    if (clock < kWindUpUpdates) {
        return kCrouchSprite;
    }
    // Set again on each update, so that a change of facing at a wall turns the run around too.
    boss->velocity.setPixels(forward(boss, 16), 0);
    // The run covers clocks 35 to 192, which is 158 updates. No row of boss1Timeline restarts the
    // counter, so the charge, its last move at 490, does it here.
    if (clock == kChargeEnd) {
        boss->frameCounter = 0;
        setState(boss, Stand);
    }
    return sprite;
}

void groundThrow(Actor* boss, bool heroRight) {
    const std::int32_t clock = boss->stateWork[kBrawlerClock]++;
    if (clock == 0) {
        boss->facingRight = heroRight ? 1 : 0;
    } else if (clock == 17) {
        FixedVec at = boss->position;
        at.addPixelX(forward(boss, 20));
        const FixedVec velocity = pixelPoint(forward(boss, 13), 0);
        getActors().addEnemyShot(
            makeShot(boss, BossShotKind::Missile, at, &velocity, boss->facingRight, true));
    }
    if (!boss->animation.isRunning()) {
        setState(boss, Stand);
    }
}

}  // namespace

void boss1Init(Actor* boss) {
    boss->descriptor = &actorKinds[ActorKindId::Boss1];
    boss->dropCount[0] = 29;
    boss->dropCount[1] = 5;
    // Starting in Fall holds the timeline back until the boss is on the ground.
    setState(boss, Fall);
    boss->onHitBox = boss1HitBox;
}

void boss1Death(Actor* boss) {
    bossDeath(boss, 5, false);
}

void boss1HitBox(Actor* boss) {
    // The boxes are set around the origin and moved to the boss after the switch, so a new case
    // must not add the position itself.
    switch (boss->state) {
        case Stand:
            boss->hitBox.set(-50, -10, 50, 60);
            break;
        case Strike:
        case Jump:
        case Fall:
            boss->hitBox = Rect::centred(100, 128);
            break;
        default:
            boss->hitBox = Rect::centredSquare(128);
            break;
    }
    boss->hitBox.offsetBy(boss->position);
}

void boss1Update(Actor* boss) {
    // Taken before any state change below, so the update that changes state still draws the old
    // state's sprite.
    std::int32_t sprite = boss->animation.next();
    const std::uint32_t colour = bossTint(boss);
    leaveGroundIfRising(boss);
    turnAtWalls(boss);
    const bool heroRight = heroIsRightOf(boss);
    // The states that may be off the ground. The others are forced into Fall as soon as footing is
    // lost, which cuts a strike or a throw short; a new airborne state has to be added here.
    const bool airborneState = boss->state == Jump || boss->state == AirStrike ||
                               boss->state == Leap || boss->state == Charge;
    if (!boss->onGround && !airborneState) {
        setState(boss, Fall);
    }
    switch (boss->state) {
        case Stand:
            boss->velocity.clear();
            runTimeline(boss, boss1Timeline, boss1Animations);
            break;
        case Strike:
            strike(boss, heroRight);
            break;
        case Jump:
            jump(boss, heroRight);
            break;
        case AirStrike:
            airStrike(boss);
            break;
        case Leap:
            leap(boss, heroRight, sprite, colour);
            // The leap has already drawn the boss; going on to drawBoss would draw it twice.
            return;
        case Charge:
            sprite = charge(boss, sprite);
            break;
        case Throw:
            groundThrow(boss, heroRight);
            break;
        case Fall:
            if (boss->onGround) {
                setState(boss, Stand);
            }
            break;
        default:
            break;
    }
    drawBoss(boss, sprite, colour);
}
