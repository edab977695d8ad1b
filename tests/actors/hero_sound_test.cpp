// What the hero makes heard: the hurt sound, an attack's swing and its hit sound on the path of
// its distance, and the clear music.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "hero_world.h"
#include "platform/dmusic/dmusic_test_hooks.h"
#include "sound/sound_files.h"
#include "support/segment_starts.h"
#include "support/temp_folder.h"

namespace hero_test {
namespace {

namespace fs = std::filesystem;

using segment_starts::namesFile;

// A working directory with a "sound" folder holding every sound the hero and its attacks use.
class HeroSoundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(folder.root() / "sound");
        for (const char* name : {"se100.wav", "se101.wav", "se106.wav", "se108.wav", "se109.wav",
                                 "se110.wav", "se200.wav"}) {
            sound_files::write((folder.root() / "sound" / name).string(), sound_files::wave());
        }
        sound_files::write((folder.root() / "sound" / "bgm12.mid").string(), sound_files::midi());
        world = std::make_unique<HeroWorld>();
        ASSERT_TRUE(world->startSound());
    }
    void TearDown() override { world.reset(); }

    // The effects started since the last clear, as (file, path) in order.
    std::vector<dmusic_hooks::SegmentStart> effectStarts() const {
        return segment_starts::effects();
    }
    bool started(const std::string& file) const { return segment_starts::effectStartsOf(file) > 0; }

    TempFolder folder;
    WorkingDirectory inFolder{folder.root()};
    std::unique_ptr<HeroWorld> world;
};

TEST_F(HeroSoundTest, UnguardedHitPlaysTheHurtSoundAndAGuardedOneDoesNot) {
    world->load(standardStage());
    std::unique_ptr<Actor> shot(makeDummy(39, kStartX + 40, kStandingY));
    world->step(kGuard);
    dmusic_hooks::clearSegmentStarts();
    world->hero().takeHit(shot.get());
    EXPECT_FALSE(started("se110.wav"));

    world->run(10, kNone);
    world->hero().takeHit(shot.get());
    EXPECT_TRUE(started("se110.wav"));
}

TEST_F(HeroSoundTest, StandAttackSwingsAndItsHitSoundsOnTheNearPath) {
    world->load(standardStage());
    Actor* enemy = makeDummy(21, kStartX + 84, kFloorY - 32);
    ASSERT_TRUE(world->actors().addEnemy(enemy));
    world->step(kAttack);
    dmusic_hooks::clearSegmentStarts();
    world->step(kNone);
    EXPECT_TRUE(started("se100.wav"));
    dmusic_hooks::clearSegmentStarts();
    world->step(kNone);
    ASSERT_EQ(enemy->getHitPoints(), 30);
    std::vector<dmusic_hooks::SegmentStart> starts = effectStarts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_TRUE(namesFile(starts[0].fileName, "se108.wav"));
    // 20 pixels between the attack and the enemy: the first, loudest path.
    EXPECT_EQ(starts[0].pathVolume, 0);
}

TEST_F(HeroSoundTest, StageClearStartsTheClearMusicOnLanding) {
    stage_bytes::Stage stage = standardStage();
    stage.heroY = 300;
    world->load(stage, false, false);
    world->step(kNone);
    EXPECT_EQ(world->hero().getHeroState(), HeroState::Airborne);
    EXPECT_TRUE(dmusic_hooks::playingMusic().empty());
    while (world->hero().onGround == 0) {
        world->step(kNone);
    }
    EXPECT_EQ(world->hero().getHeroState(), HeroState::StageClear);
    EXPECT_TRUE(namesFile(dmusic_hooks::playingMusic(), "bgm12.mid"));
}

}  // namespace
}  // namespace hero_test
