// The actor manager's frame: sweep, hit tests on the previous frame's boxes, first hit only
// against the hero, pickups, the move order, list capacities and the stage-clear rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accessors/accessors.h"
#include "manager_world.h"
#include "world/actor.h"
#include "world/actor_manager.h"

namespace {

using manager_test::kHeroX;
using manager_test::kHeroY;
using test_actors::box;
using test_actors::kind;

// Drives the actor manager one frame at a time through world.step() and reads the outcome from hit
// points, list counts and a shared log. Actors built by the local make() carry a tag and write to
// that log when they are hit or die, so a test can compare the exact order of calls. Within a step
// the lists are swept first, then hits are tested, then everything moves. That order explains why
// some effects show up only a step later.
const ActorKind target = kind(box(-20, -20, 20, 20), 100, 4, 2);
// The number after the box is the starting hit points and the next one the damage dealt: this
// attack has 1 hit point and takes 10 from whatever it hits.
const ActorKind attackKind = kind(box(-20, -20, 20, 20), 1, 10, 3);
const ActorKind weakShot = kind(box(-10, -10, 10, 10), 1, 3, 0);
const ActorKind strongShot = kind(box(-10, -10, 10, 10), 1, 7, 0);

// Global because the callbacks receive nothing but actors. It outlives each test, so the fixture
// clears it.
std::vector<std::string> events;

// Writes the actor that was hit first, then the one that hit it. It replaces the default reaction
// and takes no hit points, so actors with this callback survive any number of hits.
void logHit(Actor* self, Actor* other) {
    events.push_back(std::to_string(self->param[0]) + " hit by " + std::to_string(other->param[0]));
}

void logDeath(Actor* self) {
    events.push_back("death " + std::to_string(self->param[0]));
}

void logUpdate(Actor* self) {
    events.push_back("update " + std::to_string(self->param[0]));
}

// The tag sits in param[0], where the log functions read it. Only the hit and death callbacks are
// replaced; onUpdate stays as test_actors::make left it until a test sets its own. Tests that need
// real damage call test_actors::make directly.
Actor* make(const ActorKind& descriptor, std::int32_t x, std::int32_t y, std::int32_t tag) {
    Actor* actor = test_actors::make(descriptor, x, y);
    actor->param[0] = tag;
    actor->onHit = logHit;
    actor->onDeath = logDeath;
    return actor;
}

class ActorManagerTest : public testing::Test {
  protected:
    void SetUp() override { events.clear(); }

    manager_test::ManagerWorld world;
};

TEST_F(ActorManagerTest, CreateEmptiesTheListsAndTheScore) {
    ActorManager& actors = world.actors();
    actors.addScore(50);
    actors.addEnemy(make(target, 0, 0, 1));
    // Called on a manager already in use, create() starts over. The enemy goes without its death
    // callback, as the empty log at the end shows.
    ASSERT_TRUE(actors.create());
    EXPECT_EQ(actors.score(), 0);
    EXPECT_EQ(actors.enemyList().count(), 0u);
    EXPECT_EQ(actors.enemyList().capacity(), 128u);
    EXPECT_EQ(actors.heroAttackList().capacity(), 16u);
    EXPECT_EQ(actors.bossList().capacity(), 8u);
    EXPECT_EQ(actors.enemyShotList().capacity(), 512u);
    EXPECT_EQ(actors.effectList().capacity(), 64u);
    EXPECT_EQ(actors.dropList().capacity(), 512u);
    EXPECT_TRUE(events.empty());
}

TEST_F(ActorManagerTest, AFullListRefusesTheNewActor) {
    ActorManager& actors = world.actors();
    for (int i = 0; i < 128; ++i) {
        ASSERT_TRUE(actors.addEnemy(make(target, 100, 100, i)));
    }
    Actor* extra = make(target, 100, 100, 999);
    // Taken before the call because the manager deletes an actor it refuses, which leaves `extra`
    // dangling. The handle can still be asked and reads empty.
    const ActorHandle handle = extra->handle();
    EXPECT_FALSE(actors.addEnemy(extra));
    EXPECT_TRUE(handle.isEmpty());
    EXPECT_EQ(actors.enemyList().count(), 128u);
    // The refused actor has pushed nobody out, and the list keeps the order of adding.
    for (std::uint32_t i = 0; i < 128; ++i) {
        EXPECT_EQ(actors.enemyList().item(i)->param[0], static_cast<std::int32_t>(i));
    }
    EXPECT_TRUE(events.empty());
}

TEST_F(ActorManagerTest, DeadEnemyDiesOnceInTheNextSweep) {
    ActorManager& actors = world.actors();
    Actor* enemy = make(target, 100, 100, 1);
    actors.addEnemy(enemy);
    // Setting hit points to 0 only marks the enemy. The callback and the removal wait for the
    // sweep in the next step.
    enemy->hitPoints = 0;
    EXPECT_TRUE(events.empty());
    world.step();
    EXPECT_EQ(events, std::vector<std::string>{"death 1"});
    EXPECT_EQ(actors.enemyList().count(), 0u);
    // A second step shows that the death is not reported again.
    world.step();
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(ActorManagerTest, EveryTouchingAttackHitsAndIsHit) {
    ActorManager& actors = world.actors();
    // The enemy's box spans x 80 to 120. The attacks span 90 to 130, 70 to 110 and 280 to 320, so
    // the first two touch it and the third does not. For each touching pair the enemy's reaction
    // runs before the attack's, and pairs follow the order of the attack list.
    actors.addEnemy(make(target, 100, 100, 1));
    actors.addHeroAttack(make(attackKind, 110, 100, 2));
    actors.addHeroAttack(make(attackKind, 90, 100, 3));
    actors.addHeroAttack(make(attackKind, 300, 100, 4));
    world.step();  // boxes refreshed at the positions
    EXPECT_EQ(events,
              (std::vector<std::string>{"1 hit by 2", "2 hit by 1", "1 hit by 3", "3 hit by 1"}));
}

TEST_F(ActorManagerTest, InvincibleEnemiesArePassedOver) {
    ActorManager& actors = world.actors();
    Actor* enemy = make(target, 100, 100, 1);
    // Any running hurt timer shields the enemy, and the attack gets no reaction either.
    enemy->hurtTimer = 5;
    actors.addEnemy(enemy);
    actors.addHeroAttack(make(attackKind, 100, 100, 2));
    world.step();
    EXPECT_TRUE(events.empty());
}

TEST_F(ActorManagerTest, DefaultReactionsTakeDamageAndSetTheHurtTimer) {
    ActorManager& actors = world.actors();
    // Built without the logging callbacks so that the default reactions run.
    Actor* enemy = test_actors::make(target, 100, 100);
    actors.addEnemy(enemy);
    actors.addHeroAttack(test_actors::make(attackKind, 100, 100));
    actors.addHeroAttack(test_actors::make(attackKind, 100, 100));
    // 100 hit points less twice 10 leaves 80: the timer set by the first hit does not shield the
    // enemy from the second in the same frame.
    world.step();
    // Both attacks count; the move step has already counted the hurt timer down once.
    EXPECT_EQ(enemy->hitPoints, 80);
    // The hit sets 15, and the move later in the same step takes one off.
    EXPECT_EQ(enemy->hurtTimer, 14);
}

// Moves only the position. The hit box stays where the last sweep put it.
void teleportOntoTheEnemy(Actor* self) {
    self->position.setPixels(100, 100);
}

TEST_F(ActorManagerTest, HitTestsUseThePreviousFramesPositions) {
    ActorManager& actors = world.actors();
    actors.addEnemy(make(target, 100, 100, 1));
    // In the first step the sweep puts the box at x 1000, the hit test finds nothing, and only
    // then does the update move the attack to 100.
    Actor* attack = make(attackKind, 1000, 100, 2);
    attack->onUpdate = teleportOntoTheEnemy;
    actors.addHeroAttack(attack);
    world.step();
    EXPECT_TRUE(events.empty());
    // Its box follows in the next sweep, then it hits.
    world.step();
    EXPECT_EQ(events, (std::vector<std::string>{"1 hit by 2", "2 hit by 1"}));
}

TEST_F(ActorManagerTest, ShotsComeFirstButNotWhileTheirHurtTimerRuns) {
    ActorManager& actors = world.actors();
    Actor* blinkingShot = make(strongShot, kHeroX, kHeroY, 1);
    // Without the timer the shot would be tested before the enemy and leave the hero 120 hit
    // points instead of 123.
    blinkingShot->hurtTimer = 30;
    actors.addEnemyShot(blinkingShot);
    actors.addEnemy(make(target, kHeroX, kHeroY, 2));
    world.step();
    // Hit by the enemy (damage 4), not by the shot (7).
    EXPECT_EQ(world.hero().hitPoints, 127 - 4);
}

TEST_F(ActorManagerTest, OnlyTheFirstTouchingActorHitsTheHero) {
    ActorManager& actors = world.actors();
    // All four lie on the hero, but just the first shot's 3 points are taken, leaving 124. If
    // every one counted, 3 + 7 + 4 + 4 would leave 109.
    actors.addEnemyShot(make(weakShot, kHeroX, kHeroY, 1));
    actors.addEnemyShot(make(strongShot, kHeroX, kHeroY, 2));
    actors.addBoss(make(target, kHeroX, kHeroY, 3));
    actors.addEnemy(make(target, kHeroX, kHeroY, 4));
    world.step();
    EXPECT_EQ(world.hero().hitPoints, 127 - 3);
    // The attacker's own reaction is not called.
    EXPECT_TRUE(events.empty());
}

TEST_F(ActorManagerTest, BossesBeforeEnemies) {
    ActorManager& actors = world.actors();
    // The enemy is added first and hits harder, so a result of 124 rather than 120 shows that the
    // boss list is tested first, whatever the order of adding.
    actors.addEnemy(make(strongShot, kHeroX, kHeroY, 1));
    actors.addBoss(make(weakShot, kHeroX, kHeroY, 2));
    world.step();
    EXPECT_EQ(world.hero().hitPoints, 127 - 3);
}

TEST_F(ActorManagerTest, InvincibleOrDeadHeroIsHitByNothingButCollects) {
    ActorManager& actors = world.actors();
    world.hero().hurtTimer = 50;
    actors.addEnemy(make(target, kHeroX, kHeroY, 1));
    actors.addDrop(make(target, kHeroX, kHeroY, 2));
    world.step();
    EXPECT_EQ(world.hero().hitPoints, 127);
    // The drop reacts to the hero, whose tag is 0. The logging callback leaves the drop alive, so
    // it can be collected again below.
    EXPECT_EQ(events, std::vector<std::string>{"2 hit by 0"});

    events.clear();
    // With the timer cleared, only being dead keeps the enemy from hitting the hero in this second
    // half.
    world.hero().hurtTimer = 0;
    world.hero().hitPoints = 0;
    world.step();
    EXPECT_EQ(world.hero().hitPoints, 0);
    EXPECT_EQ(events, std::vector<std::string>{"2 hit by 0"});
}

TEST_F(ActorManagerTest, MoveOrder) {
    ActorManager& actors = world.actors();
    std::int32_t tag = 0;
    // The tag is the list's place in this array, and the expected log runs backwards: effects,
    // bosses, enemies, enemy shots, drops, hero attacks. The actors stand 100 pixels apart with
    // boxes 40 wide, so they do not touch each other and add hits to the log.
    for (ActorList* list : {&actors.heroAttackList(), &actors.dropList(), &actors.enemyShotList(),
                            &actors.enemyList(), &actors.bossList(), &actors.effectList()}) {
        Actor* actor = make(target, 100 + tag * 100, 100, tag);
        actor->onUpdate = logUpdate;
        list->add(actor);
        ++tag;
    }
    world.step();
    EXPECT_EQ(events, (std::vector<std::string>{"update 5", "update 4", "update 3", "update 2",
                                                "update 1", "update 0"}));
}

// Filled by the update callbacks below, which capture nothing and so need a place outside the test
// to leave what they saw.
FixedVec heroSeenByDrop;
FixedVec heroSeenByAttack;

TEST_F(ActorManagerTest, TheHeroMovesAfterTheDropsAndBeforeItsAttacks) {
    ActorManager& actors = world.actors();
    // Lift the hero so that gravity moves it this frame.
    world.hero().position.setPixels(kHeroX, kHeroY - 100);
    world.hero().onGround = 0;
    Actor* drop = make(target, 300, 100, 1);
    drop->onUpdate = [](Actor*) { heroSeenByDrop = getActors().heroPosition(); };
    actors.addDrop(drop);
    Actor* attack = make(attackKind, 300, 100, 2);
    attack->onUpdate = [](Actor*) { heroSeenByAttack = getActors().heroPosition(); };
    actors.addHeroAttack(attack);
    const FixedVec before = actors.heroPosition();
    world.step();
    // The drop still sees the old position, the attack already the final one.
    EXPECT_EQ(heroSeenByDrop, before);
    EXPECT_EQ(heroSeenByAttack, actors.heroPosition());
    // Proves that the hero moved at all; if it had stood still, the two checks above would hold in
    // any order.
    EXPECT_NE(heroSeenByAttack, before);
}

TEST_F(ActorManagerTest, StageClearOnlyOnceEnemiesDropsAndBossesAreGone) {
    ActorManager& actors = world.actors();
    Actor* drop = make(target, 100, 100, 1);
    actors.addDrop(drop);
    actors.addEnemyShot(make(weakShot, 100, 100, 2));
    actors.addEffect(make(weakShot, 100, 100, 3));
    actors.addHeroAttack(make(weakShot, 100, 100, 4));
    // The living drop alone holds the stage back for 300 frames, although there is no enemy or
    // boss.
    for (int frame = 0; frame < 300; ++frame) {
        ASSERT_EQ(world.step(), ActorManager::kPlaying);
        ASSERT_NE(actors.heroState(), HeroState::StageClear);
    }
    drop->hitPoints = 0;
    std::int32_t result = ActorManager::kPlaying;
    int frames = 0;
    // The hero enters its StageClear state in the very step that sweeps the drop, while the
    // cleared result comes some frames later. The limit of 2000 ends the loop if it does not come.
    while (result == ActorManager::kPlaying && frames < 2000) {
        result = world.step();
        ++frames;
        if (result == ActorManager::kPlaying) {
            ASSERT_EQ(actors.heroState(), HeroState::StageClear) << frames;
        }
    }
    EXPECT_EQ(result, ActorManager::kStageCleared);
    // Shots, effects and attacks never held the clear back.
    EXPECT_EQ(actors.enemyShotList().count(), 1u);
}

TEST_F(ActorManagerTest, DeadHeroEndsInTheLostResult) {
    world.hero().hitPoints = 0;
    std::int32_t result = ActorManager::kPlaying;
    // The loop stops at the first result other than kPlaying, so a cleared stage would fail the
    // check below. This test adds no enemy, drop or boss, yet the hero's death decides the result.
    for (int frame = 0; frame < 2000 && result == ActorManager::kPlaying; ++frame) {
        result = world.step();
    }
    EXPECT_EQ(result, ActorManager::kHeroDead);
}

TEST_F(ActorManagerTest, BossHitPointsCountOnlyTheLivingBossList) {
    ActorManager& actors = world.actors();
    EXPECT_EQ(actors.bossHitPoints(), 0);
    Actor* first = make(target, 300, 100, 1);
    first->hitPoints = 300;
    Actor* second = make(target, 300, 100, 2);
    // A boss below zero must not lower the sum: 300 is expected, not 295.
    second->hitPoints = -5;
    actors.addBoss(first);
    actors.addBoss(second);
    actors.addEnemy(make(target, 300, 100, 3));  // a boss placed among the enemies
    EXPECT_EQ(actors.bossHitPoints(), 300);
}

TEST_F(ActorManagerTest, KillEnemiesMarksShotsEnemiesAndOptionallyBosses) {
    ActorManager& actors = world.actors();
    actors.addEnemyShot(make(weakShot, 300, 100, 1));
    actors.addEnemy(make(target, 300, 100, 2));
    actors.addBoss(make(target, 300, 100, 3));
    actors.addDrop(make(target, 300, 100, 4));
    actors.killEnemies(false);
    // No step has run, so the marked actors are still in their lists and can be read. Killing only
    // sets the hit points; the next sweep removes them.
    EXPECT_EQ(actors.enemyShotList().item(0)->hitPoints, kKilledHitPoints);
    EXPECT_EQ(actors.enemyList().item(0)->hitPoints, kKilledHitPoints);
    EXPECT_TRUE(actors.bossList().item(0)->isAlive());
    EXPECT_TRUE(actors.dropList().item(0)->isAlive());
    actors.killEnemies(true);
    EXPECT_FALSE(actors.bossList().item(0)->isAlive());
}

// The order matters: an enemy added before killEnemies would be marked with the rest and die in
// the same frame.
void bossDeathKillsEverything(Actor* self) {
    logDeath(self);
    getActors().killEnemies(true);
    getActors().addEnemy(make(target, 300, 100, 9));
}

TEST_F(ActorManagerTest, ABossDeathThatKillsTheEnemiesSweepsThemInTheSameFrame) {
    ActorManager& actors = world.actors();
    Actor* boss = make(target, 300, 100, 1);
    // Only the first boss gets this callback. If the second had it too, its death would mark the
    // enemy just added and put another in its place.
    boss->onDeath = bossDeathKillsEverything;
    boss->hitPoints = 0;
    actors.addBoss(boss);
    actors.addBoss(make(target, 300, 100, 2));
    actors.addEnemy(make(target, 300, 100, 3));
    actors.addEnemyShot(make(weakShot, 300, 100, 4));
    world.step();
    // Bosses are swept before the enemies and shots, so all of them go this frame; the enemy
    // the death added was marked before it came and lives on.
    EXPECT_EQ(events, (std::vector<std::string>{"death 1", "death 2", "death 3", "death 4"}));
    EXPECT_EQ(actors.bossList().count(), 0u);
    ASSERT_EQ(actors.enemyList().count(), 1u);
    EXPECT_EQ(actors.enemyList().item(0)->param[0], 9);
    EXPECT_EQ(actors.enemyShotList().count(), 0u);
}

TEST_F(ActorManagerTest, AParentThatStrayedOffTheMapReadsAsGone) {
    ActorManager& actors = world.actors();
    Actor* parent = make(target, 200, 100, 1);
    // Taken while the parent lives, since the plain pointer dangles once the manager has removed
    // it.
    const ActorHandle parentHandle = parent->handle();
    actors.addBoss(parent);
    Actor* child = make(weakShot, 200, 100, 2);
    child->parent = parent;
    actors.addEnemy(child);
    world.step();
    parent->position.setPixels(40 * 32 + 500, 100);
    world.step();  // refreshes the box far off the map
    world.step();  // and removes the parent without its death
    EXPECT_TRUE(parentHandle.isEmpty());
    // The child's link to its parent notices the removal by itself; nobody has to clear it.
    EXPECT_FALSE(child->parent.isAlive());
    EXPECT_TRUE(events.empty());
}

TEST_F(ActorManagerTest, ConstructionThroughTheSetUpTableCopiesTheDescriptor) {
    // The test needs the set-up function of hero attacks, so it is skipped where the category has
    // none.
    if (!hasSetUp(ActorCategory::HeroAttack)) {
        GTEST_SKIP() << "no hero attacks in this build";
    }
    FixedVec position;
    position.setPixels(kHeroX, kHeroY);
    const Actor attack(ActorCategory::HeroAttack, 2, &position, nullptr, 1);
    // Kind 2 of the hero attacks resolves to entry 28. Comparing addresses shows that the actor
    // points into the shared table instead of holding a copy.
    ASSERT_EQ(attack.descriptor, &actorKinds[28]);
    // Still relative to the origin: the first sweep moves it to the position.
    EXPECT_EQ(attack.hitBox, box(-64, -64, 64, 64));
    EXPECT_EQ(attack.terrainBox, box(0, 0, 0, 0));
    EXPECT_EQ(attack.hitPoints, 1);
    EXPECT_EQ(attack.position, position);
    // The set-up function has to fill in all four callbacks.
    EXPECT_NE(attack.onDeath, nullptr);
    EXPECT_NE(attack.onHitBox, nullptr);
    EXPECT_NE(attack.onHit, nullptr);
    EXPECT_NE(attack.onUpdate, nullptr);
}

TEST(CategorySetUp, HeroAndUnknownCategoriesHaveNone) {
    EXPECT_FALSE(hasSetUp(ActorCategory::Hero));
    // Values that name no category, above the range and below it, have to be answered with false
    // as well.
    EXPECT_FALSE(hasSetUp(static_cast<ActorCategory>(7)));
    EXPECT_FALSE(hasSetUp(static_cast<ActorCategory>(-1)));
}

TEST_F(ActorManagerTest, ResetDeletesEveryActorAndRespawnsTheHero) {
    ActorManager& actors = world.actors();
    actors.addEnemy(make(target, 100, 100, 1));
    actors.addDrop(make(target, 100, 100, 2));
    actors.addScore(40);
    // Reset empties the lists but keeps their capacity, puts the hero at the origin facing right
    // and leaves the map with width 0. The deleted actors get no death callback, so the log stays
    // empty.
    actors.reset(true, true);
    EXPECT_EQ(actors.enemyList().count(), 0u);
    EXPECT_EQ(actors.dropList().count(), 0u);
    EXPECT_EQ(actors.enemyList().capacity(), 128u);
    EXPECT_EQ(actors.heroPosition(), FixedVec());
    EXPECT_EQ(actors.getHero().facingRight, 1);
    EXPECT_EQ(world.map().getWidth(), 0);
    EXPECT_TRUE(events.empty());
}

}  // namespace
