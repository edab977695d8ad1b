// Presenting a finished frame: which OpenGL counts as software, where the frame lands in a window
// of another size, and the window-surface path's pixels with and without black bars.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/d3d/d3d_video_output.h"

namespace {

using soft3d::OutputRect;

// Checks the choice between software and hardware OpenGL, the letterbox arithmetic and the pixels
// that reach an SDL window surface. The first two are tables of cases fed to pure functions, with
// each case's name becoming the test's suffix. The pixel tests share a fixture: present() opens a
// hidden window and sends it the 800 x 600 pattern frame, then shown() reads the surface back for
// comparison with pattern(). present() has to come first, as it creates the window that shown()
// reads.
struct SoftwareGlCase {
    const char* name;
    const char* glRenderer;
    bool software;
};

class SoftwareGlTest : public ::testing::TestWithParam<SoftwareGlCase> {};

TEST_P(SoftwareGlTest, OnlyCpuRenderersAreSoftware) {
    EXPECT_EQ(soft3d::isSoftwareOpenGl(GetParam().glRenderer), GetParam().software);
}

INSTANTIATE_TEST_SUITE_P(
    Renderers, SoftwareGlTest,
    ::testing::Values(SoftwareGlCase{"llvmpipe", "llvmpipe (LLVM 15.0.6, 256 bits)", true},
                      SoftwareGlCase{"softpipe", "softpipe", true},
                      SoftwareGlCase{"swrast", "Software Rasterizer", true},
                      SoftwareGlCase{"none", nullptr, true},
                      SoftwareGlCase{"intel", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                      SoftwareGlCase{"nvidia", "NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
                      SoftwareGlCase{"amd", "AMD Radeon RX 580 Series (radeonsi, polaris10)",
                                     false}),
    [](const auto& info) { return info.param.name; });

struct LetterboxCase {
    const char* name;
    int outWidth, outHeight;
    OutputRect expected;
};

class LetterboxTest : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(LetterboxTest, KeepsTheFramesProportionsCentred) {
    const LetterboxCase& c = GetParam();
    // The smaller of the two scales wins and the spare space is halved. For 1920 x 1080 the height
    // limits: 1080 * 800 / 600 = 1440 wide, leaving (1920 - 1440) / 2 = 240 on the left.
    const OutputRect r = soft3d::letterbox(c.outWidth, c.outHeight, 800, 600);
    EXPECT_EQ(r.x, c.expected.x);
    EXPECT_EQ(r.y, c.expected.y);
    EXPECT_EQ(r.width, c.expected.width);
    EXPECT_EQ(r.height, c.expected.height);
}

INSTANTIATE_TEST_SUITE_P(Outputs, LetterboxTest,
                         ::testing::Values(LetterboxCase{"same", 800, 600, {0, 0, 800, 600}},
                                           LetterboxCase{"wide", 1920, 1080, {240, 0, 1440, 1080}},
                                           LetterboxCase{"tall", 800, 700, {0, 50, 800, 600}},
                                           LetterboxCase{
                                               "fourThirds", 1024, 768, {0, 0, 1024, 768}},
                                           LetterboxCase{"smaller", 400, 400, {0, 50, 400, 300}},
                                           LetterboxCase{"empty", 0, 0, {0, 0, 0, 0}}),
                         [](const auto& info) { return info.param.name; });

class WindowSurfaceTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    void TearDown() override {
        // googletest runs TearDown even after a failed SetUp or a failed present(), so there may
        // be no window to destroy.
        if (window != nullptr)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Shown in a window of the given size; the window surface's pixel at (x, y), colour only.
    void present(int width, int height) {
        window = SDL_CreateWindow("present", 0, 0, width, height, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        ASSERT_TRUE(output.openSdlWindow(window, 800, 600));
        // shown() reads the window surface, so the pixel checks mean something only if this path
        // was chosen.
        EXPECT_EQ(output.path(), soft3d::PresentPath::WindowSurface);
        output.present(frame.data(), 800, 600);
    }

    // Assumes four bytes per pixel. Rows are stepped by pitch, which may exceed width * 4, and
    // SDL_GetRGB undoes the surface's channel order. The surface belongs to the window, so it
    // isn't freed here.
    std::uint32_t shown(int x, int y) const {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        std::uint8_t r = 0, g = 0, b = 0;
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        SDL_GetRGB(*reinterpret_cast<const std::uint32_t*>(row + x * 4), surface->format, &r, &g,
                   &b);
        return static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 | b;
    }

    // Red follows x, green y and blue x ^ y, so a shift by one pixel or swapped channels change
    // the colour. (799, 599) gives 0xFF1F5748; comparisons mask off the alpha byte. Colours repeat
    // every 256 pixels.
    static std::uint32_t pattern(int x, int y) {
        return 0xFF000000u | static_cast<std::uint32_t>(x & 0xFF) << 16 |
               static_cast<std::uint32_t>(y & 0xFF) << 8 |
               static_cast<std::uint32_t>((x ^ y) & 0xFF);
    }

    // The lambda captures nothing, which is why pattern() must be static.
    std::vector<std::uint32_t> frame = [] {
        std::vector<std::uint32_t> pixels(800 * 600);
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                pixels[y * 800 + x] = pattern(x, y);
        return pixels;
    }();
    SDL_Window* window = nullptr;
    soft3d::VideoOutput output;
};

TEST_F(WindowSurfaceTest, AWindowOfTheFramesSizeShowsEveryPixel) {
    present(800, 600);
    // Samples a coarse grid whose last point is (783, 592), so the far corner gets its own check
    // below.
    for (int y = 0; y < 600; y += 37)
        for (int x = 0; x < 800; x += 29)
            ASSERT_EQ(shown(x, y), pattern(x, y) & 0xFFFFFF) << x << "," << y;
    EXPECT_EQ(shown(799, 599), pattern(799, 599) & 0xFFFFFF);
}

TEST_F(WindowSurfaceTest, AWiderWindowShowsTheFrameBetweenBlackBars) {
    present(1000, 600);
    EXPECT_EQ(shown(0, 300), 0u);
    // 200 spare columns make two bars of 100: columns 99 and 900 are the bar pixels touching the
    // frame, which fills 100 to 899.
    EXPECT_EQ(shown(99, 0), 0u);
    EXPECT_EQ(shown(900, 599), 0u);
    EXPECT_EQ(shown(999, 300), 0u);
    for (int x : {0, 123, 799})
        EXPECT_EQ(shown(100 + x, 77), pattern(x, 77) & 0xFFFFFF) << x;
}

TEST_F(WindowSurfaceTest, ASmallerWindowShowsTheFrameScaledDown) {
    present(400, 400);
    // At half size the frame is 400 x 300 and fills rows 50 to 349, so rows 49 and 350 are the
    // nearest bar rows.
    EXPECT_EQ(shown(200, 49), 0u);
    EXPECT_EQ(shown(200, 350), 0u);
    // Each shown pixel is one of the two by two frame pixels it stands for (nearest).
    for (int y : {0, 150, 299}) {
        for (int x : {0, 200, 399}) {
            const std::uint32_t got = shown(x, 50 + y);
            bool found = false;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    found = found || got == (pattern(2 * x + dx, 2 * y + dy) & 0xFFFFFF);
            EXPECT_TRUE(found) << x << "," << y;
        }
    }
}

}  // namespace
