// The world of one stage: the score, six actor lists, the embedded hero, the collision passes
// and the per-frame result.
#pragma once

#include <cstdint>

#include "actors/hero.h"
#include "maths/fixed_vec.h"
#include "world/actor_list.h"

class Actor;
class StageMap;

class ActorManager {
  public:
    // Results of update.
    static constexpr std::int32_t kPlaying = 0;
    static constexpr std::int32_t kHeroDead = 1;      // the death sequence has ended
    static constexpr std::int32_t kStageCleared = 2;  // the stage-clear sequence has ended

    static constexpr std::uint32_t kHeroAttackCapacity = 16;
    static constexpr std::uint32_t kBossCapacity = 8;
    static constexpr std::uint32_t kEnemyCapacity = 128;
    static constexpr std::uint32_t kEnemyShotCapacity = 512;
    static constexpr std::uint32_t kEffectCapacity = 64;
    static constexpr std::uint32_t kDropCapacity = 512;

    ActorManager() = default;
    ~ActorManager();

    ActorManager(const ActorManager&) = delete;
    ActorManager& operator=(const ActorManager&) = delete;

    // Score 0 and empty lists of the stage capacities; false at the first list that could not
    // be allocated. The hero is not touched.
    bool create();
    // Deletes every listed actor; optionally respawns the hero at (0, 0) and clears the
    // application's stage map.
    void reset(bool resetMap, bool resetHero);
    // One world frame against the application's stage map: 0 play, 1 lost, 2 cleared.
    std::int32_t update();
    std::int32_t update(StageMap& stageMap);
    // Kills every shot and enemy, and the bosses too when asked.
    void killEnemies(bool withBosses);
    std::int32_t bossHitPoints() const;

    // Each takes ownership of the new actor and says whether its list took it; a full list
    // deletes the actor at once, so the caller must not touch the pointer afterwards either way.
    bool addHeroAttack(Actor* actor) { return heroAttacks.add(actor); }
    bool addBoss(Actor* actor) { return bosses.add(actor); }
    bool addEnemy(Actor* actor) { return enemies.add(actor); }
    bool addEnemyShot(Actor* actor) { return enemyShots.add(actor); }
    bool addEffect(Actor* actor) { return effects.add(actor); }
    bool addDrop(Actor* actor) { return drops.add(actor); }

    void addScore(std::int32_t n);
    std::int32_t score() const { return currentScore; }

    void placeHero(const FixedVec& position, std::uint8_t facingRight);
    FixedVec heroPosition() const { return hero.getPosition(); }
    HeroState heroState() const { return hero.getHeroState(); }
    std::int32_t heroHitPoints() const { return hero.getHitPoints(); }
    std::int32_t heroGuardGauge() const { return hero.getGuardGauge(); }

    // The lists and the hero, for the behaviours that look at them directly and for tests.
    Hero& getHero() { return hero; }
    const Hero& getHero() const { return hero; }
    ActorList& heroAttackList() { return heroAttacks; }
    ActorList& bossList() { return bosses; }
    ActorList& enemyList() { return enemies; }
    ActorList& enemyShotList() { return enemyShots; }
    ActorList& effectList() { return effects; }
    ActorList& dropList() { return drops; }

  private:
    void hitWithHeroAttacks(ActorList& targets);
    void hitHero();
    void collectPickups();

    std::int32_t currentScore = 0;
    ActorList heroAttacks;
    ActorList bosses;
    ActorList enemies;
    ActorList enemyShots;
    ActorList effects;
    ActorList drops;
    Hero hero;
};
