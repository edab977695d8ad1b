// The rules all bosses share, and the Boss entry of the category set-up table.
#include "actors/boss_rules.h"

#include "accessors/accessors.h"
#include "actors/boss.h"
#include "actors/drops.h"
#include "actors/effects.h"
#include "graphics/direct_graphics.h"
#include "world/actor.h"
#include "world/actor_manager.h"

namespace {

// Binds a boss kind to its behaviour and holds the steps bosses share. setUpBoss picks a row by
// kind, runs its init and hangs the death, update and hit box functions on the actor. During
// updates runTimeline turns the frame counter into state changes, and drawBoss records the sprite
// that bossDeath later hands to leaveWreck. Shots and enemies made through makeChild stay unlisted
// until the caller passes them to the actor manager.
struct BossSlots {
    void (*init)(Actor*);
    Actor::DeathSlot death;
    Actor::UpdateSlot update;
    Actor::HitBoxSlot hitBox;
};

const BossSlots bossSlots[kBossKindCount] = {
    {boss0Init, boss0Death, boss0Update, boss0HitBox},
    {boss1Init, boss1Death, boss1Update, boss1HitBox},
    {boss2Init, boss2Death, boss2Update, boss2HitBox},
    {boss3Init, boss3Death, boss3Update, boss3HitBox},
    {boss4Init, boss4Death, boss4Update, boss4HitBox},
};

Actor* makeChild(const Actor* boss, ActorCategory category, std::int32_t kind, const FixedVec& at,
                 const FixedVec* velocity, std::uint8_t facingRight, bool withParent) {
    auto* child = new Actor(category, kind, &at, velocity, facingRight);
    if (withParent) {
        child->parent = boss;
    }
    return child;
}

}  // namespace

void setUpBoss(Actor* actor, std::int32_t kind) {
    if (kind < 0 || kind >= kBossKindCount) {
        return;
    }
    const BossSlots& slots = bossSlots[kind];
    // The row's slots are stored after the init has run, so a hit box function that an init sets
    // itself, as boss3Init does, is replaced by the one in the table.
    slots.init(actor);
    actor->onDeath = slots.death;
    actor->onUpdate = slots.update;
    actor->onHitBox = slots.hitBox;
}

std::uint32_t bossTint(const Actor* boss) {
    // Timer values 8 to 15 and 24 to 31 give the tint, 0 to 7 and 16 to 23 give white, so a timer
    // at zero leaves the boss untinted.
    return (boss->hurtTimer & 8) != 0 ? kBossHurtTint : kBossWhite;
}

FixedVec heroPosition() {
    return getActors().heroPosition();
}

std::int32_t heroPixelX() {
    return heroPosition().pixelX();
}

bool heroIsRightOf(const Actor* boss) {
    return heroPixelX() - boss->position.pixelX() > 0;
}

void faceHero(Actor* boss) {
    boss->facingRight = heroIsRightOf(boss) ? 1 : 0;
}

FixedVec pixelPoint(std::int32_t x, std::int32_t y) {
    FixedVec point;
    point.setPixels(x, y);
    return point;
}

void runTimeline(Actor* boss, const BossTimeline& timeline, const std::int32_t* const* animations) {
    // c is the count before the increment, so a fresh counter looks up 0 first. The reset below
    // comes after the increment, which makes the next call read 0 again and not 1.
    const std::int32_t c = boss->frameCounter++;
    const BossTimelineEntry* entry = findTimelineEntry(timeline, c);
    if (!entry) {
        return;
    }
    boss->setState(animations, entry->state);
    // A workIndex outside 0 to 3 lets a row change the state without writing a work slot.
    if (entry->workIndex >= 0 && entry->workIndex < 4) {
        boss->stateWork[entry->workIndex] = entry->value;
    }
    if (entry->resetCounter) {
        boss->frameCounter = 0;
    }
}

Actor* makeShot(const Actor* boss, std::int32_t shotKind, const FixedVec& at,
                const FixedVec* velocity, std::uint8_t facingRight, bool withParent) {
    return makeChild(boss, ActorCategory::EnemyShot, shotKind, at, velocity, facingRight,
                     withParent);
}

Actor* makeEnemy(const Actor* boss, std::int32_t enemyKind, const FixedVec& at,
                 const FixedVec* velocity, std::uint8_t facingRight, bool withParent) {
    return makeChild(boss, ActorCategory::Enemy, enemyKind, at, velocity, facingRight, withParent);
}

void drawBoss(Actor* boss, std::int32_t sprite, std::uint32_t colour) {
    // Stored before the test, so a negative sprite, which skips the drawing, is also what the
    // wreck receives.
    boss->param[kBossSprite] = sprite;
    if (sprite < 0) {
        return;
    }
    getGraphics().drawSpriteAt(kBossLayer, sprite, &boss->position, boss->facingRight != 0,
                               BlendMode::Alpha, colour, 0, 1.0f, 1.0f);
}

void leaveWreck(const Actor* boss, const FixedVec& at, std::int32_t sprite, std::int32_t periods,
                std::int32_t explosionScale) {
    auto* wreck = new Actor(ActorCategory::Drop, static_cast<std::int32_t>(DropKind::BossWreck),
                            &at, nullptr, boss->facingRight);
    wreck->param[kWreckEffectKind] = static_cast<std::int32_t>(EffectKind::Explosion);
    wreck->param[kWreckPeriods] = periods;
    wreck->param[kWreckSprite] = sprite;
    if (explosionScale > 0) {
        wreck->param[kWreckExplosionScale] = explosionScale;
    }
    wreck->dropCount[0] = boss->dropCount[0];
    wreck->dropCount[1] = boss->dropCount[1];
    getActors().addDrop(wreck);
}

void bossDeath(Actor* boss, std::int32_t periods, bool withBosses) {
    leaveWreck(boss, boss->position, boss->param[kBossSprite], periods, 0);
    ActorManager& actors = getActors();
    if (boss->descriptor) {
        actors.addScore(boss->descriptor->score);
    }
    actors.killEnemies(withBosses);
}
