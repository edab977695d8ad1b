// What the pickups make heard: a bounce at every landing until they come to rest, and the
// pickup sound, started once in a frame however many are taken.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "enemy_test_world.h"
#include "platform/dmusic/dmusic_test_hooks.h"
#include "sound/sound_files.h"
#include "support/segment_starts.h"
#include "support/temp_folder.h"
#include "world/actor_manager.h"

namespace enemy_test {
namespace {

namespace fs = std::filesystem;

// Each test runs a real world with sound started on two generated wave files, then counts how
// often a file's segment was started since the counts were last cleared.
class DropSoundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(folder.root() / "sound");
        for (const char* name : {"se150.wav", "se151.wav"}) {
            sound_files::write((folder.root() / "sound" / name).string(), sound_files::wave());
        }
        // The world is made after the wave files are written, so they exist whenever the sound
        // comes to read them.
        world = std::make_unique<HeroWorld>();
        ASSERT_TRUE(world->startSound());
        world->load(hero_test::standardStage());
    }
    void TearDown() override { world.reset(); }

    int starts(const std::string& file) const { return segment_starts::effectStartsOf(file); }

    Actor* drop(std::int32_t kind, std::int32_t x, std::int32_t y, const FixedVec& velocity) {
        const FixedVec at = pixels(x, y);
        Actor* pickup = new Actor(ActorCategory::Drop, kind, &at, &velocity, 1);
        EXPECT_TRUE(world->actors().addDrop(pickup));
        return pickup;
    }

    // The order matters: inFolder is initialised from folder.root(), and destruction runs in
    // reverse, so folder goes last.
    TempFolder folder;
    WorkingDirectory inFolder{folder.root()};
    std::unique_ptr<HeroWorld> world;
};

TEST_F(DropSoundTest, TwoPickupsTakenInOneFrameSoundOnce) {
    world->step(kNone);
    const FixedVec at = world->hero().getPosition();
    drop(0, at.pixelX(), at.pixelY(), FixedVec());
    drop(0, at.pixelX(), at.pixelY(), FixedVec());
    // Clearing here leaves only the starts of the one frame in which both pickups are taken.
    dmusic_hooks::clearSegmentStarts();
    world->step(kNone);
    EXPECT_EQ(starts("se151.wav"), 1);
}

TEST_F(DropSoundTest, BouncesWithASoundAtEachLandingUntilItRests) {
    // The hero stands 900 pixels away so that it cannot take the pickup and end the bouncing
    // early.
    world->actors().placeHero(pixels(1100, hero_test::kStandingY), 1);
    drop(1, 200, 100, pixels(0, 0));
    std::vector<int> landings;
    for (int frame = 0; frame < 400; ++frame) {
        // Cleared before each step, so a count above 0 means a landing in this very frame.
        dmusic_hooks::clearSegmentStarts();
        world->step(kNone);
        if (starts("se150.wav") > 0) {
            landings.push_back(frame);
        }
    }
    // From a fall of about 300 pixels: several bounces, each shorter, then rest.
    ASSERT_GE(landings.size(), 3u);
    // Gaps are whole frames, so two neighbouring ones may be equal; a longer one fails.
    for (std::size_t i = 2; i < landings.size(); ++i) {
        EXPECT_LE(landings[i] - landings[i - 1], landings[i - 1] - landings[i - 2]);
    }
    // The last 200 frames must be silent. A kind 1 pickup lives 480 updates, so the silence comes
    // from resting and not from vanishing.
    EXPECT_LT(landings.back(), 200);
}

}  // namespace
}  // namespace enemy_test
