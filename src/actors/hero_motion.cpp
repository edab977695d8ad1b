// The hero outside its control step: construction and respawn, hit boxes, the move against the
// map, taking hits with the guard, and the death and stage-clear sequences.
#include "accessors/accessors.h"
#include "actors/actor_kinds.h"
#include "actors/effects.h"
#include "actors/hero.h"
#include "graphics/direct_graphics.h"
#include "sound/direct_music.h"
#include "world/actor_manager.h"
#include "world/stage_map.h"

namespace {

constexpr int kHeroLayer = 8;
constexpr int kFadeLayer = 3;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::int32_t kHurtSound = 110;
constexpr std::int32_t kDeathSpinSprite = 3003;
constexpr std::int32_t kFallenSprite = 3313;
constexpr std::int32_t kDeathSpinStep = 96;
// A guarded hit opens the counter window and pauses further sparks.
constexpr std::int32_t kGuardCounterWindow = 30;
constexpr std::int32_t kGuardSparkPause = 20;
constexpr float kGuardPushFactor = -0.1f;
constexpr std::int32_t kFadeStep = 4;

}  // namespace

// No position is given, and the gauge is still 0; respawn() must run before the hero is played.
Hero::Hero() : Actor(ActorCategory::Hero, ActorKindId::Hero, nullptr, nullptr, 1) {
    descriptor = &actorKinds[ActorKindId::Hero];
    crouching = 0;
    changeState(HeroState::Airborne, true);
}

Hero::~Hero() = default;

// start is read unchecked and must not be null. The boxes are copied unshifted from the
// descriptor; updateHitBox() later places the hit box at the position.
void Hero::respawn(const FixedVec* start, std::uint8_t startFacingRight) {
    position = *start;
    velocity.clear();
    hitPoints = descriptor->hitPoints;
    hurtTimer = 0;
    onGround = 0;
    facingRight = startFacingRight;
    hitBox = descriptor->hitBox;
    terrainBox = descriptor->terrainBox;
    guardGauge = kGuardGaugeFull;
    gaugeExhausted = 0;
    changeState(HeroState::Airborne, true);
}

void Hero::updateHitBox() {
    // The hit box is in map coordinates, the terrain box relative to the hero. That is why the
    // same crouching edge is the position's y in one and 0 in the other.
    hitBox = descriptor->hitBox.offsetCopy(position);
    terrainBox = descriptor->terrainBox;
    if (crouching) {
        // Only the lower half: a crouching hero ducks under hits and low ceilings.
        hitBox.top = position.pixelY();
        terrainBox.top = 0;
    }
}

// The order matters. The timer drops first, so a value set by control() lasts until the next move.
// The box is mirrored after control(), which may turn the hero, and the position changes last,
// once the map has dealt with the velocity.
void Hero::move(StageMap& map) {
    if (hurtTimer > 0) {
        hurtTimer -= 1;
    }
    control();
    velocity.applyGravity();
    map.applyTileEffects(*this);
    Rect box = facingRight ? terrainBox : terrainBox.mirrored();
    velocity.clampSpeed();
    map.clampToMap(box, position, velocity);
    hitWall = map.collide(box, position, velocity, onGround) ? 0 : 1;
    position.add(velocity);
}

void Hero::takeHit(Actor* other) {
    // An attacker whose set-up gave it no kind still touches, but carries no force.
    const ActorKind* hitter = other->descriptor;
    float knockback = hitter ? static_cast<float>(hitter->knockback) : 0.0f;
    std::int32_t damage = hitter ? hitter->damage : 0;

    auto unguardedHit = [&]() {
        float k = knockback * descriptor->knockbackFactor;
        // The hero turns to face the attacker and is thrown the other way: with the attacker to
        // the right, facingRight is 1 and the x speed is -k.
        facingRight = position.difference(other->position).pixelX() < 0 ? 1 : 0;
        velocity.setYf(-k);
        velocity.setXf(facingRight ? -k : k);
        hitPoints = subtractHitPoints(hitPoints, damage);
        hurtTimer = kHeroHurtFrames;
        changeState(HeroState::Hurt, true);
        getSound().playSound(kHurtSound);
    };

    if (heroState != HeroState::Guard) {
        unguardedHit();
        return;
    }

    // A gauge of exactly 0 still holds: 20 damage against 20 is guarded, against 19 it breaks.
    guardGauge -= damage;
    if (guardGauge < 0) {
        // The guard breaks: the hit lands in full, but ends with the guard's short immunity.
        heroState = HeroState::Stand;
        // Set here because control() adds 2 before its own test: a gauge of -1 would become 1 and
        // not count as exhausted.
        gaugeExhausted = 1;
        unguardedHit();
    }
    // After a broken guard this replaces the 64 set by the hit. As 5 is below the 45 that hurt()
    // tests, the flinch ends at its first step.
    hurtTimer = kHeroGuardedHurtFrames;
    // Pushes against the facing with a tenth of the knockback: a knockback of 10 while facing
    // right gives -1.
    velocity.setXf((facingRight ? knockback : -knockback) * kGuardPushFactor);
    stateWork[kHeroCounterLeft] = kGuardCounterWindow;
    // The slot is -1 when the guard begins, so the first guarded hit sparks. From 20, guard()
    // needs 21 steps to bring it below 0 again.
    if (stateWork[kHeroSparkPauseLeft] < 0) {
        stateWork[kHeroSparkPauseLeft] = kGuardSparkPause;
        FixedVec sparkPosition = position;
        getActors().addEffect(new Actor(ActorCategory::Effect,
                                        static_cast<std::int32_t>(EffectKind::GuardSpark),
                                        &sparkPosition, nullptr, facingRight));
    }
}

bool Hero::playDeath() {
    hurtTimer = 2;
    if (heroState != HeroState::Dead) {
        velocity.addPixelY(-7);
        changeState(HeroState::Dead, true);
    }
    if (!onGround) {
        // This slot is also the frame count that control() raises, so the angle goes from -1 to 95
        // here and then grows by 97 in a frame that runs both.
        stateWork[kHeroSpinAngle] += kDeathSpinStep;
        getGraphics().drawSpriteAt(kHeroLayer, kDeathSpinSprite, &position, facingRight != 0,
                                   BlendMode::Alpha, kWhite, stateWork[kHeroSpinAngle], 1.0f, 1.0f);
        return false;
    }
    velocity.setPixelX(0);
    getGraphics().drawSpriteAt(kHeroLayer, kFallenSprite, &position, facingRight != 0,
                               BlendMode::Alpha, kWhite, 0, 1.0f, 1.0f);
    return true;
}

bool Hero::playStageClear() {
    hurtTimer = 2;
    if (heroState != HeroState::StageClear) {
        // Until the hero lands the state stays as it is, so control() goes on steering and drawing
        // him. Afterwards control() returns early and the drawing is done here.
        if (!onGround) {
            return false;
        }
        changeState(HeroState::StageClear, true);
        getSound().loadMusic("bgm12.mid");
        getSound().playMusic();
    }
    velocity.setPixelX(0);
    getGraphics().drawSpriteAt(kHeroLayer, animation.next(), &position, facingRight != 0,
                               BlendMode::Alpha, kWhite, 0, 1.0f, 1.0f);
    if (!animation.isRunning()) {
        // The slot starts at -1, so the alpha runs 3, 7 and on to 255, fully white after 64 steps.
        // The 65th gives 259 and ends the sequence before the value could overflow the alpha byte.
        stateWork[kHeroFadeAlpha] += kFadeStep;
        if (stateWork[kHeroFadeAlpha] > 255) {
            return true;
        }
        std::uint32_t alpha = static_cast<std::uint32_t>(stateWork[kHeroFadeAlpha]) << 24;
        getGraphics().fillRect(kFadeLayer, 0, 0, 800, 600, alpha | 0x00FFFFFF);
    }
    return false;
}
