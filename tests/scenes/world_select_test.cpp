// The world selection read back from the screen: open worlds, locks, the hidden fifth world,
// the cursor's wrap over the shown worlds, and closing it with Jump.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/d3d/d3d_test_hooks.h"
#include "program_run.h"
#include "scenes/title_scene.h"
#include "test_content.h"

namespace scenes_test {
namespace {

std::uint32_t rgb(std::uint32_t pixel) {
    return pixel & 0xFFFFFF;
}

// Texture colour times 0x7F, blended by 0x7F over white.
std::uint32_t dimmedOverWhite(std::uint32_t colour) {
    std::uint32_t out = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const int channel = static_cast<int>(colour >> shift & 0xFF) * 0x7F / 255;
        out |= static_cast<std::uint32_t>((channel * 0x7F + 255 * (255 - 0x7F)) / 255) << shift;
    }
    return out;
}

bool near(std::uint32_t got, std::uint32_t expected) {
    for (int shift = 16; shift >= 0; shift -= 8) {
        if (std::abs(static_cast<int>(got >> shift & 0xFF) -
                     static_cast<int>(expected >> shift & 0xFF)) > 3) {
            return false;
        }
    }
    return true;
}

TEST(WorldSelection, ShowsOpenWorldsLocksAndHidesTheLastOne) {
    TempFolder folder;
    buildGameFolder(folder.root(), {});
    writeSaveFile(folder.root(), {}, {0, 1});
    ProgramRun run(folder.root());
    d3d_hooks::Frame frame;
    run.waitForTop(SceneId::Title)
        .waitFrames(2)
        .tap(Button::Attack)
        .waitFrames(1)
        .check([&](ProgramRun&) { ASSERT_TRUE(d3d_hooks::readBackBuffer(&frame)); })
        .tap(Button::Up)  // wraps to the last shown world, the locked fourth one
        .tap(Button::Attack)
        .waitFrames(3)
        .check([](ProgramRun& r) {
            ASSERT_EQ(r.top(), SceneId::Title);
            EXPECT_TRUE(r.topScene<TitleScene>()->hasDialog());
        })
        .tap(Button::Jump)
        .check([](ProgramRun& r) { EXPECT_FALSE(r.topScene<TitleScene>()->hasDialog()); });
    run.run();
    ASSERT_TRUE(run.failedStep().empty()) << run.failedStep();
    ASSERT_EQ(frame.width, 800);
    const int c = kSpriteSize / 2;
    EXPECT_EQ(rgb(frame.at(272 + c, 140 + c)), spriteColour(219));
    EXPECT_EQ(rgb(frame.at(300 + c, 220 + c)), spriteColour(210));
    EXPECT_TRUE(near(frame.at(300 + c, 284 + c), dimmedOverWhite(spriteColour(211))));
    EXPECT_TRUE(near(frame.at(300 + c, 348 + c), dimmedOverWhite(spriteColour(212))));
    EXPECT_TRUE(near(frame.at(300 + c, 412 + c), dimmedOverWhite(spriteColour(218))));
    EXPECT_EQ(rgb(frame.at(300 + c, 476 + c)), 0xFFFFFFu);
}

}  // namespace
}  // namespace scenes_test
