// Every demo stage of the built game folder, played by the playthrough bot on the real world
// update from the hero's start until the stage-clear sequence ends, the hero alive.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "data/archive.h"
#include "data/byte_buffer.h"
#include "hero_world.h"
#include "playthrough_bot.h"
#include "world/actor_manager.h"
#include "world/stage_map.h"

namespace {

struct StageCase {
    int world;
    int stage;
};

std::string stageFile(const StageCase& which) {
    char name[32];
    std::snprintf(name, sizeof(name), "stage%02d_%02d.stage", which.world, which.stage);
    return name;
}

std::int32_t bossHitPoints(ActorManager& actors) {
    std::int32_t total = 0;
    for (std::uint32_t i = 0; i < actors.bossList().count(); ++i)
        total += actors.bossList().item(i)->hitPoints;
    return total;
}

// About five and a half minutes of play at 60 frames a second.
constexpr int kFrameBudget = 20000;

class AllStagesTest : public ::testing::TestWithParam<StageCase> {};

TEST_P(AllStagesTest, BotClearsTheStageAlive) {
    const std::string package = std::string(ZUR_GAME_DIR) + "/ZUR.stg";
    ASSERT_TRUE(std::filesystem::exists(package)) << "no generated content in " << ZUR_GAME_DIR;
    Archive stages;
    ASSERT_EQ(stages.open(package.c_str()), Archive::Ok);
    ByteBuffer bytes;
    ASSERT_EQ(stages.read(stageFile(GetParam()).c_str(), bytes), Archive::Ok);

    hero_test::HeroWorld world;
    world.actors().create();
    ASSERT_TRUE(world.map().load(bytes.data(), static_cast<std::uint32_t>(bytes.size()),
                                 world.actors(), nullptr));
    ASSERT_GT(world.actors().enemyList().count() + world.actors().bossList().count(), 0)
        << "the stage holds nothing to fight";
    PlaythroughBot bot;
    std::int32_t result = ActorManager::kPlaying;
    int frame = 0;
    for (; frame < kFrameBudget && result == ActorManager::kPlaying; ++frame)
        result = world.step(bot.decide(world.actors(), world.map()).mask());

    const Hero& hero = world.hero();
    EXPECT_EQ(result, ActorManager::kStageCleared)
        << "after " << frame << " frames the hero is at (" << hero.position.pixelX() << ", "
        << hero.position.pixelY() << "), hit points " << hero.hitPoints << ", "
        << world.actors().enemyList().count() << " enemies, " << world.actors().bossList().count()
        << " bosses (" << bossHitPoints(world.actors()) << " hit points) and "
        << world.actors().dropList().count() << " pickups left";
    EXPECT_TRUE(hero.isAlive());
    EXPECT_GT(world.actors().score(), 0) << "the stage was cleared without beating anything";
}

std::string caseName(const ::testing::TestParamInfo<StageCase>& info) {
    const std::string file = stageFile(info.param);
    return file.substr(0, file.find('.'));
}

INSTANTIATE_TEST_SUITE_P(DemoStages, AllStagesTest,
                         ::testing::Values(StageCase{1, 1}, StageCase{1, 2}, StageCase{1, 3},
                                           StageCase{1, 4}, StageCase{1, 5}, StageCase{2, 1},
                                           StageCase{2, 2}, StageCase{2, 3}, StageCase{2, 4},
                                           StageCase{2, 5}, StageCase{3, 1}, StageCase{3, 2},
                                           StageCase{3, 3}, StageCase{3, 4}, StageCase{3, 5},
                                           StageCase{4, 1}, StageCase{4, 2}, StageCase{4, 3},
                                           StageCase{4, 4}, StageCase{4, 5}, StageCase{5, 1},
                                           StageCase{5, 2}),
                         caseName);

}  // namespace
