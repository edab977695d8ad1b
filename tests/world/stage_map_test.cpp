// The stage map as a stage file leaves it: tiles, tile information, the hero's start, spawning,
// and a refused file that changes nothing.
#include <gtest/gtest.h>

#include <vector>

#include "support/stage_builder.h"
#include "test_actors.h"
#include "world/actor.h"
#include "world/actor_manager.h"
#include "world/stage_map.h"

namespace {

// Each test starts with an empty map and a manager on which create() has run. A load then fills
// both: the tiles go into the map, the hero's start into the manager.
class StageMapTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(actors.create()); }

    StageMap map;
    ActorManager actors;
};

// With no tiles the bounds are just the 50-pixel margin around a 0 by 0 map.
TEST_F(StageMapTest, EmptyUntilLoaded) {
    EXPECT_EQ(map.getWidth(), 0);
    EXPECT_EQ(map.getHeight(), 0);
    EXPECT_TRUE(map.getTiles().empty());
    EXPECT_EQ(map.sweepBounds(), test_actors::box(-50, -50, 50, 50));
}

TEST_F(StageMapTest, LoadTakesTilesAttributesAndTheHeroStart) {
    stage_builder::Stage stage(3, 2);
    stage.tiles = {1, 2, 3, 4, 5, 6};
    stage.attributes[5] = {0, 3, 2, 5};
    stage.attributes[6] = {1, 0, 0, 0};
    stage.heroX = 40;
    stage.heroY = 50;
    stage.heroFacing = 0;
    ASSERT_TRUE(test_actors::load(map, actors, stage));
    EXPECT_EQ(map.getWidth(), 3);
    EXPECT_EQ(map.getHeight(), 2);
    EXPECT_EQ(map.getTiles(), stage.tiles);
    EXPECT_EQ(map.tileInfoOf(5).attributes, 0x5B);
    EXPECT_EQ(map.tileInfoOf(5).visible, 1);
    EXPECT_EQ(map.tileInfoOf(6).visible, 0);
    // 3 * 32 = 96 and 2 * 32 = 64 pixels, with the same 50-pixel margin on every side.
    EXPECT_EQ(map.sweepBounds(), test_actors::box(-50, -50, 96 + 50, 64 + 50));
    // Positions are stored in 1024ths of a pixel.
    EXPECT_EQ(actors.heroPosition().x, 40 * 1024);
    EXPECT_EQ(actors.heroPosition().y, 50 * 1024);
    EXPECT_EQ(actors.getHero().facingRight, 0);
    EXPECT_EQ(actors.heroHitPoints(), 127);
}

TEST_F(StageMapTest, RefusedFileChangesNothing) {
    stage_builder::Stage first(4, 4);
    first.tiles.assign(16, 7);
    first.heroX = 100;
    ASSERT_TRUE(test_actors::load(map, actors, first));

    stage_builder::Stage second(2, 2);
    second.heroX = 5;
    std::vector<std::uint8_t> bytes = stage_builder::build(second);
    // Just the object offset is broken; the 2 by 2 tile layer is valid in itself. The old tiles
    // survive only if the object block is checked before the map takes the new layer.
    stage_builder::patch32(bytes, stage_builder::kObjectOffsetField, 0xFFFFFFF0u);
    EXPECT_FALSE(map.load(bytes.data(), static_cast<std::uint32_t>(bytes.size()), actors, nullptr));
    EXPECT_EQ(map.getWidth(), 4);
    EXPECT_EQ(map.getTiles(), first.tiles);
    EXPECT_EQ(actors.heroPosition().x, 100 * 1024);
}

TEST_F(StageMapTest, ASecondStageReplacesTheFirst) {
    stage_builder::Stage big(30, 20);
    ASSERT_TRUE(test_actors::load(map, actors, big));
    stage_builder::Stage smaller(5, 4);
    smaller.tiles.assign(20, 9);
    ASSERT_TRUE(test_actors::load(map, actors, smaller));
    EXPECT_EQ(map.getTiles(), smaller.tiles);
    map.clear();
    EXPECT_EQ(map.getWidth(), 0);
    EXPECT_TRUE(map.getTiles().empty());
}

// The counts are read after create() and the load together, so the test binds the pair and not the
// load alone.
TEST_F(StageMapTest, ANewStageAfterCreateKeepsNoActorOfTheOldOne) {
    actors.addEnemy(test_actors::make(actorKinds[21], 10, 10));
    actors.addDrop(test_actors::make(actorKinds[58], 10, 10));
    ASSERT_TRUE(actors.create());
    ASSERT_TRUE(test_actors::load(map, actors, stage_builder::Stage(4, 4)));
    EXPECT_EQ(actors.enemyList().count(), 0u);
    EXPECT_EQ(actors.dropList().count(), 0u);
}

TEST_F(StageMapTest, CodesOfCategoriesWithoutBehavioursSpawnNothing) {
    stage_builder::Stage stage(4, 4);
    for (std::int32_t code : {0, 5, 23, 24, 39, 40, 43, 44, 45, 999, 1000, 1004, 1005}) {
        stage.objects.push_back({code, 32, 32, 1});
    }
    ASSERT_TRUE(test_actors::load(map, actors, stage));
    // Codes 0, 5 and 23 are enemies, and 44 is a boss that goes into the enemy list, hence up to 3
    // + 1. The numbers follow whichever categories have a set-up function; the load has to succeed
    // either way, and codes such as 24 or 999 add nothing.
    const std::uint32_t expectedEnemies =
        (hasSetUp(ActorCategory::Enemy) ? 3u : 0u) + (hasSetUp(ActorCategory::Boss) ? 1u : 0u);
    // Codes 40, 43, 1000 and 1004 go into the boss list.
    const std::uint32_t expectedBosses = hasSetUp(ActorCategory::Boss) ? 4u : 0u;
    EXPECT_EQ(actors.enemyList().count(), expectedEnemies);
    EXPECT_EQ(actors.bossList().count(), expectedBosses);
}

}  // namespace
