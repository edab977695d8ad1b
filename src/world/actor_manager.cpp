// One world frame: sweep, hit tests on last frame's positions, move steps, result.
#include "world/actor_manager.h"

#include <algorithm>

#include "accessors/accessors.h"
#include "world/actor.h"
#include "world/stage_map.h"

// Owns six actor lists and one embedded hero and carries them through each frame. update() sweeps
// first, so the hit passes index lists already rid of dead and stray actors, with current hit
// boxes; moving comes last, and the result is read from the hero and the list counts. create()
// must succeed before actors are added, since a list without slots deletes what it is given.
ActorManager::~ActorManager() = default;

bool ActorManager::create() {
    currentScore = 0;
    // The chain stops at the first failure: if bosses fails, heroAttacks is already allocated and
    // the four later lists stay as they were.
    return heroAttacks.create(kHeroAttackCapacity) && bosses.create(kBossCapacity) &&
           enemies.create(kEnemyCapacity) && enemyShots.create(kEnemyShotCapacity) &&
           effects.create(kEffectCapacity) && drops.create(kDropCapacity);
}

// The score survives a reset; create() is what zeroes it.
void ActorManager::reset(bool resetMap, bool resetHero) {
    heroAttacks.deleteAll();
    bosses.deleteAll();
    enemies.deleteAll();
    enemyShots.deleteAll();
    effects.deleteAll();
    drops.deleteAll();
    if (resetHero) {
        const FixedVec origin;
        hero.respawn(&origin, 1);
    }
    if (resetMap) {
        getStageMap().clear();
    }
}

std::int32_t ActorManager::update() {
    return update(getStageMap());
}

std::int32_t ActorManager::update(StageMap& stageMap) {
    const Rect bounds = stageMap.sweepBounds();
    heroAttacks.sweep(bounds);
    bosses.sweep(bounds);
    enemies.sweep(bounds);
    enemyShots.sweep(bounds);
    effects.sweep(bounds);
    drops.sweep(bounds);
    // The hero is in no list, so no sweep refreshes his box.
    hero.updateHitBox();

    hitWithHeroAttacks(enemies);
    hitWithHeroAttacks(bosses);
    hitHero();
    collectPickups();

    // Each pass takes what its list holds at its start: a shot that a boss adds while moving still
    // moves this frame, an effect it adds waits for the next.
    effects.moveAll(stageMap);
    bosses.moveAll(stageMap);
    enemies.moveAll(stageMap);
    enemyShots.moveAll(stageMap);
    drops.moveAll(stageMap);
    hero.move(stageMap);
    heroAttacks.moveAll(stageMap);

    if (hero.isAlive()) {
        // The counts are tested first, so the clear sequence advances only while no enemy, drop or
        // boss is left. Enemy shots and effects do not hold it up.
        if (enemies.count() == 0 && drops.count() == 0 && bosses.count() == 0 &&
            hero.playStageClear()) {
            return kStageCleared;
        }
        return kPlaying;
    }
    return hero.playDeath() ? kHeroDead : kPlaying;
}

void ActorManager::hitWithHeroAttacks(ActorList& targets) {
    for (std::uint32_t t = 0; t < targets.count(); ++t) {
        Actor* target = targets.item(t);
        // Asked once per target, before its attacks: two attacks touching it in one frame both
        // hit, even if the first makes it invincible.
        if (target->isInvincible()) {
            continue;
        }
        for (std::uint32_t a = 0; a < heroAttacks.count(); ++a) {
            Actor* attack = heroAttacks.item(a);
            if (attack->touches(*target)) {
                target->hitBy(attack);
                attack->hitBy(target);
            }
        }
    }
}

namespace {

Actor* firstTouching(const ActorList& list, const Actor& hero, bool skipInvincible) {
    for (std::uint32_t i = 0; i < list.count(); ++i) {
        Actor* actor = list.item(i);
        if (skipInvincible && actor->isInvincible()) {
            continue;
        }
        if (actor->touches(hero)) {
            return actor;
        }
    }
    return nullptr;
}

}  // namespace

void ActorManager::hitHero() {
    if (hero.isInvincible() || !hero.isAlive()) {
        return;
    }
    // At most one attacker hits per frame, shots before bosses before enemies. Invincible shots
    // are passed over, while invincible bosses and enemies still hurt on contact.
    Actor* attacker = firstTouching(enemyShots, hero, true);
    if (!attacker) {
        attacker = firstTouching(bosses, hero, false);
    }
    if (!attacker) {
        attacker = firstTouching(enemies, hero, false);
    }
    if (attacker) {
        hero.takeHit(attacker);
    }
}

void ActorManager::collectPickups() {
    for (std::uint32_t i = 0; i < drops.count(); ++i) {
        Actor* drop = drops.item(i);
        if (drop->touches(hero)) {
            drop->hitBy(&hero);
        }
    }
}

void ActorManager::killEnemies(bool withBosses) {
    enemyShots.killAll();
    enemies.killAll();
    if (withBosses) {
        bosses.killAll();
    }
}

std::int32_t ActorManager::bossHitPoints() const {
    std::int64_t total = 0;
    for (std::uint32_t i = 0; i < bosses.count(); ++i) {
        // A boss below zero counts as 0, so -30 and 200 give 200. The 64-bit sum cannot overflow
        // before it is capped.
        total += std::max(bosses.item(i)->getHitPoints(), 0);
    }
    return static_cast<std::int32_t>(std::min<std::int64_t>(total, INT32_MAX));
}

void ActorManager::addScore(std::int32_t n) {
    // Adding as unsigned wraps past the limit, where signed overflow would be undefined behaviour.
    currentScore = static_cast<std::int32_t>(static_cast<std::uint32_t>(currentScore) +
                                             static_cast<std::uint32_t>(n));
}

void ActorManager::placeHero(const FixedVec& position, std::uint8_t facingRight) {
    hero.respawn(&position, facingRight);
}
