// Frames of the title, of a stage and of the pause menu read back from the device and checked
// against colours worked out here from the test content: which layers are on screen and how
// much the dimming fill darkens what lies behind it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/d3d/d3d_test_hooks.h"
#include "platform/dmusic/dmusic_test_hooks.h"
#include "program_run.h"
#include "scenes/game_scene.h"
#include "test_content.h"

namespace scenes_test {
namespace {

struct Rgb {
    int r;
    int g;
    int b;
};

Rgb rgbOf(std::uint32_t colour) {
    return {static_cast<int>(colour >> 16 & 0xFF), static_cast<int>(colour >> 8 & 0xFF),
            static_cast<int>(colour & 0xFF)};
}

// Source over destination with the source's alpha a (0 to 255).
Rgb blend(Rgb source, Rgb destination, int a) {
    auto mixChannel = [a](int s, int d) { return (s * a + d * (255 - a)) / 255; };
    return {mixChannel(source.r, destination.r), mixChannel(source.g, destination.g),
            mixChannel(source.b, destination.b)};
}

Rgb modulate(Rgb colour, int factor) {
    return {colour.r * factor / 255, colour.g * factor / 255, colour.b * factor / 255};
}

testing::AssertionResult near(const d3d_hooks::Frame& frame, int x, int y, Rgb expected,
                              int tolerance = 3) {
    const Rgb got = rgbOf(frame.at(x, y));
    if (std::abs(got.r - expected.r) <= tolerance && std::abs(got.g - expected.g) <= tolerance &&
        std::abs(got.b - expected.b) <= tolerance) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is " << got.r << "," << got.g << "," << got.b
           << ", expected " << expected.r << "," << expected.g << "," << expected.b;
}

// The centre of a 16 x 16 sprite placed by its top-left corner.
constexpr int kCentre = kSpriteSize / 2;

class FrameReadBack : public testing::Test {
  protected:
    TempFolder folder;
};

TEST_F(FrameReadBack, TitleShowsPictureAndMenuWithTheClosedItemsDimmed) {
    buildGameFolder(folder.root(), {});
    ProgramRun run(folder.root());
    d3d_hooks::Frame frame;
    std::string music;
    run.waitForTop(SceneId::Title).waitFrames(3).check([&](ProgramRun&) {
        ASSERT_TRUE(d3d_hooks::readBackBuffer(&frame));
        music = dmusic_hooks::playingMusic();
    });
    run.run();
    ASSERT_TRUE(run.failedStep().empty()) << run.failedStep();
    ASSERT_EQ(frame.width, 800);
    ASSERT_EQ(frame.height, 600);
    const Rgb clear = rgbOf(0xFFFFFF);  // the title keeps the device's first clear colour
    EXPECT_TRUE(near(frame, kCentre, kCentre, rgbOf(spriteColour(100))));
    EXPECT_TRUE(near(frame, 80 + kCentre, 320 + kCentre, rgbOf(spriteColour(110))));
    // Items not highlighted: texture times 0x7F, blended by 0x7F over the clear colour.
    for (int item = 1; item < 4; ++item) {
        const Rgb expected = blend(modulate(rgbOf(spriteColour(110 + item)), 0x7F), clear, 0x7F);
        EXPECT_TRUE(near(frame, 80 + 8 * item + kCentre, 320 + 45 * item + kCentre, expected))
            << "item " << item;
    }
    EXPECT_TRUE(near(frame, 400, 200, clear, 0));
    EXPECT_EQ(music, "bgm10.mid");
}

TEST_F(FrameReadBack, StageShowsBackgroundTilesStatusAndFrameRate) {
    buildGameFolder(folder.root(), {{"stage01_01.stage", keptStage()}});
    ProgramRun run(folder.root());
    d3d_hooks::Frame play;
    d3d_hooks::Frame paused;
    std::string music;
    run.waitForTop(SceneId::Title)
        .waitFrames(2)
        .tap(Button::Attack)
        .waitFrames(1)
        .tap(Button::Attack)
        .waitForTop(SceneId::Game)
        .check(keepStageRunning)
        .waitFrames(60)
        .check([&](ProgramRun&) {
            ASSERT_TRUE(d3d_hooks::readBackBuffer(&play));
            music = dmusic_hooks::playingMusic();
        })
        .tap(Button::Pause)
        .waitFrames(2)
        .check([&](ProgramRun& r) {
            ASSERT_TRUE(r.topScene<GameScene>()->isPaused());
            ASSERT_TRUE(d3d_hooks::readBackBuffer(&paused));
        });
    run.run();
    ASSERT_TRUE(run.failedStep().empty()) << run.failedStep();
    ASSERT_EQ(play.width, 800);
    ASSERT_EQ(paused.width, 800);
    EXPECT_EQ(music, "bgm01.mid");

    const Rgb background = rgbOf(kBackgroundColour);
    const Rgb tile = rgbOf(kTileColour);
    const Rgb heroIcon = rgbOf(spriteColour(36));
    const Rgb fixedZero = rgbOf(spriteColour(20));
    // The map is 608 pixels high: the camera stops 8 pixels down, so the floor row shows
    // from y 568.
    EXPECT_TRUE(near(play, 400, 100, background));
    EXPECT_TRUE(near(play, 400, 590, tile));
    EXPECT_TRUE(near(play, kCentre, kCentre, heroIcon));
    EXPECT_TRUE(near(play, 785 + kCentre, 5 + kCentre, fixedZero));
    EXPECT_TRUE(near(play, 20 + kCentre, 585 + 7, rgbOf(spriteColour(35))));

    // Paused: the frozen world and status under the 0x70 black fill, the menu in front of it.
    const int keep = 255 - 0x70;
    EXPECT_TRUE(near(paused, 400, 100, modulate(background, keep)));
    EXPECT_TRUE(near(paused, 400, 590, modulate(tile, keep)));
    EXPECT_TRUE(near(paused, kCentre, kCentre, modulate(heroIcon, keep)));
    EXPECT_TRUE(near(paused, 785 + kCentre, 5 + kCentre, modulate(fixedZero, keep)));
    EXPECT_TRUE(near(paused, 336 + kCentre, 228 + kCentre, rgbOf(spriteColour(40))));
    EXPECT_TRUE(
        near(paused, 336 + kCentre, 276 + kCentre, modulate(rgbOf(spriteColour(41)), 0x80)));
    EXPECT_TRUE(
        near(paused, 336 + kCentre, 324 + kCentre, modulate(rgbOf(spriteColour(42)), 0x80)));
    // The frame-rate counter stays undimmed on layer 1.
    EXPECT_TRUE(near(paused, 20 + kCentre, 585 + 7, rgbOf(spriteColour(35))));
}

}  // namespace
}  // namespace scenes_test
