// Enemy set-up by kind, the default enemy death and the rules the behaviours share.
#include "actors/enemies.h"

#include <algorithm>

#include "accessors/accessors.h"
#include "actors/drops.h"
#include "actors/enemy_data.h"
#include "actors/enemy_rules.h"
#include "graphics/direct_graphics.h"
#include "world/actor.h"
#include "world/actor_manager.h"

namespace {

// Turns a kind number into a working enemy and holds the small rules that the behaviours call.
// Set-up joins two tables indexed by kind, one of numbers and animations and one of functions, and
// fills the actor's slots from them. The update functions then share the actor's frameCounter,
// facing and wall flags through the helpers below. An enemy without a death of its own ends in the
// default one, which pays the score, sets off an effect and throws the drops.
struct EnemySlots {
    Actor::UpdateSlot update;
    Actor::DeathSlot death;    // null: the default death
    Actor::HitBoxSlot hitBox;  // null: the descriptor's box at the position
};

// The row position is the kind, so rows must keep the order of enemySetUpRows. Kinds 20 to 23
// share one update and differ only in their set-up numbers.
const EnemySlots enemySlots[kEnemyKindCount] = {
    {walkerUpdate, nullptr, nullptr},
    {crosserUpdate, nullptr, nullptr},
    {levelShooterUpdate, nullptr, nullptr},
    {chargerUpdate, nullptr, chargerHitBox},
    {bomberTurretUpdate, nullptr, nullptr},
    {lobberUpdate, nullptr, nullptr},
    {cannonUpdate, nullptr, nullptr},
    {hoverBomberUpdate, nullptr, nullptr},
    {thrownBurstUpdate, thrownDeath, nullptr},
    {thrownBouncerUpdate, thrownDeath, nullptr},
    {thrownRollerUpdate, thrownDeath, nullptr},
    {waveCasterUpdate, nullptr, nullptr},
    {hopperUpdate, nullptr, nullptr},
    {chasingHopperUpdate, nullptr, nullptr},
    {heaterUpdate, heaterDeath, nullptr},
    {bobberUpdate, nullptr, bobberHitBox},
    {volcanoUpdate, nullptr, nullptr},
    {regeneratorUpdate, nullptr, nullptr},
    {fanTurretUpdate, nullptr, nullptr},
    {scheduledGunnerUpdate, nullptr, nullptr},
    {flyerUpdate, nullptr, nullptr},
    {flyerUpdate, nullptr, nullptr},
    {flyerUpdate, nullptr, nullptr},
    {flyerUpdate, nullptr, nullptr},
};

// These repeat row positions of enemySlots and must change along with them.
constexpr std::int32_t kBobberKind = 15;
constexpr std::int32_t kFirstThrownKind = 8;
constexpr std::int32_t kLastThrownKind = 10;

}  // namespace

// Reads the actor's position for the bobber, so the position must be in place before this runs.
void setUpEnemy(Actor* actor, std::int32_t kind) {
    if (kind < 0 || kind >= kEnemyKindCount) {
        return;
    }
    const EnemySetUpRow& row = enemySetUpRows[kind];
    actor->descriptor = &actorKinds[row.descriptor];
    actor->dropCount[0] = row.scoreDrops;
    actor->dropCount[1] = row.healDrops;
    // Effect kind 0 is the explosion; a behaviour can write another kind here before the enemy
    // dies.
    actor->param[kEnemyDeathEffect] = 0;
    if (row.animation) {
        actor->animation.start(row.animation);
    }
    if (row.states) {
        actor->setState(row.states, 0);
    }
    // A positive period marks a flyer. The test matters because param slot 1, the flyer's sprite,
    // is the home height for a bobber.
    if (row.flyerPeriod > 0) {
        actor->param[kFlyerSprite] = row.flyerSprite;
        actor->param[kFlyerThrust] = row.flyerThrust;
        actor->param[kFlyerPeriod] = row.flyerPeriod;
    }
    // A ground flag already set would make a thrown burst turn to flame, or a bouncer jump, on its
    // first update.
    if (kind >= kFirstThrownKind && kind <= kLastThrownKind) {
        actor->onGround = 0;
    }
    // The bobber drops any velocity it was created with and takes its starting height as the one
    // to bob about.
    if (kind == kBobberKind) {
        actor->velocity.clear();
        actor->param[kBobberHomeY] = actor->position.pixelY();
    }
    const EnemySlots& slots = enemySlots[kind];
    actor->onUpdate = slots.update;
    actor->onDeath = slots.death ? slots.death : enemyDefaultDeath;
    // Without an own hit box the slot keeps what it already held.
    if (slots.hitBox) {
        actor->onHitBox = slots.hitBox;
    }
}

// A missing descriptor costs only the score; the effect and both fans still appear. The drop
// counts are those copied from the set-up row.
void enemyDefaultDeath(Actor* enemy) {
    ActorManager& actors = getActors();
    if (enemy->descriptor) {
        actors.addScore(enemy->descriptor->score);
    }
    actors.addEffect(new Actor(ActorCategory::Effect, enemy->param[kEnemyDeathEffect],
                               &enemy->position, nullptr, enemy->facingRight));
    spawnDrops(DropKind::ScorePickup, enemy->position, enemy->dropCount[0]);
    spawnDrops(DropKind::HealPickup, enemy->position, enemy->dropCount[1]);
}

// Returns the value before the step. A caller that then writes 0 to frameCounter gets 0 from its
// next call, so a test such as c > 120 passes once every 122 updates.
std::int32_t advanceCounter(Actor* enemy) {
    return enemy->frameCounter++;
}

// Bit 3 of the timer makes the tint flash in runs of 8: timer values 8 to 15 are tinted, 0 to 7
// and 16 to 23 are white.
std::uint32_t enemyTint(const Actor* enemy) {
    return (enemy->hurtTimer & 8) != 0 ? kEnemyHurtTint : kEnemyWhite;
}

// Negative y is upward; a speed of 0 leaves the flag alone.
void leaveGroundIfRising(Actor* enemy) {
    if (enemy->velocity.pixelY() < 0) {
        enemy->onGround = 0;
    }
}

// Clears the flag after turning, so that one wall hit gives one turn and the enemy does not flip
// back on the next update.
void turnAtWalls(Actor* enemy) {
    if (enemy->hitWall) {
        enemy->facingRight = enemy->facingRight ? 0 : 1;
        enemy->hitWall = 0;
    }
}

FixedVec enemyHeroPosition() {
    return getActors().heroPosition();
}

// A hero at exactly the same x counts as being on the left.
void enemyFaceHero(Actor* enemy) {
    enemy->facingRight = enemyHeroPosition().pixelX() - enemy->position.pixelX() > 0 ? 1 : 0;
}

std::int32_t byFacing(const Actor* enemy, std::int32_t speed) {
    return enemy->facingRight ? speed : -speed;
}

FixedVec pixelVector(std::int32_t x, std::int32_t y) {
    FixedVec v;
    v.setPixels(x, y);
    return v;
}

// A negative sprite means nothing to show this frame.
void drawEnemy(const Actor* enemy, std::int32_t sprite, bool facingRight, std::uint32_t colour) {
    if (sprite < 0) {
        return;
    }
    getGraphics().drawSpriteAt(kEnemyLayer, sprite, &enemy->position, facingRight, BlendMode::Alpha,
                               colour, 0, 1.0f, 1.0f);
}

void fireEnemyShot(std::int32_t shotKind, const FixedVec& at, const FixedVec* velocity,
                   std::uint8_t facingRight) {
    getActors().addEnemyShot(
        new Actor(ActorCategory::EnemyShot, shotKind, &at, velocity, facingRight));
}

// A shot thrown up at speed v under gravity g is back at its starting height after about 2v/g
// frames, so a divisor of 2v makes it cover dx in that time. With dx 200, gravity 1 and divisor 40
// the sideways speed is 5, or 4 under a limit of 4. The divisor must not be 0 and the limit must
// not be negative.
FixedVec lobTowardHero(const Actor* enemy, float divisor, float limit, float verticalSpeed) {
    const float dx = static_cast<float>(enemyHeroPosition().x) / FixedVec::kOnePixel -
                     static_cast<float>(enemy->position.x) / FixedVec::kOnePixel;
    const float sideways = std::clamp(dx * gravityPerFrame() / divisor, -limit, limit);
    return FixedVec(sideways, verticalSpeed);
}
