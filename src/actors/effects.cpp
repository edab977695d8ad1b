// The seven effects: set-up by kind (sounds, the heal, the guard spark's place) and the updates
// that draw them and decide when they end.
#include "actors/effects.h"

#include <algorithm>
#include <cstdlib>

#include "accessors/accessors.h"
#include "actors/actor_kinds.h"
#include "actors/effect_data.h"
#include "actors/hero.h"
#include "graphics/direct_graphics.h"
#include "sound/direct_music.h"
#include "world/actor.h"
#include "world/actor_manager.h"

namespace {

constexpr int kFrontLayer = 4;
constexpr int kBackLayer = 10;
constexpr int kNumberLayer = 3;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kRedTint = 0xFFFF0000;
constexpr std::uint32_t kBlueTint = 0xFF0000FF;

constexpr std::int32_t kExplosionSound = 200;
constexpr std::int32_t kRingSound = 100;
constexpr std::int32_t kExplosionScale = 2;
constexpr std::int32_t kRingFrames = 63;
constexpr std::int32_t kHealAmount = 10;
constexpr std::int32_t kHealFadeStep = 7;
constexpr float kHealGlowScale = 2.0f;
constexpr std::int32_t kNumberFrames = 60;
constexpr std::int32_t kDigitSpacing = 12;

std::uint32_t withAlpha(std::int32_t alpha) {
    return (static_cast<std::uint32_t>(alpha) << 24) | 0x00FFFFFF;
}

void draw(int layer, std::int32_t sprite, const FixedVec& position, std::uint8_t facingRight,
          int blend, std::uint32_t colour, std::int32_t angle, float scaleX, float scaleY) {
    getGraphics().drawSpriteAt(layer, sprite, &position, facingRight != 0, blend, colour, angle,
                               scaleX, scaleY);
}

void explosionUpdate(Actor* effect) {
    effect->hitPoints = effect->animation.isRunning() ? 1 : 0;
    float scale = static_cast<float>(effect->param[kEffectExplosionScale]);
    draw(kFrontLayer, effect->animation.next(), effect->position, effect->facingRight,
         BlendMode::Add, kWhite, 0, scale, scale);
}

bool heroRaisesDust(HeroState state) {
    return state == HeroState::DashStop || state == HeroState::Skid ||
           state == HeroState::CrouchAttack;
}

// Trails behind the hero's feet while the hero skids, stops or attacks low.
void dustUpdate(Actor* effect) {
    const ActorManager& actors = getActors();
    effect->hitPoints = heroRaisesDust(actors.heroState()) ? 1 : 0;
    effect->position = actors.heroPosition();
    effect->position.addPixels(effect->facingRight ? -35 : 35, 48);
    draw(kFrontLayer, effect->animation.next(), effect->position, effect->facingRight,
         BlendMode::Alpha, kWhite, 0, 1.0f, 1.0f);
}

// A ring that stretches upward and fades, with its second image behind the actors.
void ringUpdate(Actor* effect) {
    std::int32_t sprite = effect->animation.next();
    std::int32_t age = effect->frameCounter + 1;
    effect->frameCounter = age;
    effect->hitPoints = age < kRingFrames ? 1 : 0;
    float scaleY = static_cast<float>(age + 8) / 8.0f;
    std::uint32_t colour = withAlpha(255 - 4 * age);
    draw(kFrontLayer, sprite, effect->position, effect->facingRight, BlendMode::Add, colour, 0,
         1.0f, scaleY);
    draw(kBackLayer, sprite + kRingBackSpriteOffset, effect->position, effect->facingRight,
         BlendMode::Add, colour, 0, 1.0f, scaleY);
}

void hitSparkUpdate(Actor* effect) {
    effect->hitPoints = effect->animation.isRunning() ? 1 : 0;
    draw(kFrontLayer, effect->animation.next(), effect->position, effect->facingRight,
         BlendMode::Add, kWhite, effect->param[kEffectSparkAngle], 1.0f, 1.0f);
}

void guardSparkUpdate(Actor* effect) {
    effect->hitPoints = effect->animation.isRunning() ? 1 : 0;
    draw(kFrontLayer, effect->animation.next(), effect->position, effect->facingRight,
         BlendMode::Add, kWhite, 0, 1.0f, 1.0f);
}

// Fades around the hero wherever it goes.
void healGlowUpdate(Actor* effect) {
    std::int32_t sprite = effect->animation.next();
    effect->frameCounter -= kHealFadeStep;
    effect->hitPoints = effect->animation.isRunning() ? 1 : 0;
    const Hero& hero = getActors().getHero();
    draw(kFrontLayer, sprite, hero.position, hero.facingRight, BlendMode::AddAlphaModulate,
         withAlpha(effect->frameCounter), 0, kHealGlowScale, kHealGlowScale);
}

std::int32_t digitCount(std::int64_t value) {
    if (value < 10) {
        return 1;
    }
    if (value < 100) {
        return 2;
    }
    return value < 1000 ? 3 : 4;
}

// Up to four digits, drawn right to left, red for a positive number and blue otherwise.
void risingNumberUpdate(Actor* effect) {
    std::int64_t value = std::abs(static_cast<std::int64_t>(effect->param[kEffectNumber]));
    std::uint32_t tint = effect->param[kEffectNumber] > 0 ? kRedTint : kBlueTint;
    std::int32_t digits = digitCount(value);
    std::int32_t x = effect->position.pixelX() + digits * kDigitSpacing / 2;
    std::int32_t y = effect->position.pixelY();
    std::int32_t age = effect->frameCounter;
    effect->frameCounter += 1;
    if (age >= kNumberFrames) {
        effect->hitPoints = 0;
    }
    for (std::int32_t i = 0; i < digits; ++i) {
        std::int32_t digit = static_cast<std::int32_t>(value % 10);
        getGraphics().drawSprite(kNumberLayer, kFirstDigitSprite + digit, x, y, true,
                                 BlendMode::Alpha, tint, 0, 1.0f, 1.0f);
        value /= 10;
        if (value == 0) {
            break;
        }
        x -= kDigitSpacing;
    }
}

void vanishUpdate(Actor* effect) {
    effect->hitPoints = 0;
}

// A pseudo-random turn, taken modulo a full turn when drawn; the product wraps on huge maps.
std::int32_t sparkAngle(const FixedVec& position) {
    std::uint32_t product = static_cast<std::uint32_t>(position.pixelX()) *
                            static_cast<std::uint32_t>(position.pixelY());
    return static_cast<std::int32_t>(product + static_cast<std::uint32_t>(std::rand() >> 7));
}

// Heals only a living hero: a pickup collected in the frame of the hero's death must not bring
// it back into its Dead state with hit points.
void healHero() {
    Hero& hero = getActors().getHero();
    if (hero.hitPoints > 0) {
        hero.hitPoints = std::min(hero.hitPoints + kHealAmount, hero.descriptor->hitPoints);
    }
}

}  // namespace

void setUpEffect(Actor* actor, std::int32_t kind) {
    actor->descriptor = &actorKinds[ActorKindId::Effect];
    actor->onDeath = Actor::noDeathAction;
    if (kind < 0 || kind >= kEffectKindCount) {
        // No maker asks for such a kind; should one appear it ends at once.
        actor->onUpdate = vanishUpdate;
        return;
    }
    actor->animation.start(effectAnimations[kind]);
    switch (static_cast<EffectKind>(kind)) {
        case EffectKind::Explosion:
            getSound().playSound(kExplosionSound);
            actor->param[kEffectExplosionScale] = kExplosionScale;
            actor->onUpdate = explosionUpdate;
            break;
        case EffectKind::Dust:
            actor->onUpdate = dustUpdate;
            break;
        case EffectKind::Ring:
            getSound().playSound(kRingSound);
            actor->onUpdate = ringUpdate;
            break;
        case EffectKind::HitSpark:
            actor->param[kEffectSparkAngle] = sparkAngle(actor->position);
            actor->onUpdate = hitSparkUpdate;
            break;
        case EffectKind::GuardSpark:
            // In front of the guarding hero.
            actor->position.addPixels(actor->facingRight ? 60 : -60, -10);
            actor->onUpdate = guardSparkUpdate;
            break;
        case EffectKind::HealGlow:
            healHero();
            actor->frameCounter = 255;
            actor->onUpdate = healGlowUpdate;
            break;
        case EffectKind::RisingNumber:
            actor->velocity.setPixelY(-1);
            actor->onUpdate = risingNumberUpdate;
            break;
    }
}
