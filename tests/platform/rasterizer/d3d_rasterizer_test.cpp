// The rasteriser's fast paths against its plain ones on many random draws: calls recorded and
// drawn by bands against calls drawn one at a time, and each family of wide fetch and shading
// loops (AVX2, AVX-512) against the baseline loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/rasterizer/d3d_rasterizer.h"
#include "platform/rasterizer/d3d_shading.h"

namespace {

using soft3d::ClipRect;
using soft3d::Image;
using soft3d::PixelState;
using soft3d::Rasterizer;
using soft3d::ShadingLoops;
using soft3d::Vertex;

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// Texels with runs of fully transparent, fully opaque and soft alpha, so that every
// shortcut of the shading loops is taken somewhere.
Image randomImage(std::mt19937& random, int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * height);
    std::uint32_t alpha = 0;
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        if (random() % 16 == 0) {
            const std::uint32_t pick = random() % 3;
            alpha = pick == 0 ? 0 : pick == 1 ? 255 : random() % 256;
        }
        image.pixels[i] = (alpha << 24) | (random() & 0xFFFFFF);
    }
    return image;
}

// One draw call: a quad (axis-aligned, possibly stretched or mirrored, or rotated) or a clear.
struct Call {
    bool isClear = false;
    std::uint32_t colour = 0;
    ClipRect clip;
    Vertex vertices[4];
    int texture = -1;  // index into the images, -1 for none
    PixelState state;
};

PixelState randomState(std::mt19937& random) {
    const DWORD factors[] = {D3DBLEND_ZERO, D3DBLEND_ONE, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA};
    PixelState state;
    state.blendEnabled = random() % 5 != 0;
    if (random() % 2) {
        state.sourceBlend = D3DBLEND_SRCALPHA;
        state.destBlend = random() % 2 ? D3DBLEND_INVSRCALPHA : D3DBLEND_ONE;
    } else {
        state.sourceBlend = factors[random() % 4];
        state.destBlend = factors[random() % 4];
    }
    state.colorArg2 = random() % 2 ? D3DTA_CURRENT : D3DTA_DIFFUSE;
    state.alphaOp = random() % 2 ? D3DTOP_SELECTARG1 : D3DTOP_MODULATE;
    state.alphaArg2 = D3DTA_DIFFUSE;
    return state;
}

Call randomQuad(std::mt19937& random, const std::vector<Image>& images) {
    std::uniform_real_distribution<float> position(-150.0f, 950.0f);
    std::uniform_real_distribution<float> size(1.0f, 260.0f);
    std::uniform_real_distribution<float> texel(-0.5f, 1.5f);
    Call call;
    call.clip = random() % 4 ? ClipRect{0, 0, kWidth, kHeight}
                             : ClipRect{static_cast<int>(random() % 200),
                                        static_cast<int>(random() % 200), 600, 450};
    call.texture = random() % 6 == 0 ? -1 : static_cast<int>(random() % images.size());
    call.state = randomState(random);
    const std::uint32_t colours[] = {0xFFFFFFFFu, 0x80FF8040u,
                                     static_cast<std::uint32_t>(random())};
    const std::uint32_t colour = colours[random() % 3];

    // Whole-pixel corners and one-texel-per-pixel steps hit the straight and mirrored row
    // copies; the rest stretch, shrink or fall between pixel centres.
    const bool snapped = random() % 2;
    float x = position(random), y = position(random), w = size(random), h = size(random);
    if (snapped) {
        x = std::round(x), y = std::round(y), w = std::round(w), h = std::round(h);
    }
    float u0 = texel(random), v0 = texel(random);
    float u1 = texel(random), v1 = texel(random);
    if (snapped && call.texture >= 0) {
        const Image& image = images[call.texture];
        u0 = std::round(u0 * image.width) / image.width;
        v0 = std::round(v0 * image.height) / image.height;
        const float direction = random() % 2 ? 1.0f : -1.0f;
        u1 = u0 + direction * w / image.width;
        v1 = v0 + h / image.height;
    }
    const float corners[4][4] = {
        {x, y, u0, v0}, {x + w, y, u1, v0}, {x + w, y + h, u1, v1}, {x, y + h, u0, v1}};
    const double angle = random() % 3 == 0 ? (random() % 1024) * 6.283185307179586 / 1024 : 0.0;
    const float cx = x + w / 2, cy = y + h / 2;
    for (int i = 0; i < 4; ++i) {
        float px = corners[i][0], py = corners[i][1];
        if (angle != 0.0) {
            const double dx = px - cx, dy = py - cy;
            px = static_cast<float>(cx + dx * std::cos(angle) - dy * std::sin(angle));
            py = static_cast<float>(cy + dx * std::sin(angle) + dy * std::cos(angle));
        }
        call.vertices[i] = Vertex{px, py, 0.0f, 1.0f, colour, corners[i][2], corners[i][3]};
    }
    return call;
}

// A textured quad on whole pixels whose rows read one texel per pixel right to left.
Call mirroredQuad(std::mt19937& random, const std::vector<Image>& images) {
    Call call;
    call.clip = ClipRect{0, 0, kWidth, kHeight};
    call.texture = static_cast<int>(random() % images.size());
    call.state = randomState(random);
    const std::uint32_t colour = random() % 2 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(random());
    const Image& image = images[call.texture];
    const float x = static_cast<float>(random() % 700) - 50.0f;
    const float y = static_cast<float>(random() % 650) - 50.0f;
    const float w = static_cast<float>(1 + random() % 90);
    const float h = static_cast<float>(1 + random() % 40);
    const float u0 = static_cast<float>(random() % (2 * image.width)) / image.width;
    const float v0 = static_cast<float>(random() % image.height) / image.height;
    const float u1 = u0 - w / image.width;
    const float v1 = v0 + h / image.height;
    const float corners[4][4] = {
        {x, y, u0, v0}, {x + w, y, u1, v0}, {x + w, y + h, u1, v1}, {x, y + h, u0, v1}};
    for (int i = 0; i < 4; ++i) {
        call.vertices[i] =
            Vertex{corners[i][0], corners[i][1], 0.0f, 1.0f, colour, corners[i][2], corners[i][3]};
    }
    return call;
}

// A quad of at most fifteen columns, read forwards or mirrored, textured or not: every row is
// shaded by the wide loops' masked tail (after at most one AVX2 group), beside pixels that
// must stay as they were.
Call narrowQuad(std::mt19937& random, const std::vector<Image>& images) {
    Call call = mirroredQuad(random, images);
    if (random() % 6 == 0)
        call.texture = -1;
    if (random() % 3 == 0)
        call.state.alphaOp = D3DTOP_SELECTARG2;  // the alpha from the diffuse colour alone
    const float w = static_cast<float>(1 + random() % 15);
    const float direction = random() % 2 ? 1.0f : -1.0f;
    const float x = call.vertices[0].x;
    const float u0 = call.vertices[0].u;
    const float u1 = u0 + direction * w / images[random() % images.size()].width;
    call.vertices[1].x = call.vertices[2].x = x + w;
    call.vertices[1].u = call.vertices[2].u = u1;
    call.vertices[3].u = u0;
    return call;
}

// A background-like rectangle with blending off, which hides a clear before it where it
// covers the whole of the clear.
Call opaqueRectangle(std::mt19937& random, const std::vector<Image>& images) {
    const bool whole = random() % 2;
    const float x0 = whole ? 0.0f : static_cast<float>(random() % 500);
    const float y0 = whole ? 0.0f : static_cast<float>(random() % 400);
    const float x1 = whole ? kWidth : x0 + static_cast<float>(random() % 400);
    const float y1 = whole ? kHeight : y0 + static_cast<float>(random() % 300);
    Call call;
    call.clip = ClipRect{0, 0, kWidth, kHeight};
    call.texture = random() % 4 == 0 ? -1 : static_cast<int>(random() % images.size());
    call.state.blendEnabled = false;
    const std::uint32_t colour = 0xFF000000u | static_cast<std::uint32_t>(random());
    call.vertices[0] = Vertex{x0, y0, 0.0f, 1.0f, colour, 0.0f, 0.0f};
    call.vertices[1] = Vertex{x1, y0, 0.0f, 1.0f, colour, 1.0f, 0.0f};
    call.vertices[2] = Vertex{x1, y1, 0.0f, 1.0f, colour, 1.0f, 1.0f};
    call.vertices[3] = Vertex{x0, y1, 0.0f, 1.0f, colour, 0.0f, 1.0f};
    return call;
}

std::vector<Call> randomCalls(std::mt19937& random, const std::vector<Image>& images, int count) {
    std::vector<Call> calls;
    for (int i = 0; i < count; ++i) {
        if (random() % 40 == 0) {
            Call clear;
            clear.isClear = true;
            clear.colour = static_cast<std::uint32_t>(random());
            clear.clip = ClipRect{
                static_cast<int>(random() % 400), static_cast<int>(random() % 300),
                static_cast<int>(400 + random() % 500), static_cast<int>(300 + random() % 400)};
            calls.push_back(clear);
            if (random() % 2)
                calls.push_back(opaqueRectangle(random, images));
        } else {
            calls.push_back(randomQuad(random, images));
        }
    }
    return calls;
}

// Draws the calls; with `eachAtOnce` every call is drawn before the next one is made, with
// `splitQuads` each quad as two fans of one triangle.
std::vector<std::uint32_t> drawCalls(const std::vector<Call>& calls,
                                     const std::vector<Image>& images, bool eachAtOnce,
                                     bool splitQuads = false) {
    Rasterizer raster;
    raster.resize(kWidth, kHeight);
    raster.clear(ClipRect{0, 0, kWidth, kHeight}, 0x336699);
    for (const Call& call : calls) {
        const Image* texture = call.texture >= 0 ? &images[call.texture] : nullptr;
        if (call.isClear) {
            raster.clear(call.clip, call.colour);
        } else if (splitQuads) {
            const Vertex second[3] = {call.vertices[0], call.vertices[2], call.vertices[3]};
            raster.drawTriangleFan(call.vertices, 1, texture, call.state, call.clip);
            raster.drawTriangleFan(second, 1, texture, call.state, call.clip);
        } else {
            raster.drawTriangleFan(call.vertices, 2, texture, call.state, call.clip);
        }
        if (eachAtOnce)
            raster.flush();
    }
    return raster.pixels();
}

class RasterizerFastPathTest : public ::testing::Test {
  protected:
    void SetUp() override {
        images.push_back(randomImage(random, 64, 64));
        images.push_back(randomImage(random, 256, 32));
        images.push_back(randomImage(random, 1024, 16));
        images.push_back(randomImage(random, 8, 8));
        calls = randomCalls(random, images, 3000);
    }
    void TearDown() override { soft3d::useBaselineShading(false); }

    // Draws the calls with the baseline loops, then with every wider family this processor has,
    // each giving the same pixels.
    static void expectWideLoopsMatchBaseline(const std::vector<Call>& drawn,
                                             const std::vector<Image>& images, bool eachAtOnce) {
        soft3d::useBaselineShading(true);
        const auto baseline = drawCalls(drawn, images, true);
        for (ShadingLoops loops : {ShadingLoops::Avx2, ShadingLoops::Avx512}) {
            if (loops > soft3d::widestShadingLoops())
                continue;
            SCOPED_TRACE(loops == ShadingLoops::Avx2 ? "AVX2 loops" : "AVX-512 loops");
            soft3d::limitShadingLoops(loops);
            expectSamePixels(baseline, drawCalls(drawn, images, eachAtOnce));
        }
    }

    static void expectSamePixels(const std::vector<std::uint32_t>& expected,
                                 const std::vector<std::uint32_t>& actual) {
        ASSERT_EQ(expected.size(), actual.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(expected[i], actual[i])
                << "pixel (" << i % kWidth << ", " << i / kWidth << ")";
        }
    }

    std::mt19937 random{20261219};
    std::vector<Image> images;
    std::vector<Call> calls;
};

TEST_F(RasterizerFastPathTest, CallsDrawnByBandsMatchCallsDrawnOneAtATime) {
    expectSamePixels(drawCalls(calls, images, true), drawCalls(calls, images, false));
}

TEST_F(RasterizerFastPathTest, WideLoopsMatchBaselineLoops) {
    expectWideLoopsMatchBaseline(calls, images, false);
}

// A quad's two triangles are drawn in one pass over the rows, their spans joined where they meet
// (and the axis-aligned ones without edge tests at all); drawn as separate triangles, one after
// the other, they give the same pixels, those both triangles cover included.
TEST_F(RasterizerFastPathTest, QuadsMatchTheirTrianglesDrawnApart) {
    expectSamePixels(drawCalls(calls, images, true, true), drawCalls(calls, images, false));
}

// Mirrored rows are shaded straight from the texture by the wide loops, and fetched backwards
// into a scratch row first by the baseline loops.
TEST_F(RasterizerFastPathTest, MirroredRowsShadedInPlaceMatchBaselineLoops) {
    std::vector<Call> mirrored;
    for (int i = 0; i < 2000; ++i)
        mirrored.push_back(mirroredQuad(random, images));
    expectWideLoopsMatchBaseline(mirrored, images, true);
}

TEST_F(RasterizerFastPathTest, NarrowSpansShadedByWideLoopsMatchBaselineLoops) {
    std::vector<Call> narrow;
    for (int i = 0; i < 4000; ++i)
        narrow.push_back(narrowQuad(random, images));
    expectWideLoopsMatchBaseline(narrow, images, true);
}

// Once the draws of a texture times a constant colour or alpha have covered more pixels than
// the texture has texels, the rest read a copy already multiplied; drawn each in a flush of its
// own, these small draws never read one, and the pixels are the same.
TEST_F(RasterizerFastPathTest, DrawsOfATextureTimesAConstantMatchWhetherOrNotItsProductIsMade) {
    std::vector<Call> modulated;
    for (int i = 0; i < 2000; ++i) {
        Call call = mirroredQuad(random, images);
        call.texture = static_cast<int>(random() % 3);  // more texels than one draw covers
        const std::uint32_t colour = random() % 2 ? 0x80FF8040u : 0xFF20C0FFu;
        for (Vertex& v : call.vertices)
            v.diffuse = colour;
        modulated.push_back(call);
    }
    expectSamePixels(drawCalls(modulated, images, true), drawCalls(modulated, images, false));
}

// Where every alpha is 255 the rasteriser draws a weighted blend as a plain write or sum; the
// same images drawn without knowing they are opaque must give the same pixels.
TEST_F(RasterizerFastPathTest, OpaqueTexturesDrawnAsPlainWritesMatchWeightedBlends) {
    std::vector<Image> opaque = images;
    for (Image& image : opaque) {
        for (std::uint32_t& texel : image.pixels)
            texel |= 0xFF000000u;
        soft3d::markOpaque(image);
        ASSERT_TRUE(image.opaque);
    }
    std::vector<Image> unmarked = opaque;
    for (Image& image : unmarked)
        image.opaque = false;
    expectSamePixels(drawCalls(calls, unmarked, false), drawCalls(calls, opaque, false));
}

// Calls hidden under later ones that overwrite every pixel they touch are not drawn; drawn
// together or each before the next one is made (when nothing later can hide them), a frame
// gives the same pixels, also where the cover falls just short or does not overwrite.
struct CoverCase {
    const char* name;
    float shift;            // of the covering grid, in pixels
    bool lastTileShort;     // the last tile one pixel narrower
    bool transparentTexel;  // in the tiles' texture
    std::uint32_t diffuse;  // of the tiles, which modulates their alpha
    bool untextured;        // plain fills instead of tiles
    bool mirrored;          // tiles read right to left
};

void PrintTo(const CoverCase& c, std::ostream* out) {
    *out << c.name;
}

Call rectangleCall(float x0, float y0, float x1, float y1, int texture, std::uint32_t diffuse,
                   float u0, float v0, float u1, float v1, bool blend) {
    Call call;
    call.clip = ClipRect{0, 0, kWidth, kHeight};
    call.texture = texture;
    call.state.blendEnabled = blend;
    call.state.sourceBlend = D3DBLEND_SRCALPHA;
    call.state.destBlend = D3DBLEND_INVSRCALPHA;
    call.state.alphaOp = D3DTOP_MODULATE;
    call.state.alphaArg2 = D3DTA_DIFFUSE;
    call.vertices[0] = Vertex{x0, y0, 0.0f, 1.0f, diffuse, u0, v0};
    call.vertices[1] = Vertex{x1, y0, 0.0f, 1.0f, diffuse, u1, v0};
    call.vertices[2] = Vertex{x1, y1, 0.0f, 1.0f, diffuse, u1, v1};
    call.vertices[3] = Vertex{x0, y1, 0.0f, 1.0f, diffuse, u0, v1};
    return call;
}

class RasterizerCoverTest : public ::testing::TestWithParam<CoverCase> {};

TEST_P(RasterizerCoverTest, HiddenCallsLeaveTheSamePixels) {
    const CoverCase& c = GetParam();
    std::mt19937 random(99);
    std::vector<Image> images = {randomImage(random, 64, 64), randomImage(random, 32, 32)};
    for (std::uint32_t& texel : images[1].pixels)
        texel |= 0xFF000000u;
    if (c.transparentTexel)
        images[1].pixels[17 * 32 + 5] &= 0x00FFFFFFu;
    soft3d::markOpaque(images[1]);

    // Under the cover: a clear, a stretched background, a blended and a turned sprite.
    std::vector<Call> calls;
    Call clear;
    clear.isClear = true;
    clear.colour = 0x123456;
    clear.clip = ClipRect{0, 0, kWidth, kHeight};
    calls.push_back(clear);
    calls.push_back(rectangleCall(0, 0, kWidth, kHeight, 0, 0xFFFFFFFFu, 0, 0, 1, 1, false));
    calls.push_back(rectangleCall(100, 100, 164, 164, 0, 0x80FFFFFFu, 0, 0, 1, 1, true));
    Call turned = randomQuad(random, images);
    turned.texture = 0;
    for (Vertex& v : turned.vertices)
        v.x = v.x * 0.5f + 100, v.y = v.y * 0.5f + 100;
    calls.push_back(turned);
    // The cover: a grid of 32 x 32 tiles, or of plain fills.
    for (int row = 0; row * 32 < kHeight + 32; ++row) {
        for (int column = 0; column * 32 < kWidth + 32; ++column) {
            const float x0 = column * 32 - 16 + c.shift, y0 = row * 32 - 16 + c.shift;
            const bool last = (row + 1) * 32 >= kHeight + 32 && (column + 1) * 32 >= kWidth + 32;
            const float x1 = x0 + (c.lastTileShort && last ? 31 : 32), y1 = y0 + 32;
            const float u0 = c.mirrored ? 1.0f : 0.0f;
            calls.push_back(rectangleCall(x0, y0, x1, y1, c.untextured ? -1 : 1, c.diffuse, u0, 0,
                                          1 - u0, 1, true));
        }
    }
    // Over it, seen.
    calls.push_back(rectangleCall(300, 200, 364, 264, 0, 0xFFFFFFFFu, 0, 0, 1, 1, true));
    const auto together = drawCalls(calls, images, false);
    const auto oneAtATime = drawCalls(calls, images, true);
    ASSERT_EQ(together.size(), oneAtATime.size());
    for (std::size_t i = 0; i < together.size(); ++i) {
        ASSERT_EQ(together[i], oneAtATime[i])
            << "pixel (" << i % kWidth << ", " << i / kWidth << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Covers, RasterizerCoverTest,
    ::testing::Values(
        CoverCase{"Whole", 0, false, false, 0xFFFFFFFFu, false, false},
        CoverCase{"LastTileOnePixelShort", 0, true, false, 0xFFFFFFFFu, false, false},
        CoverCase{"EdgesOnPixelCentres", 0.5f, false, false, 0xFFFFFFFFu, false, false},
        CoverCase{"EdgesOnPixelCentresOneShort", 0.5f, true, false, 0xFFFFFFFFu, false, false},
        CoverCase{"EdgesBetweenCentres", 0.25f, false, false, 0xFFFFFFFFu, false, false},
        CoverCase{"ATransparentTexel", 0, false, true, 0xFFFFFFFFu, false, false},
        CoverCase{"AlmostOpaqueDiffuse", 0, false, false, 0xFEFFFFFFu, false, false},
        CoverCase{"OpaqueFills", 0, false, false, 0xFF808080u, true, false},
        CoverCase{"AlmostOpaqueFills", 0, false, false, 0xFE808080u, true, false},
        CoverCase{"MirroredTiles", 0, false, false, 0xFFFFFFFFu, false, true}),
    [](const ::testing::TestParamInfo<CoverCase>& info) { return info.param.name; });

// A texture times a constant, multiplied in one flush, is kept for the next only while the
// texture keeps its version: a later draw then reads the texels the texture has at that time.
struct KeptProductCase {
    const char* name;
    bool marked;   // the texture has a version (as device textures have)
    bool changed;  // its texels change between the flushes, marked again when it is marked
};

void PrintTo(const KeptProductCase& c, std::ostream* out) {
    *out << c.name;
}

class RasterizerKeptProductTest : public ::testing::TestWithParam<KeptProductCase> {};

TEST_P(RasterizerKeptProductTest, LaterFlushesReadTheTexelsOfTheirTime) {
    const KeptProductCase& c = GetParam();
    std::mt19937 random(5);
    std::vector<Image> images = {randomImage(random, 64, 64)};
    if (c.marked)
        soft3d::markOpaque(images[0]);
    // Far more pixels than texels, so that the first flush makes the product.
    const Call large = rectangleCall(0, 0, 512, 512, 0, 0x80FF8040u, 0, 0, 8, 8, true);
    const Call small =
        rectangleCall(600, 40, 650, 90, 0, 0x80FF8040u, 0.1f, 0.2f, 0.7f, 0.9f, true);
    auto draw = [](Rasterizer& raster, const Call& call, const Image& image) {
        raster.drawTriangleFan(call.vertices, 2, &image, call.state, call.clip);
        raster.flush();
    };
    const Image before = images[0];
    Rasterizer kept;
    kept.resize(kWidth, kHeight);
    draw(kept, large, images[0]);
    if (c.changed) {
        for (std::uint32_t& texel : images[0].pixels)
            texel ^= 0x00FF00FFu;
        if (c.marked)
            soft3d::markOpaque(images[0]);
    }
    draw(kept, small, images[0]);

    // Each drawn from an image of its own with no version, which keeps nothing.
    Image first = before, second = images[0];
    first.version = second.version = 0;
    Rasterizer fresh;
    fresh.resize(kWidth, kHeight);
    draw(fresh, large, first);
    draw(fresh, small, second);
    ASSERT_EQ(kept.pixels(), fresh.pixels());
}

INSTANTIATE_TEST_SUITE_P(KeptProducts, RasterizerKeptProductTest,
                         ::testing::Values(KeptProductCase{"Unchanged", true, false},
                                           KeptProductCase{"ChangedAndMarkedAgain", true, true},
                                           KeptProductCase{"ChangedWithoutAVersion", false, true}),
                         [](const ::testing::TestParamInfo<KeptProductCase>& info) {
                             return info.param.name;
                         });

TEST(RasterizerShadingTest, FullConstantAlphaBlendsMatchPlainWritesAndSums) {
    std::mt19937 random(7);
    std::vector<std::uint32_t> texels(61), before(61);
    for (std::size_t i = 0; i < texels.size(); ++i) {
        texels[i] = static_cast<std::uint32_t>(random());
        before[i] = static_cast<std::uint32_t>(random()) | 0xFF000000u;
    }
    const struct {
        DWORD destBlend;
        soft3d::BlendKind plain;
    } cases[] = {{D3DBLEND_INVSRCALPHA, soft3d::BlendKind::Off},
                 {D3DBLEND_ONE, soft3d::BlendKind::AddOne}};
    for (const auto& c : cases) {
        for (const bool textured : {false, true}) {
            PixelState state;
            state.blendEnabled = true;
            state.sourceBlend = D3DBLEND_SRCALPHA;
            state.destBlend = c.destBlend;
            state.alphaOp = D3DTOP_SELECTARG2;
            state.alphaArg2 = D3DTA_DIFFUSE;
            const soft3d::Shading weighted = soft3d::resolveShading(state, textured, 0xFF80C040u);
            soft3d::Shading plain = weighted;
            plain.blend = c.plain;
            std::vector<std::uint32_t> expected = before, actual = before;
            const std::uint32_t* from = textured ? texels.data() : nullptr;
            soft3d::pickSpanFunction(weighted)(expected.data(), from, 61, weighted);
            soft3d::pickSpanFunction(plain)(actual.data(), from, 61, plain);
            EXPECT_EQ(expected, actual) << "destination blend " << c.destBlend;
        }
    }
}

// A quad stretched or shrunk along one axis reads texel floor(t * texels) at each pixel centre,
// t interpolated between its edges; where t * texels is a whole k the pixel reads texel k.
struct StretchCase {
    const char* name;
    int texels;      // of the texture along the axis
    int edge;        // the quad's first edge, in pixels
    int pixels;      // the quad's length along the axis
    int t0, t1;      // its texture coordinates at the edges, in 1/1024
    bool alongRows;  // stretched down its rows instead of along them
};

void PrintTo(const StretchCase& c, std::ostream* out) {
    *out << c.name;
}

// floor(t(i + 0.5) * texels) wrapped, in integers: t = (t0 + (i + 0.5 - edge) * (t1 - t0) /
// pixels) / 1024.
int expectedTexel(const StretchCase& c, int i) {
    const std::int64_t numerator =
        std::int64_t(c.texels) *
        (std::int64_t(c.t0) * 2 * c.pixels + std::int64_t(2 * (i - c.edge) + 1) * (c.t1 - c.t0));
    const std::int64_t denominator = std::int64_t(1024) * 2 * c.pixels;
    std::int64_t whole = numerator / denominator;
    if (numerator % denominator != 0 && numerator < 0)
        --whole;
    return static_cast<int>(whole & (c.texels - 1));
}

// A pixel no texel names.
constexpr std::uint32_t kNoTexel = 0xFFFFFFFFu;

// Each texel names its column and row; across the stretch the quad is 16 texels wide, one
// texel a pixel.
Image namedTexels(int texels, bool alongRows) {
    Image image;
    image.width = alongRows ? 16 : texels;
    image.height = alongRows ? texels : 16;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x)
            image.pixels.push_back(0xFF000000u | static_cast<std::uint32_t>(y << 12 | x));
    }
    soft3d::markOpaque(image);
    return image;
}

// The pixels of a quad from `near` to `far` along the stretch, t running from t0 to t1 there.
std::vector<std::uint32_t> stretchedPixels(const Image& image, bool alongRows, float near,
                                           float far, float t0, float t1) {
    const float x0 = alongRows ? 0.0f : near, x1 = alongRows ? 16.0f : far;
    const float y0 = alongRows ? near : 0.0f, y1 = alongRows ? far : 16.0f;
    const float u0 = alongRows ? 0.0f : t0, u1 = alongRows ? 1.0f : t1;
    const float v0 = alongRows ? t0 : 0.0f, v1 = alongRows ? t1 : 1.0f;
    const Vertex quad[4] = {{x0, y0, 0, 1, 0xFFFFFFFFu, u0, v0},
                            {x1, y0, 0, 1, 0xFFFFFFFFu, u1, v0},
                            {x1, y1, 0, 1, 0xFFFFFFFFu, u1, v1},
                            {x0, y1, 0, 1, 0xFFFFFFFFu, u0, v1}};
    Rasterizer raster;
    raster.resize(kWidth, kHeight);
    raster.clear(ClipRect{0, 0, kWidth, kHeight}, kNoTexel);
    raster.drawTriangleFan(quad, 2, &image, PixelState{}, ClipRect{0, 0, kWidth, kHeight});
    return raster.pixels();
}

// The texel along the stretch that a pixel shows, from its name.
int texelAlong(std::uint32_t pixel, bool alongRows) {
    return static_cast<int>(alongRows ? (pixel >> 12) & 0xFFF : pixel & 0xFFF);
}

// A table of cases drawn with each loop family in turn, the widest restored after each.
template <class Case>
class LoopFamilyTest : public ::testing::TestWithParam<Case> {
  protected:
    void TearDown() override { soft3d::useBaselineShading(false); }
};

using RasterizerStretchTest = LoopFamilyTest<StretchCase>;

TEST_P(RasterizerStretchTest, EveryPixelReadsTheTexelUnderItsCentre) {
    const StretchCase& c = GetParam();
    const Image image = namedTexels(c.texels, c.alongRows);
    for (ShadingLoops loops : {ShadingLoops::Baseline, ShadingLoops::Avx2, ShadingLoops::Avx512}) {
        if (loops > soft3d::widestShadingLoops())
            continue;
        soft3d::limitShadingLoops(loops);
        const std::vector<std::uint32_t> pixels =
            stretchedPixels(image, c.alongRows, static_cast<float>(c.edge),
                            static_cast<float>(c.edge + c.pixels), c.t0 / 1024.0f, c.t1 / 1024.0f);
        for (int i = std::max(c.edge, 0); i < std::min(c.edge + c.pixels, kHeight); ++i) {
            for (int across = 0; across < 16; ++across) {
                const int x = c.alongRows ? across : i, y = c.alongRows ? i : across;
                const int texel = expectedTexel(c, i);
                const std::uint32_t expected =
                    0xFF000000u | static_cast<std::uint32_t>(c.alongRows ? texel << 12 | across
                                                                         : across << 12 | texel);
                ASSERT_EQ(pixels[y * kWidth + x], expected)
                    << "pixel (" << x << ", " << y << ") with loop family " << int(loops);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stretches, RasterizerStretchTest,
    ::testing::Values(StretchCase{"BackgroundColumns", 1024, 0, 800, 0, 1024, false},
                      StretchCase{"BackgroundRows", 1024, 0, 600, 0, 1024, true},
                      StretchCase{"OneToOne", 64, 3, 64, 0, 1024, false},
                      StretchCase{"OneToOneMirrored", 64, 3, 64, 1024, 0, false},
                      StretchCase{"OneToOneBetweenTexelEdges", 64, 3, 64, 1, 1025, false},
                      StretchCase{"OneToOneMirroredRows", 64, 3, 64, 1024, 0, true},
                      StretchCase{"Uneven", 256, 10, 100, 0, 1024, false},
                      StretchCase{"UnevenRows", 256, 10, 100, 0, 1024, true},
                      StretchCase{"FortyNineRows", 64, 0, 49, 0, 1024, true},
                      StretchCase{"EightTexelsOverFiveHundredPixels", 8, -20, 500, 0, 1024, false},
                      StretchCase{"Shrunk", 512, 0, 200, 0, 1024, false},
                      StretchCase{"ShrunkToThreePixels", 64, 5, 3, 0, 1024, false},
                      StretchCase{"MiddleHalf", 128, 7, 301, 256, 768, false},
                      StretchCase{"Mirrored", 1024, 0, 800, 1024, 0, false},
                      StretchCase{"MirroredRows", 1024, 0, 600, 1024, 0, true},
                      StretchCase{"Wrapping", 16, 3, 250, -512, 1536, false},
                      StretchCase{"WrappingRows", 16, 3, 250, -512, 1536, true}),
    [](const ::testing::TestParamInfo<StretchCase>& info) { return info.param.name; });

// Texture coordinates far beyond any texture, or not numbers at all (a damaged file's), still
// draw the quad, straight or turned, from texels of the texture and nothing else.
struct FarCoordinateCase {
    const char* name;
    float u, v;    // at the top-left corner
    float across;  // the change of u from left to right
};

using RasterizerFarCoordinateTest = LoopFamilyTest<FarCoordinateCase>;

TEST_P(RasterizerFarCoordinateTest, EveryCoveredPixelIsATexel) {
    const FarCoordinateCase& c = GetParam();
    const Image image = namedTexels(16, false);
    for (ShadingLoops loops : {ShadingLoops::Baseline, ShadingLoops::Avx2, ShadingLoops::Avx512}) {
        if (loops > soft3d::widestShadingLoops())
            continue;
        soft3d::limitShadingLoops(loops);
        for (float turn : {0.0f, 0.5f}) {
            const float cosine = std::cos(turn), sine = std::sin(turn);
            const float corners[4][2] = {{-20, -20}, {20, -20}, {20, 20}, {-20, 20}};
            const float texels[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            Vertex quad[4];
            for (int i = 0; i < 4; ++i) {
                const float x = corners[i][0], y = corners[i][1];
                quad[i] = Vertex{
                    100 + x * cosine - y * sine,   100 + x * sine + y * cosine, 0, 1, 0xFFFFFFFFu,
                    c.u + texels[i][0] * c.across, c.v + texels[i][1]};
            }
            Rasterizer raster;
            raster.resize(kWidth, kHeight);
            raster.clear(ClipRect{0, 0, kWidth, kHeight}, kNoTexel);
            raster.drawTriangleFan(quad, 2, &image, PixelState{}, ClipRect{0, 0, kWidth, kHeight});
            int covered = 0;
            for (std::uint32_t pixel : raster.pixels()) {
                if (pixel == kNoTexel)
                    continue;
                ++covered;
                ASSERT_NE(std::find(image.pixels.begin(), image.pixels.end(), pixel),
                          image.pixels.end())
                    << std::hex << pixel << " turned " << turn << " loops " << int(loops);
            }
            EXPECT_GT(covered, 1000) << "turned " << turn;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    FarCoordinates, RasterizerFarCoordinateTest,
    ::testing::Values(FarCoordinateCase{"BillionsOfTexelsOut", 3e8f, -2e8f, 0.25f},
                      FarCoordinateCase{"BeyondFixedPoint", 1e20f, -1e25f, 0.25f},
                      FarCoordinateCase{"LargestFloats", 3.4e38f, -3.4e38f, 0.25f},
                      FarCoordinateCase{"HugeSteps", -1e30f, 0.5f, 2e30f},
                      FarCoordinateCase{"LargestSteps", -1.7e38f, 0.5f, 3.4e38f},
                      FarCoordinateCase{"Infinite", INFINITY, -INFINITY, 0.25f},
                      FarCoordinateCase{"NotANumber", NAN, 0.5f, 0.25f}),
    [](const ::testing::TestParamInfo<FarCoordinateCase>& info) { return info.param.name; });

// Coordinates finer than 2^-40 or edges far beyond the buffer are out of reach of the exact
// integer ratio; the texel is then worked out in doubles, which may land one texel off the
// exact floor where a centre falls within rounding of a texel edge, but never further, and
// every loop family reads the same texels.
struct FineStretchCase {
    const char* name;
    int texels;
    float near, far;  // the quad's edges along the stretch
    float t0, t1;     // its texture coordinates there
    bool alongRows;
};

void PrintTo(const FineStretchCase& c, std::ostream* out) {
    *out << c.name;
}

using RasterizerFineStretchTest = LoopFamilyTest<FineStretchCase>;

TEST_P(RasterizerFineStretchTest, EveryPixelReadsWithinATexelOfItsCentre) {
    const FineStretchCase& c = GetParam();
    const Image image = namedTexels(c.texels, c.alongRows);
    soft3d::useBaselineShading(true);
    const std::vector<std::uint32_t> baseline =
        stretchedPixels(image, c.alongRows, c.near, c.far, c.t0, c.t1);
    const int length = c.alongRows ? kHeight : kWidth;
    const int first = std::max(0, static_cast<int>(std::ceil(std::max(c.near, -1e9f))));
    const int end = std::min(length, static_cast<int>(std::min(c.far, 1e9f)));
    ASSERT_LT(first, end);
    for (int i = first; i < end; ++i) {
        const long double centre = i + 0.5L;
        const long double t =
            c.t0 + (centre - c.near) * ((long double)c.t1 - c.t0) / ((long double)c.far - c.near);
        const auto exact =
            static_cast<int>(static_cast<long long>(std::floor(t * c.texels)) & (c.texels - 1));
        for (int across = 0; across < 16; ++across) {
            const int x = c.alongRows ? across : i, y = c.alongRows ? i : across;
            const std::uint32_t pixel = baseline[y * kWidth + x];
            ASSERT_NE(pixel, kNoTexel) << "pixel (" << x << ", " << y << ") not drawn";
            const int texel = texelAlong(pixel, c.alongRows);
            const int off = (texel - exact) & (c.texels - 1);
            ASSERT_TRUE(off == 0 || off == 1 || off == c.texels - 1)
                << "pixel (" << x << ", " << y << ") reads texel " << texel << ", exact " << exact;
            ASSERT_EQ(texelAlong(pixel, !c.alongRows), across)
                << "pixel (" << x << ", " << y << ")";
        }
    }
    for (ShadingLoops loops : {ShadingLoops::Avx2, ShadingLoops::Avx512}) {
        if (loops > soft3d::widestShadingLoops())
            continue;
        soft3d::limitShadingLoops(loops);
        ASSERT_EQ(stretchedPixels(image, c.alongRows, c.near, c.far, c.t0, c.t1), baseline)
            << "loop family " << int(loops);
    }
}

INSTANTIATE_TEST_SUITE_P(
    FineStretches, RasterizerFineStretchTest,
    ::testing::Values(
        FineStretchCase{"CoordinateFinerThanTwoToTheMinusForty", 256, 10, 110, 1e-12f, 1, false},
        FineStretchCase{"RowCoordinateFinerThanTwoToTheMinusForty", 256, 10, 110, 1e-12f, 1, true},
        FineStretchCase{"MirroredFineCoordinate", 64, 0, 300, 1, 3e-13f, false},
        FineStretchCase{"WrappingFineCoordinate", 16, 3, 250, -1e-12f, 1.5f, false},
        FineStretchCase{"EdgeFarLeftOfTheBuffer", 1024, -1e15f, 800, 0, 1, false},
        FineStretchCase{"EdgesFarBeyondBothEnds", 64, -1e15f, 1e15f, 0, 1, true}),
    [](const ::testing::TestParamInfo<FineStretchCase>& info) { return info.param.name; });

// The coverage rule worked out for one pixel centre: inside a clockwise triangle, or on an edge
// of it that is a top edge (horizontal, the inside below) or a left edge (the inside right).
bool ruleCovers(const Vertex& a, const Vertex& b, const Vertex& c, double x, double y) {
    const Vertex* corners[3] = {&a, &b, &c};
    const double area =
        (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
    if (area <= 0)
        return false;
    for (int i = 0; i < 3; ++i) {
        const Vertex& from = *corners[i];
        const Vertex& to = *corners[(i + 1) % 3];
        const double dx = double(to.x) - from.x;
        const double dy = double(to.y) - from.y;
        const double side = dx * (y - from.y) - dy * (x - from.x);
        const bool topOrLeft = (dy == 0 && dx > 0) || dy < 0;
        if (side < 0 || (side == 0 && !topOrLeft))
            return false;
    }
    return true;
}

// A fan of hard shapes: quads turned about a whole pixel with whole-pixel corners (as sprites
// are), slivers thinner than a pixel at any angle, corners on pixel centres, vertices far
// outside the buffer beside nearly horizontal edges, and fans of several triangles.
std::vector<Vertex> hardFan(std::mt19937& random, int width, int height) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double cx = std::round(unit(random) * width), cy = std::round(unit(random) * height);
    auto at = [](double x, double y) {
        return Vertex{
            static_cast<float>(x), static_cast<float>(y), 0.0f, 1.0f, 0xFF00FF00u, 0.0f, 0.0f};
    };
    std::vector<Vertex> fan;
    switch (random() % 5) {
        case 0: {
            const double angle = (random() % 1024) * 6.283185307179586 / 1024;
            const double halfW = 1 + random() % 40, halfH = 1 + random() % 40;
            const bool whole = random() % 2;
            const double corners[4][2] = {
                {-halfW, -halfH}, {halfW, -halfH}, {halfW, halfH}, {-halfW, halfH}};
            for (const auto& corner : corners) {
                double x = corner[0] * std::cos(angle) - corner[1] * std::sin(angle);
                double y = corner[0] * std::sin(angle) + corner[1] * std::cos(angle);
                if (whole)
                    x = std::round(x), y = std::round(y);
                fan.push_back(at(cx + x, cy + y));
            }
            break;
        }
        case 1: {
            const double angle = unit(random) * 6.283185307179586;
            const double length = 2 + unit(random) * width, thickness = 0.01 + unit(random);
            const double ux = std::cos(angle), uy = std::sin(angle);
            fan = {at(cx, cy), at(cx + ux * length, cy + uy * length),
                   at(cx + ux * length - uy * thickness, cy + uy * length + ux * thickness),
                   at(cx - uy * thickness, cy + ux * thickness)};
            break;
        }
        case 2:
            for (int i = 0; i < 4; ++i) {
                fan.push_back(at(cx + static_cast<int>(random() % 61) - 30 + 0.5,
                                 cy + static_cast<int>(random() % 61) - 30 + 0.5));
            }
            break;
        case 3:
            for (int i = 0; i < 4; ++i) {
                const double far = random() % 3 == 0 ? 1e9 * (unit(random) - 0.5) : 0.0;
                const double nearlyLevel = random() % 2 ? 1e-3 * (unit(random) - 0.5) : 0.0;
                fan.push_back(at(cx + far + random() % 40, cy + nearlyLevel + (i >= 2 ? 30 : 0)));
            }
            break;
        default: {
            const int triangles = 3 + random() % 5;
            fan.push_back(at(cx + unit(random), cy + unit(random)));
            for (int i = 0; i <= triangles; ++i) {
                const double angle = i * 6.283185307179586 / (triangles + 1) + unit(random);
                const double radius = 1 + unit(random) * 50;
                fan.push_back(at(cx + radius * std::cos(angle), cy + radius * std::sin(angle)));
            }
            break;
        }
    }
    return fan;
}

// Untextured and opaque, a fan's pixels show exactly its coverage, whichever way the rows were
// worked out (the AVX2 edge tests of four rows at once or the scalar ones).
TEST_F(RasterizerFastPathTest, FansCoverExactlyThePixelsTheRuleGives) {
    constexpr int kSide = 160;
    Rasterizer raster;
    raster.resize(kSide, kSide);
    for (bool baseline : {false, true}) {
        soft3d::useBaselineShading(baseline);
        for (int n = 0; n < 600; ++n) {
            const std::vector<Vertex> fan = hardFan(random, kSide, kSide);
            const ClipRect clip = random() % 3 ? ClipRect{0, 0, kSide, kSide}
                                               : ClipRect{static_cast<int>(random() % 60),
                                                          static_cast<int>(random() % 60),
                                                          static_cast<int>(80 + random() % 100),
                                                          static_cast<int>(80 + random() % 100)};
            const int triangles = static_cast<int>(fan.size()) - 2;
            raster.clear(ClipRect{0, 0, kSide, kSide}, 0);
            raster.drawTriangleFan(fan.data(), triangles, nullptr, PixelState{}, clip);
            const std::vector<std::uint32_t>& pixels = raster.pixels();
            for (int y = 0; y < kSide; ++y) {
                for (int x = 0; x < kSide; ++x) {
                    bool covered = false;
                    for (int t = 1; t <= triangles; ++t)
                        covered =
                            covered || ruleCovers(fan[0], fan[t], fan[t + 1], x + 0.5, y + 0.5);
                    covered = covered && x >= clip.left && x < std::min(clip.right, kSide) &&
                              y >= clip.top && y < std::min(clip.bottom, kSide);
                    ASSERT_EQ(covered, pixels[y * kSide + x] == 0xFF00FF00u)
                        << "fan " << n << (baseline ? " (baseline)" : "") << ", pixel (" << x
                        << ", " << y << ")";
                }
            }
        }
    }
}

}  // namespace
