// The drops' set-up, the fan thrower and the behaviours of pickups and boss wrecks.
#include "actors/drops.h"

#include "accessors/accessors.h"
#include "actors/actor_kinds.h"
#include "actors/drop_data.h"
#include "actors/effects.h"
#include "graphics/direct_graphics.h"
#include "sound/direct_music.h"
#include "world/actor.h"
#include "world/actor_manager.h"

namespace {

// Builds the falling pickups and the burning boss wreck and runs them frame by frame. setUpDrop
// fills an actor's slots by kind, and from then on its update, touch and death go through those
// slots. A pickup uses hitPoints as its remaining life and param slots to carry its last speed
// between updates, while a wreck counts frames and turns into two fans of new pickups when its
// periods are over. Both pickup kinds share one update and one collecting step and differ in their
// rules and in the heal glow.
struct PickupRules {
    // How much of its speed a pickup keeps at a landing: value - (value >> bounceShift).
    std::int32_t bounceShift;
    float scale;
};

// A fall of 12 pixels a frame rebounds at 12 - 3 = 9 for a score pickup and at 12 - 6 = 6 for a
// heal pickup.
constexpr PickupRules kScoreRules = {2, 1.0f};
constexpr PickupRules kHealRules = {1, 2.0f};
constexpr float kGroundFriction = 0.7f;

void throwDrop(DropKind kind, const FixedVec& position, std::int32_t vx, std::int32_t vy,
               std::uint8_t facingRight) {
    FixedVec velocity;
    velocity.setPixels(vx, vy);
    getActors().addDrop(new Actor(ActorCategory::Drop, static_cast<std::int32_t>(kind), &position,
                                  &velocity, facingRight));
}

// Counts hitPoints down once per update, so a pickup nobody takes runs out of life by itself.
void updatePickup(Actor* pickup, const PickupRules& rules) {
    const std::int32_t life = pickup->hitPoints;
    pickup->hitPoints = life - 1;
    std::int32_t sprite = pickup->animation.next();

    // A landing is the change from off the ground to on it since the last update, so a pickup at
    // rest neither bounces nor sounds again. The rebound starts from the speeds stored by that
    // update, not from the current velocity.
    if (pickup->param[kPickupWasOnGround] == 0 && pickup->onGround) {
        getSound().playSound(DropSound::Bounce);
        const std::int32_t vx = pickup->param[kPickupLastSpeedX];
        const std::int32_t vy = pickup->param[kPickupLastSpeedY];
        // The shift rounds downward, so with a shift of 2 a speed of 5 becomes 4 but -5 becomes
        // -3.
        pickup->velocity.setPixelX(vx - (vx >> rules.bounceShift));
        // Positive y is downward. A fall of 1 pixel a frame or less gets no rebound, which lets
        // the pickup settle.
        pickup->velocity.setPixelY(vy > 1 ? -(vy - (vy >> rules.bounceShift)) : 0);
    }
    // Stored after the bounce and before the friction below, so the next update compares against
    // this frame's final ground state and the unslowed sideways speed.
    pickup->param[kPickupWasOnGround] = pickup->onGround;
    pickup->param[kPickupLastSpeedX] = pickup->velocity.pixelX();
    pickup->param[kPickupLastSpeedY] = pickup->velocity.pixelY();
    if (pickup->onGround) {
        pickup->velocity.scaleX(kGroundFriction);
    }

    // Hides the sprite for 4 frames out of every 16: life 179 to 176 is hidden, 175 to 164 is
    // shown, 163 to 160 is hidden again.
    if (life < kPickupBlinkFrames && (life & 12) == 0) {
        sprite = -1;
    }
    if (sprite >= 0) {
        getGraphics().drawSpriteAt(kDropLayer, sprite, &pickup->position, pickup->facingRight != 0,
                                   BlendMode::Alpha, 0xFFFFFFFFu, 0, rules.scale, rules.scale);
    }
}

// Zero life ends the pickup. Score and sound are given here and not in the death slots, because a
// pickup that merely expires must give neither.
void collect(Actor* pickup) {
    pickup->hitPoints = 0;
    getActors().addScore(pickup->descriptor ? pickup->descriptor->score : 0);
    getSound().playSound(DropSound::Taken);
}

}  // namespace

// The init functions set descriptor, animation and onHit; the other two slots are set here. A kind
// outside the enum matches no case and leaves the actor as it was.
void setUpDrop(Actor* actor, std::int32_t kind) {
    switch (static_cast<DropKind>(kind)) {
        case DropKind::ScorePickup:
            scorePickupInit(actor);
            actor->onDeath = scorePickupDeath;
            actor->onUpdate = scorePickupUpdate;
            break;
        case DropKind::HealPickup:
            healPickupInit(actor);
            actor->onDeath = healPickupDeath;
            actor->onUpdate = healPickupUpdate;
            break;
        case DropKind::BossWreck:
            wreckInit(actor);
            actor->onDeath = wreckDeath;
            actor->onUpdate = wreckUpdate;
            break;
    }
}

void spawnDrops(DropKind kind, const FixedVec& position, std::int32_t count) {
    // The whole fan shares one upward speed equal to its size, up to the limit: 3 drops rise at 3
    // pixels a frame, 40 drops at 25.
    const std::int32_t rise = count < kFanMaxRise ? count : kFanMaxRise;
    // An odd count starts at index 0, which throws one drop straight up: 3 drops get sideways
    // speeds 0, 1, -1. An even count skips it and starts wider: 4 drops get 2, -2, 3, -3. A count
    // of 0 throws nothing.
    const std::int32_t firstIndex = count % 2 == 0 ? 1 : 0;
    std::int32_t sideways = firstIndex;
    std::int32_t vx = 0;
    // Odd indexes open a new pair moving right; even ones mirror it (or go straight up first).
    for (std::int32_t i = firstIndex; i < count + firstIndex; ++i) {
        if (i % 2 != 0) {
            ++sideways;
            vx = sideways;
            throwDrop(kind, position, vx, -rise, 1);
        } else {
            vx = -vx;
            throwDrop(kind, position, vx, -rise, 0);
        }
    }
}

void scorePickupInit(Actor* pickup) {
    pickup->descriptor = &actorKinds[ActorKindId::ScorePickup];
    pickup->animation.start(scorePickupAnimation);
    pickup->onHit = scorePickupTaken;
}

void healPickupInit(Actor* pickup) {
    pickup->descriptor = &actorKinds[ActorKindId::HealPickup];
    pickup->animation.start(healPickupAnimation);
    pickup->onHit = healPickupTaken;
}

void wreckInit(Actor* wreck) {
    wreck->descriptor = &actorKinds[ActorKindId::BossWreck];
    wreck->animation.start(wreckAnimation);
    wreck->onHit = wreckHit;
    wreck->param[kWreckExplosionScale] = kWreckEffectScale;
}

void scorePickupUpdate(Actor* pickup) {
    updatePickup(pickup, kScoreRules);
}

void healPickupUpdate(Actor* pickup) {
    updatePickup(pickup, kHealRules);
}

// The counter is read before it is raised, so the first effect comes at once. With 4 periods,
// effects start at frames 0, 32, 64, 96 and 128, and the last one also ends the wreck and throws
// its drops.
void wreckUpdate(Actor* wreck) {
    const std::int32_t c = wreck->frameCounter++;
    if (c % kWreckPeriod == 0) {
        auto* effect = new Actor(ActorCategory::Effect, wreck->param[kWreckEffectKind],
                                 &wreck->position, nullptr, 1);
        // Slot 0 is a scale for explosions only; a hit spark reads it as its angle and a rising
        // number as its value.
        effect->param[kEffectExplosionScale] = wreck->param[kWreckExplosionScale];
        getActors().addEffect(effect);
        if (c / kWreckPeriod == wreck->param[kWreckPeriods]) {
            wreck->hitPoints = 0;
            spawnDrops(DropKind::ScorePickup, wreck->position, wreck->dropCount[0]);
            spawnDrops(DropKind::HealPickup, wreck->position, wreck->dropCount[1]);
        }
    }
    // The sprite comes from the param slot and the wreck's animation is never stepped here; a
    // negative sprite draws nothing.
    if (wreck->param[kWreckSprite] >= 0) {
        getGraphics().drawSpriteAt(kWreckLayer, wreck->param[kWreckSprite], &wreck->position,
                                   wreck->facingRight != 0, BlendMode::Alpha, kWreckTint, 0, 1.0f,
                                   1.0f);
    }
}

void scorePickupTaken(Actor* pickup, Actor*) {
    collect(pickup);
}

// The hit points are restored by the set-up of the HealGlow effect, not here. It needs no position
// because the glow is drawn at the hero's.
void healPickupTaken(Actor* pickup, Actor*) {
    collect(pickup);
    getActors().addEffect(new Actor(ActorCategory::Effect,
                                    static_cast<std::int32_t>(EffectKind::HealGlow), nullptr,
                                    nullptr, 1));
}

// Touching a wreck changes nothing, so it burns through all its periods.
void wreckHit(Actor*, Actor*) {}

void scorePickupDeath(Actor*) {}

void healPickupDeath(Actor*) {}

void wreckDeath(Actor*) {}
