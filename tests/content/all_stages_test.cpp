// Every demo stage of the built game folder, played by the playthrough bot on the real world
// update from the hero's start until the stage-clear sequence ends, the hero alive; and where the
// stages place what the hero meets: the corner floater's fight in its room, a quiet first start.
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

// Plays the demo stages from start to finish with a bot in place of the player. A case names a
// stage by two numbers, which become the name of its entry in the archive; the bytes read there
// are loaded into the world's map. From then on the bot looks at the actors and the map each
// frame, its decision is turned into a button mask, and the world advances by one step until it
// reports a result or the frame budget runs out.
struct StageCase {
    int world;
    int stage;
};

// Both numbers are padded to two digits, so case {1, 2} reads the entry stage01_02.stage.
std::string stageFile(const StageCase& which) {
    char name[32];
    std::snprintf(name, sizeof(name), "stage%02d_%02d.stage", which.world, which.stage);
    return name;
}

// Sums over the whole list, so several bosses at once are counted together; an empty list gives 0.
// It serves the failure message alone.
std::int32_t bossHitPoints(ActorManager& actors) {
    std::int32_t total = 0;
    for (std::uint32_t i = 0; i < actors.bossList().count(); ++i)
        total += actors.bossList().item(i)->hitPoints;
    return total;
}

// About five and a half minutes of play at 60 frames a second.
constexpr int kFrameBudget = 20000;

// Empties the world's lists and loads one stage of the built game folder into it.
void loadStage(hero_test::HeroWorld& world, const StageCase& which) {
    const std::string package = std::string(ZUR_GAME_DIR) + "/ZUR.stg";
    ASSERT_TRUE(std::filesystem::exists(package)) << "no generated content in " << ZUR_GAME_DIR;
    Archive stages;
    ASSERT_EQ(stages.open(package.c_str()), Archive::Ok);
    ByteBuffer bytes;
    ASSERT_EQ(stages.read(stageFile(which).c_str(), bytes), Archive::Ok);
    world.actors().create();
    ASSERT_TRUE(world.map().load(bytes.data(), static_cast<std::uint32_t>(bytes.size()),
                                 world.actors(), nullptr));
}

const StageCase kAllStages[] = {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 1}, {2, 2}, {2, 3},
                                {2, 4}, {2, 5}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}, {4, 1},
                                {4, 2}, {4, 3}, {4, 4}, {4, 5}, {5, 1}, {5, 2}};

class AllStagesTest : public ::testing::TestWithParam<StageCase> {};

TEST_P(AllStagesTest, BotClearsTheStageAlive) {
    hero_test::HeroWorld world;
    ASSERT_NO_FATAL_FAILURE(loadStage(world, GetParam()));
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

// GoogleTest allows letters, digits and underscores in a case name, so the extension is cut off at
// the dot: stage01_01.stage becomes stage01_01.
std::string caseName(const ::testing::TestParamInfo<StageCase>& info) {
    const std::string file = stageFile(info.param);
    return file.substr(0, file.find('.'));
}

INSTANTIATE_TEST_SUITE_P(DemoStages, AllStagesTest, ::testing::ValuesIn(kAllStages), caseName);

// The corner floater's corners, middle lines and summoning columns are fixed world positions
// framing (0, 0) to (800, 600): wherever a stage holds it, the boss and the hero start in that
// room, and the columns where its flyers come in from the right are open above the floor.
TEST(FloaterStages, HoldTheFightInsideTheFloatersRoom) {
    constexpr std::int32_t kRoomRight = 800, kRoomBottom = 600;
    // Flyers appear at x 864 and reach 64 pixels to each side; the lowest comes in at y 569 and
    // rides a floor whose top lies at 576 or below.
    constexpr std::int32_t kInletLeft = 864 - 64, kInletRight = 864 + 64, kInletFloor = 576;
    int floaters = 0;
    for (const StageCase& which : kAllStages) {
        hero_test::HeroWorld world;
        ASSERT_NO_FATAL_FAILURE(loadStage(world, which));
        ActorList& bosses = world.actors().bossList();
        bool holdsFloater = false;
        for (std::uint32_t i = 0; i < bosses.count(); ++i) {
            const Actor* boss = bosses.item(i);
            if (boss->kind != 2)
                continue;
            holdsFloater = true;
            ++floaters;
            EXPECT_TRUE(boss->position.pixelX() > 0 && boss->position.pixelX() < kRoomRight &&
                        boss->position.pixelY() > 0 && boss->position.pixelY() < kRoomBottom)
                << stageFile(which) << " places the floater at (" << boss->position.pixelX() << ", "
                << boss->position.pixelY() << ")";
        }
        if (!holdsFloater)
            continue;
        const StageMap& map = world.map();
        EXPECT_LT(world.hero().position.pixelX(), kRoomRight) << stageFile(which);
        ASSERT_GE(map.getWidth() * StageMap::kTileSize, kInletRight) << stageFile(which);
        int blocked = 0;
        for (std::int32_t row = 0; row < kInletFloor / StageMap::kTileSize; ++row)
            for (std::int32_t column = kInletLeft / StageMap::kTileSize;
                 column < kInletRight / StageMap::kTileSize; ++column)
                blocked += (map.attributesAt(row * map.getWidth() + column) & 3) != 0;
        EXPECT_EQ(blocked, 0) << stageFile(which) << ": tiles stand in the flyers' way";
    }
    EXPECT_GT(floaters, 0) << "no demo stage holds the corner floater";
}

// A player new to the game gets a few seconds at the start of the first stage before anything
// reaches a hero who does not move.
TEST(FirstStage, LeavesAStandingHeroAloneForItsFirstSeconds) {
    constexpr int kQuietFrames = 3 * 60;
    hero_test::HeroWorld world;
    ASSERT_NO_FATAL_FAILURE(loadStage(world, {1, 1}));
    const std::int32_t fullHealth = world.hero().hitPoints;
    for (int frame = 0; frame < kQuietFrames; ++frame) {
        world.step(hero_test::kNone);
        ASSERT_EQ(world.hero().hitPoints, fullHealth) << "hit after " << frame + 1 << " frames";
    }
}

}  // namespace
