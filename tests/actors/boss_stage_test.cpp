// The demo stages' bosses in play: each boss stage of the built game folder loads with its boss,
// and the boss runs through its attacks for a while beside an idle hero in its arena.
#include <filesystem>
#include <string>

#include "boss_world.h"
#include "data/archive.h"
#include "data/byte_buffer.h"
#include "world/stage_map.h"

namespace boss_test {
namespace {

struct BossStage {
    const char* file;
    std::int32_t kind;
    // Code 44 puts the walker into the enemy list.
    bool inEnemyList;
};

class BossStageTest : public BossTest, public ::testing::WithParamInterface<BossStage> {
  protected:
    Actor* findBoss(ActorList& list, std::int32_t kind) {
        for (std::uint32_t i = 0; i < list.count(); ++i) {
            Actor* actor = list.item(i);
            if (actor->category == static_cast<std::int32_t>(ActorCategory::Boss) &&
                actor->kind == kind) {
                return actor;
            }
        }
        return nullptr;
    }
};

TEST_P(BossStageTest, BossIsPlacedAndFightsWithoutFault) {
    const std::string package = std::string(ZUR_GAME_DIR) + "/ZUR.stg";
    if (!std::filesystem::exists(package)) {
        GTEST_SKIP() << "no generated content in " << ZUR_GAME_DIR;
    }
    Archive stages;
    ASSERT_EQ(stages.open(package.c_str()), Archive::Ok);
    ByteBuffer bytes;
    ASSERT_EQ(stages.read(GetParam().file, bytes), Archive::Ok);
    actors().create();
    ASSERT_TRUE(world.map().load(bytes.data(), static_cast<std::uint32_t>(bytes.size()), actors(),
                                 nullptr));
    ActorList& list = GetParam().inEnemyList ? actors().enemyList() : actors().bossList();
    const ActorHandle boss = findBoss(list, GetParam().kind);
    ASSERT_FALSE(boss.isEmpty());
    // The hero waits in the arena, a little left of the boss.
    const FixedVec bossAt = boss.get()->position;
    putHero(bossAt.pixelX() - 300, bossAt.pixelY() - 100);
    std::uint32_t mostSpawned = 0;
    for (int frame = 0; frame < 1500 && boss.isAlive(); ++frame) {
        if (world.step(kNone) != ActorManager::kPlaying) {
            break;
        }
        mostSpawned =
            std::max(mostSpawned, actors().enemyShotList().count() + actors().enemyList().count());
    }
    if (GetParam().kind != 4) {
        EXPECT_GT(mostSpawned, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, BossStageTest,
                         ::testing::Values(BossStage{"stage01_05.stage", 0, false},
                                           BossStage{"stage02_05.stage", 1, false},
                                           BossStage{"stage03_05.stage", 2, false},
                                           BossStage{"stage04_05.stage", 3, false},
                                           BossStage{"stage05_02.stage", 4, true}));

}  // namespace
}  // namespace boss_test
