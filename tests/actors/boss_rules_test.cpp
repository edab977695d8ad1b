// What all bosses share: the set-up by kind, the stage codes that place them, the walker, the
// death into a wreck that ends every enemy and shot, and the hit points the boss bars show.
#include "actors/boss_rules.h"
#include "actors/actor_kinds.h"
#include "actors/drops.h"
#include "boss_world.h"
#include "world/stage_map.h"

namespace boss_test {
namespace {

// The descriptor is an index into actorKinds and differs from the boss kind: kinds 0 to 4 use
// entries 2, 3, 4, 1 and 5. The drop counts follow the order of dropCount, score pickups first and
// healing ones second.
struct KindCase {
    std::int32_t kind;
    std::int32_t descriptor;
    std::int32_t scoreDrops;
    std::int32_t healDrops;
    std::int32_t firstState;
    std::int32_t firstSprite;
};

class BossSetUpTest : public BossTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(BossSetUpTest, TakesItsDescriptorDropsAndFirstSequence) {
    const KindCase& c = GetParam();
    Actor* boss = addBoss(c.kind, 600, 200);
    // Compares addresses, so another table entry with equal values would not pass.
    EXPECT_EQ(boss->descriptor, &actorKinds[c.descriptor]);
    EXPECT_EQ(boss->hitPoints, actorKinds[c.descriptor].hitPoints);
    EXPECT_EQ(boss->dropCount[0], c.scoreDrops);
    EXPECT_EQ(boss->dropCount[1], c.healDrops);
    EXPECT_EQ(boss->state, c.firstState);
    // next() reads the animation forward, so this check needs a boss that has not been updated
    // yet.
    EXPECT_EQ(boss->animation.next(), c.firstSprite);
    EXPECT_NE(boss->onUpdate, nullptr);
    EXPECT_EQ(boss->onHit, Actor::defaultHitReaction);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BossSetUpTest,
                         ::testing::Values(KindCase{0, 2, 39, 11, 0, 4800},
                                           KindCase{1, 3, 29, 5, 7, 4880},
                                           KindCase{2, 4, 30, 7, 0, 4900},
                                           KindCase{3, 1, 33, 3, 0, 6052},
                                           KindCase{4, 5, 8, 3, 0, 4991}));

// 5 is the first number past the known kinds. Without a descriptor the actor counts as dead from
// the start, and the first step clears it from the list.
TEST_F(BossSetUpTest, UnknownKindGetsNoDescriptorAndIsSweptAway) {
    Actor* boss = addBoss(5, 600, 200);
    EXPECT_EQ(boss->descriptor, nullptr);
    EXPECT_FALSE(boss->isAlive());
    step();
    EXPECT_EQ(actors().bossList().count(), 0u);
}

// The standard test stage with these object codes in a row above the floor.
std::vector<std::uint8_t> stageWithObjects(const std::vector<std::int32_t>& codes) {
    const stage_bytes::Stage base = hero_test::standardStage();
    // Size, tiles and the hero's start are copied from the standard stage. Its attributes are not,
    // so the wall's collision has to be set again or the floor would not hold anybody.
    stage_builder::Stage file(base.width, base.height);
    file.tiles = base.tiles;
    file.attributes[stage_bytes::kWall].collision = 3;
    file.heroX = base.heroX;
    file.heroY = base.heroY;
    std::int32_t x = 100;
    for (std::int32_t code : codes) {
        // Objects stand 100 apart at y 100, in the order of the codes: the first at x 100, the
        // sixth at x 600.
        file.objects.push_back({code, x, 100, 0});
        x += 100;
    }
    return stage_builder::build(file);
}

// Six codes give five bosses, one of each kind 0 to 4, and a second walker in the enemy list. That
// one keeps the Boss category and boss4Update, so the list an actor is in does not tell whether it
// is a boss.
TEST_F(BossTest, StageCodesPlaceBossesInTheirLists) {
    const std::vector<std::uint8_t> bytes = stageWithObjects({40, 41, 42, 43, 1004, 44});
    actors().create();
    ASSERT_TRUE(world.map().load(bytes.data(), static_cast<std::uint32_t>(bytes.size()), actors(),
                                 nullptr));
    ActorList& bosses = actors().bossList();
    ASSERT_EQ(bosses.count(), 5u);
    for (std::int32_t kind = 0; kind < 5; ++kind) {
        EXPECT_EQ(listed(bosses, kind).size(), 1u) << "kind " << kind;
    }
    const std::vector<Actor*> walkers = listed(actors().enemyList(), 4);
    ASSERT_EQ(walkers.size(), 1u);
    EXPECT_EQ(walkers[0]->category, static_cast<std::int32_t>(ActorCategory::Boss));
    EXPECT_EQ(walkers[0]->onUpdate, boss4Update);
}

TEST_F(BossTest, BossBarsShowTheSumOfTheBossesHitPoints) {
    Actor* a = addBoss(0, 600, 200);
    Actor* b = addBoss(2, 900, 200);
    EXPECT_EQ(actors().bossHitPoints(), 850 + 950);
    a->hitPoints = 100;
    // A boss below zero counts as 0 and takes nothing from the others: the sum is 100, not 80.
    b->hitPoints = -20;
    EXPECT_EQ(actors().bossHitPoints(), 100);
}

// Kills a boss while another boss, a shot and an enemy are present. The shot and the enemy die
// with it, the second boss does not; the walker's death below differs in exactly this.
TEST_F(BossTest, DeathLeavesAWreckAddsTheScoreAndKillsEnemiesAndShots) {
    Actor* boss = addBoss(0, 600, 200, 1);
    Actor* other = addBoss(2, 900, 200);
    Actor* shot = makeShot(BossShotKind::SpinningDisc, at(700, 200), nullptr, 1, nullptr);
    actors().addEnemyShot(shot);
    // The sprite shown at death must pass to the wreck, so a known one is set before the death
    // runs.
    boss->param[kBossSprite] = 4805;
    boss->hitPoints = 0;
    const std::int32_t scoreBefore = actors().score();
    // Runs the death reaction alone, without a sweep, so the boss is not deleted and its position
    // can still be compared with the wreck's.
    boss->runDeath();

    ASSERT_EQ(actors().dropList().count(), 1u);
    const Actor* wreck = actors().dropList().item(0);
    EXPECT_EQ(wreck->category, static_cast<std::int32_t>(ActorCategory::Drop));
    EXPECT_EQ(wreck->kind, 2);
    EXPECT_EQ(wreck->position, boss->position);
    EXPECT_EQ(wreck->velocity, FixedVec());
    EXPECT_EQ(wreck->facingRight, 1);
    EXPECT_EQ(wreck->param[kWreckEffectKind], 0);
    EXPECT_EQ(wreck->param[kWreckPeriods], 5);
    EXPECT_EQ(wreck->param[kWreckSprite], 4805);
    EXPECT_EQ(wreck->dropCount[0], 39);
    EXPECT_EQ(wreck->dropCount[1], 11);
    EXPECT_EQ(actors().score(), scoreBefore + 7000);
    EXPECT_FALSE(shot->isAlive());
    // This test adds no enemy; the one checked is already there from the fixture.
    EXPECT_FALSE(actors().enemyList().item(0)->isAlive());
    EXPECT_TRUE(other->isAlive());
}

// Boss kind 4 takes the other bosses down as well, and its wreck lasts 1 period where kind 0 has
// 5.
TEST_F(BossTest, WalkerDeathKillsEveryBossWithAShortWreck) {
    Actor* walker = addBoss(4, 600, 200);
    Actor* other = addBoss(0, 900, 200);
    walker->hitPoints = 0;
    walker->runDeath();
    ASSERT_EQ(actors().dropList().count(), 1u);
    EXPECT_EQ(actors().dropList().item(0)->param[kWreckPeriods], 1);
    EXPECT_EQ(actors().dropList().item(0)->dropCount[0], 8);
    EXPECT_FALSE(other->isAlive());
}

// The same rule has to hold when the walker stands in the enemy list. Its death then reaches over
// into the boss list, and each boss it kills still goes through its own death and pays its own
// score.
TEST_F(BossTest, WalkerInTheEnemyListTakesEveryBossWithIt) {
    const FixedVec p = at(700, 400);
    auto* walker = new Actor(ActorCategory::Boss, 4, &p, nullptr, 0);
    ASSERT_TRUE(actors().addEnemy(walker));
    // Handles, not pointers: both bosses are deleted during the steps below, and a handle then
    // reads as empty.
    const ActorHandle first = addBoss(0, 900, 200);
    const ActorHandle second = addBoss(2, 1000, 200);
    walker->hitPoints = 0;
    const std::int32_t scoreBefore = actors().score();
    step();
    // After one step the boss may be swept already or only marked dead, and both are accepted. The
    // second step must have removed it.
    EXPECT_TRUE(first.isEmpty() || !first.isAlive());
    step();
    // Each leaves its own score: the walker's 30, then 7000 and 5500.
    EXPECT_TRUE(first.isEmpty());
    EXPECT_TRUE(second.isEmpty());
    EXPECT_EQ(actors().score(), scoreBefore + 30 + 7000 + 5500);
}

TEST_F(BossTest, TwoBossesDyingInOneSweepLeaveTwoWrecksAndBothScores) {
    Actor* a = addBoss(0, 600, 200);
    Actor* b = addBoss(1, 900, 200);
    a->hitPoints = 0;
    b->hitPoints = -5;
    const std::int32_t scoreBefore = actors().score();
    std::uint32_t wrecks = 0;
    // The sweep deletes both and adds both wrecks before anything else runs.
    actors().bossList().sweep(world.map().sweepBounds());
    wrecks = actors().dropList().count();
    EXPECT_EQ(wrecks, 2u);
    EXPECT_EQ(actors().bossList().count(), 0u);
    EXPECT_EQ(actors().score(), scoreBefore + 7000 + 3000);
}

TEST_F(BossTest, StageEndsOnlyAfterTheWreckAndEveryPickupAreGone) {
    Actor* boss = addBoss(0, 900, 300);
    boss->hitPoints = 0;
    std::int32_t result = world.step(kNone);
    ASSERT_EQ(actors().dropList().count(), 1u);
    // Starts at 1 because the step that turned the boss into a wreck is already done.
    int frames = 1;
    bool sawPickups = false;
    while (result != ActorManager::kStageCleared && frames < 3000) {
        // Read before the step: a drop present at this point must hold the stage open for this
        // frame, even if it is the last one and vanishes during the step.
        const bool dropsLeft = actors().dropList().count() > 0;
        // One boss leaves one wreck, so a second drop in the list must be a pickup.
        sawPickups = sawPickups || actors().dropList().count() > 1;
        result = world.step(kNone);
        ++frames;
        if (dropsLeft) {
            EXPECT_NE(result, ActorManager::kStageCleared) << "frame " << frames;
        }
    }
    EXPECT_TRUE(sawPickups);
    EXPECT_EQ(result, ActorManager::kStageCleared);
    // The wreck burns 160 frames; its pickups lie up to 480 more.
    EXPECT_GT(frames, 160);
}

class WalkerTest : public BossTest {
  protected:
    // On the floor, the hero to its left.
    Actor* landedWalker() {
        // Placed a little above the floor and stepped until it lands, 30 steps at most. Landing
        // takes a varying part of its clock, so tests that depend on the clock set frameCounter
        // afterwards.
        Actor* walker = addBoss(4, 800, 440);
        for (int i = 0; i < 30 && !walker->onGround; ++i) {
            step();
        }
        EXPECT_TRUE(walker->onGround);
        return walker;
    }
};

TEST_F(WalkerTest, WalksTowardTheHeroTwoStepsAnUpdate) {
    Actor* walker = landedWalker();
    // Moves the hop, due at 200, out of reach of the ten steps made here.
    walker->frameCounter = 0;
    step();
    EXPECT_EQ(walker->facingRight, 0);
    EXPECT_EQ(walker->velocity.pixelX(), -4);
    // 4991, 4992, 4993 at 6 frames each, read twice an update: 3 updates each.
    walker->animation.start(boss4Animation);
    std::vector<std::int32_t> sprites;
    // Nine updates are one full pass: 3 sprites of 6 frames, read 2 frames an update.
    for (int i = 0; i < 9; ++i) {
        step();
        sprites.push_back(walker->param[kBossSprite]);
    }
    EXPECT_EQ(sprites,
              (std::vector<std::int32_t>{4991, 4991, 4991, 4992, 4992, 4992, 4993, 4993, 4993}));
}

// The step that reads 199 still walks; the next reads 200 and hops straight up with no sideways
// speed.
TEST_F(WalkerTest, HopsAfterTwoHundredUpdatesOnTheGround) {
    Actor* walker = landedWalker();
    walker->frameCounter = 199;
    step();
    EXPECT_EQ(walker->velocity.pixelX(), -4);
    step();
    EXPECT_EQ(walker->param[kBossSprite], 4991);
    EXPECT_LT(walker->velocity.pixelY(), -8);
    EXPECT_EQ(walker->velocity.pixelX(), 0);
    step();
    // In the air its clock starts again.
    EXPECT_EQ(walker->frameCounter, 0);
}

// The clock is already past 200, yet the hop has to wait until the hurt timer has run out. Two
// steps in, the walker still stands on the floor with its hurt sprite; two more and it is rising.
TEST_F(WalkerTest, HurtWalkerShowsItsHurtSpriteThenHopsWhenUnhurt) {
    Actor* walker = landedWalker();
    walker->frameCounter = 250;
    walker->hurtTimer = 3;
    step(2);
    EXPECT_EQ(walker->param[kBossSprite], 4990);
    EXPECT_TRUE(walker->onGround);
    step(2);
    EXPECT_EQ(walker->param[kBossSprite], 4991);
    EXPECT_LT(walker->velocity.pixelY(), 0);
}

// The hero is to the left, so facing right can only come from the wall. The flag is cleared with
// the turn; left set, it would turn the walker again on the next update.
TEST_F(WalkerTest, TurnsAroundAtAWall) {
    Actor* walker = landedWalker();
    walker->hitWall = 1;
    walker->hurtTimer = 2;
    step();
    EXPECT_EQ(walker->facingRight, 1);
    EXPECT_EQ(walker->hitWall, 0);
}

}  // namespace
}  // namespace boss_test
