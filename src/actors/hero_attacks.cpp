// The nine hero attacks: set-up by kind, the per-frame updates that keep them at the hero and
// decide their life, and their hit reactions.
#include "actors/hero_attacks.h"

#include "accessors/accessors.h"
#include "actors/actor_kinds.h"
#include "actors/effects.h"
#include "actors/hero_attack_data.h"
#include "graphics/direct_graphics.h"
#include "maths/geometry.h"
#include "sound/direct_music.h"
#include "world/actor.h"
#include "world/actor_manager.h"

namespace {

constexpr int kAttackLayer = 6;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
// The param slot that keeps the sound the attack plays when it lands.
constexpr int kAttackHitSound = 0;

const HeroAttackKind& kindOf(const Actor* attack) {
    return heroAttackKinds[attack->kind];
}

void draw(Actor* attack, std::int32_t sprite, int blend) {
    getGraphics().drawSpriteAt(kAttackLayer, sprite, &attack->position, attack->facingRight != 0,
                               blend, kWhite, 0, 1.0f, 1.0f);
}

void moveToHero(Actor* attack, std::int32_t x, std::int32_t y) {
    attack->position = getActors().heroPosition();
    attack->position.addPixels(attack->facingRight ? x : -x, y);
}

bool heroKeepsItAlive(const HeroAttackKind& kind) {
    const ActorManager& actors = getActors();
    if (kind.needsHeroState && actors.heroState() != kind.heroState) {
        return false;
    }
    return !kind.needsHeroAlive || actors.heroHitPoints() > 0;
}

const SpriteOffset& offsetForSprite(const SpriteOffset* offsets, std::int32_t sprite) {
    while (offsets->sprite != kAnySprite && offsets->sprite != sprite) {
        ++offsets;
    }
    return *offsets;
}

// Kinds 0 and 2: the offset follows the sprite just taken, and life is tested after the step.
void swingUpdate(Actor* attack) {
    const HeroAttackKind& kind = kindOf(attack);
    std::int32_t sprite = attack->animation.next();
    attack->hitPoints = attack->animation.isRunning() && heroKeepsItAlive(kind) ? 1 : 0;
    const SpriteOffset& offset = offsetForSprite(kind.spriteOffsets, sprite);
    moveToHero(attack, offset.x, offset.y);
    draw(attack, sprite, BlendMode::Alpha);
}

// Kinds 1, 4, 5, 6 and 7: a fixed offset, life tested before the step.
void followUpdate(Actor* attack) {
    const HeroAttackKind& kind = kindOf(attack);
    attack->hitPoints = attack->animation.isRunning() && heroKeepsItAlive(kind) ? 1 : 0;
    moveToHero(attack, kind.offsetX, kind.offsetY);
    draw(attack, attack->animation.next(), BlendMode::Alpha);
}

// Kind 3 flies on by its own speed, through walls, until its frames have run out.
void waveUpdate(Actor* attack) {
    attack->hitPoints -= 1;
    draw(attack, kGaugeWaveSprite, BlendMode::Add);
}

// Kind 8 stays where the counter began, undrawn, while the hero counters.
void counterUpdate(Actor* attack) {
    attack->hitPoints = heroKeepsItAlive(kindOf(attack)) ? 1 : 0;
}

void vanishUpdate(Actor* attack) {
    attack->hitPoints = 0;
}

// The crouch attack reaches further forward than back, so its box turns with the facing.
void crouchAttackHitBox(Actor* attack) {
    Rect box = attack->descriptor->hitBox;
    if (!attack->facingRight) {
        box = box.mirrored();
    }
    box.offsetBy(attack->position);
    attack->hitBox = box;
}

void spawnEffect(EffectKind kind, const FixedVec& at, std::uint8_t facingRight) {
    FixedVec position = at;
    getActors().addEffect(new Actor(ActorCategory::Effect, static_cast<std::int32_t>(kind),
                                    &position, nullptr, facingRight));
}

// The guard counter's hit: a ring on the target; the ring plays its own sound.
void counterBurstHit(Actor* attack, Actor* target) {
    spawnEffect(EffectKind::Ring, target->position, attack->facingRight);
}

Actor::UpdateSlot updateFor(std::int32_t kind) {
    switch (kind) {
        case HeroAttackId::Air:
        case HeroAttackId::GaugeSwing:
            return swingUpdate;
        case HeroAttackId::GaugeWave:
            return waveUpdate;
        case HeroAttackId::CounterBurst:
            return counterUpdate;
        default:
            return followUpdate;
    }
}

}  // namespace

void setUpHeroAttack(Actor* actor, std::int32_t kind) {
    if (kind >= 0 && kind < kHeroAttackKindCount) {
        const HeroAttackKind& data = heroAttackKinds[kind];
        actor->descriptor = &actorKinds[ActorKindId::FirstHeroAttack + kind];
        if (data.animation != nullptr) {
            actor->animation.start(data.animation);
        }
        actor->param[kAttackHitSound] = data.hitSound;
        if (data.creationSound != kNoSound) {
            getSound().playSound(data.creationSound);
        }
        if (kind == HeroAttackId::Crouch) {
            actor->onHitBox = crouchAttackHitBox;
        } else if (kind == HeroAttackId::GaugeWave) {
            actor->velocity.setPixelX(actor->facingRight ? kGaugeWaveSpeed : -kGaugeWaveSpeed);
        } else if (kind == HeroAttackId::CounterBurst) {
            actor->onHit = counterBurstHit;
        }
        actor->onDeath = Actor::noDeathAction;
        actor->onUpdate = updateFor(kind);
    } else {
        // No state makes such a kind; should one appear it must neither crash nor hurt.
        actor->descriptor = &actorKinds[ActorKindId::Effect];
        actor->onUpdate = vanishUpdate;
    }
    if (actor->onHit == nullptr) {
        actor->onHit = heroAttackDefaultHit;
    }
}

void heroAttackDefaultHit(Actor* attack, Actor* target) {
    std::int32_t distance = pixelDistance(attack->position, target->position);
    getSound().playSoundAtDistance(attack->param[kAttackHitSound],
                                   static_cast<std::uint32_t>(distance));
    spawnEffect(EffectKind::HitSpark, target->position, 1);
}
