// The stepped texel fetch of turned quads against texels worked out here, for every family of
// loops: runs around the group size (a last part group, or the last whole group fetched again
// over the one before it), steps either way, and positions that wrap around the texture's edges.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/rasterizer/d3d_rasterizer.h"
#include "platform/rasterizer/d3d_shading.h"
#include "platform/rasterizer/d3d_texel_fetch.h"

namespace {

using soft3d::ShadingLoops;

constexpr int kSide = 16;
constexpr std::uint32_t kGuard = 0x5A5A5A5Au;
constexpr int kGuardWords = 16;

// Texels that differ from each other in every byte, the alpha included.
soft3d::Image numberedTexture() {
    soft3d::Image image;
    image.width = kSide;
    image.height = kSide;
    image.pixels.resize(kSide * kSide);
    for (std::uint32_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = (i * 2654435761u) ^ (i << 24);
    return image;
}

// Texel units in 32.32 fixed point.
std::int64_t fixed(double texels) {
    return static_cast<std::int64_t>(texels * 4294967296.0);
}

struct FetchCase {
    const char* name;
    int count;
    double u, v;          // the first position
    double stepU, stepV;  // from one pixel to the next
    std::uint32_t orBits;
};

class SteppedFetchTest : public ::testing::TestWithParam<FetchCase> {
  protected:
    void TearDown() override { soft3d::useBaselineShading(false); }
};

TEST_P(SteppedFetchTest, EachPixelGetsTheTexelAtItsPositionAndNothingPastTheRunIsWritten) {
    const FetchCase& c = GetParam();
    const soft3d::Image texture = numberedTexture();
    const std::int64_t tu = fixed(c.u), tv = fixed(c.v);
    const std::int64_t stepU = fixed(c.stepU), stepV = fixed(c.stepV);
    std::vector<std::uint32_t> expected(c.count);
    for (int i = 0; i < c.count; ++i) {
        const std::uint64_t u = std::uint64_t(tu) + std::uint64_t(stepU) * unsigned(i);
        const std::uint64_t v = std::uint64_t(tv) + std::uint64_t(stepV) * unsigned(i);
        const std::uint64_t column = (u >> 32) % kSide, row = (v >> 32) % kSide;
        expected[i] = texture.pixels[row * kSide + column] | c.orBits;
    }
    for (ShadingLoops loops : {ShadingLoops::Baseline, ShadingLoops::Avx2, ShadingLoops::Avx512}) {
        if (loops > soft3d::widestShadingLoops())
            continue;
        SCOPED_TRACE(int(loops));
        soft3d::limitShadingLoops(loops);
        std::vector<std::uint32_t> out(c.count + 2 * kGuardWords, kGuard);
        const soft3d::SteppedTexels texels(texture, stepU, stepV);
        texels.fetch(out.data() + kGuardWords, tu, tv, c.count, c.orBits);
        for (int i = 0; i < kGuardWords; ++i) {
            ASSERT_EQ(out[i], kGuard) << "before the run, word " << i;
            ASSERT_EQ(out[kGuardWords + c.count + i], kGuard) << "past the run, word " << i;
        }
        for (int i = 0; i < c.count; ++i)
            ASSERT_EQ(out[kGuardWords + i], expected[i]) << "pixel " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, SteppedFetchTest,
    ::testing::Values(FetchCase{"OneTexel", 1, 3.25, 4.5, 0.8, 0.6, 0},
                      FetchCase{"PartGroupOnly", 7, 3.25, 4.5, 0.8, 0.6, soft3d::kOpaque},
                      FetchCase{"OneGroup", 8, 3.25, 4.5, 0.8, 0.6, soft3d::kOpaque},
                      FetchCase{"OneGroupAndOne", 9, 3.25, 4.5, 0.8, 0.6, soft3d::kOpaque},
                      FetchCase{"TwoGroupsLessOne", 15, 0.1, 0.9, 0.6, -0.8, 0},
                      FetchCase{"TwoGroupsAndOne", 17, 0.1, 0.9, 0.6, -0.8, soft3d::kOpaque},
                      FetchCase{"TurnedSpriteRow", 45, 12.7, 1.3, -0.7071, 0.7071, soft3d::kOpaque},
                      FetchCase{"WrapsBothWays", 61, 15.9, 0.05, 1.37, -2.21, 0},
                      FetchCase{"StepsBetweenTexelEdges", 23, 2.0, 5.0, 0.5, 0.25, 0}),
    [](const ::testing::TestParamInfo<FetchCase>& info) { return info.param.name; });

}  // namespace
