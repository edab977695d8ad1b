// Our Direct3D 9 device: creation, loss and reset, and the rasteriser's coverage, sampling,
// stage operations and blending, checked pixel by pixel against values worked out here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/common/test_hooks.h"
#include "platform/d3d/d3d9.h"
#include "platform/d3d/d3d_test_hooks.h"
#include "platform/d3d/d3d_test_images.h"
#include "platform/d3d/d3d_test_window.h"
#include "platform/d3d/d3dx.h"

namespace {

// The tests draw with a live device and compare pixels read back from it with values computed by
// plain arithmetic in this file. For each test the fixture makes a window, a Direct3D object and a
// device, then sets the vertex format that matches this struct: position with rhw, diffuse colour,
// one pair of texture coordinates, 28 bytes in that order. A drawing test clears the target, opens
// a scene, sets states, draws through quad() or DrawPrimitiveUP, closes the scene and then reads
// the pixels with frame(). Later tests script failures, lose and reset the device, and pass it bad
// parameters.
struct Vertex {
    float x, y, z, rhw;
    std::uint32_t diffuse;
    float u, v;
};

// Rounds x / 255 to the nearest integer in floating point, as a plain reference for the device's
// own arithmetic. For example 192 * 128 = 24576 gives 96.38, so 96. A tie cannot occur, because
// 255 is odd.
std::uint32_t roundDiv255(std::uint32_t x) {
    return static_cast<std::uint32_t>(std::floor(x / 255.0 + 0.5));
}
// Takes one 8-bit channel out of an ARGB colour: shift 24 is alpha, 16 red, 8 green and 0 blue.
std::uint32_t ch(std::uint32_t argb, int shift) {
    return (argb >> shift) & 0xFF;
}

// Expected blend of one pixel: min(255, round(s*fs/255) + round(d*fd/255)) per channel.
std::uint32_t expectBlend(std::uint32_t src, std::uint32_t dst, std::uint32_t fs,
                          std::uint32_t fd) {
    // Alpha starts at 255 and the loop leaves it alone, because the back buffer reads as opaque
    // whatever was blended into it.
    std::uint32_t out = 0xFF000000u;
    for (int shift : {16, 8, 0}) {
        // Each product is rounded before the sum, and the sum is clamped last. Source red 192 at
        // factor 128 gives 96 and background red 32 at 127 gives 16, so the result is 112.
        // Rounding once over the whole sum could differ by one level.
        const std::uint32_t value = std::min<std::uint32_t>(
            255, roundDiv255(ch(src, shift) * fs) + roundDiv255(ch(dst, shift) * fd));
        out |= value << shift;
    }
    return out;
}
std::uint32_t modulate(std::uint32_t a, std::uint32_t b) {
    // Alpha stays 0 here: the stage has a separate operation for it, so callers work it out
    // themselves or set it to opaque.
    std::uint32_t out = 0;
    for (int shift : {16, 8, 0})
        out |= roundDiv255(ch(a, shift) * ch(b, shift)) << shift;
    return out;
}

class D3D9DeviceTest : public ::testing::Test {
  protected:
    // Scripted failures are cleared before anything is created, so that one left by an earlier
    // test cannot hit these calls. A failed ASSERT here skips the test body, but TearDown still
    // runs.
    void SetUp() override {
        platform_hooks::clearFailures();
        window = test_window::create();
        ASSERT_NE(window, nullptr);
        d3d = Direct3DCreate9(D3D_SDK_VERSION);
        ASSERT_NE(d3d, nullptr);
        params = windowedParameters();
        ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                    &params, &device),
                  D3D_OK);
        device->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1);
    }
    void TearDown() override {
        platform_hooks::clearFailures();
        // The pointers may be null when SetUp stopped early. The order is the reverse of creation:
        // the device, the object that made it, and last the window it draws into.
        if (device)
            device->Release();
        if (d3d)
            d3d->Release();
        DestroyWindow(window);
    }
    D3DPRESENT_PARAMETERS windowedParameters() { return test_window::windowedParameters(window); }
    // Sends the pixels through a PNG and the D3DX loader, so two rules of the loader apply: an
    // opaque magenta pixel turns transparent, and sides that are not powers of two are padded,
    // after which u and v of 1 would no longer mean the edge of the image. The caller releases the
    // result.
    IDirect3DTexture9* texture(int width, int height, const std::vector<std::uint32_t>& argb) {
        const auto png = test_images::encodePng(width, height, argb);
        IDirect3DTexture9* made = nullptr;
        EXPECT_EQ(D3DXCreateTextureFromFileInMemoryEx(
                      device, png.data(), static_cast<UINT>(png.size()), D3DX_DEFAULT, D3DX_DEFAULT,
                      1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_FILTER_NONE,
                      0xFFFF00FF, nullptr, nullptr, &made),
                  D3D_OK);
        return made;
    }
    void quad(float x0, float y0, float x1, float y1, std::uint32_t diffuse, float u0 = 0,
              float v0 = 0, float u1 = 1, float v1 = 1) {
        // The corners run clockwise on the screen, where y points down, so the default culling
        // keeps both triangles of the fan. An rhw of 1 marks the positions as screen pixels
        // without perspective. Swapping u0 and u1 mirrors the image without changing the winding.
        const Vertex v[4] = {{x0, y0, 0, 1, diffuse, u0, v0},
                             {x1, y0, 0, 1, diffuse, u1, v0},
                             {x1, y1, 0, 1, diffuse, u1, v1},
                             {x0, y1, 0, 1, diffuse, u0, v1}};
        device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, v, sizeof(Vertex));
    }
    // With no rectangles given, the whole target is filled. The depth and stencil values have no
    // effect, because the flags name the target alone. Tests call this outside a scene.
    void clearTo(std::uint32_t colour) {
        device->Clear(0, nullptr, D3DCLEAR_TARGET, colour, 1.0f, 0);
    }
    // Reads the back buffer as it is now, not what was last presented; PresentKeepsTheFrameShown
    // relies on that difference.
    d3d_hooks::Frame frame() {
        d3d_hooks::Frame f;
        EXPECT_TRUE(d3d_hooks::readBackBuffer(&f));
        return f;
    }

    HWND window = nullptr;
    IDirect3D9* d3d = nullptr;
    IDirect3DDevice9* device = nullptr;
    // Kept after creation so that tests can pass the same values to Reset, or copy them and spoil
    // one field.
    D3DPRESENT_PARAMETERS params{};
};

TEST_F(D3D9DeviceTest, ClearFillsTheBackBufferAndReadsOpaque) {
    // The colour has alpha 0, yet the pixels must read back with alpha 255, since an X8R8G8B8
    // buffer stores no alpha. The first and last pixels show that the fill reaches both ends.
    clearTo(0x00FFFFFF);
    const auto f = frame();
    ASSERT_EQ(f.width, 800);
    ASSERT_EQ(f.height, 600);
    EXPECT_EQ(f.at(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(f.at(799, 599), 0xFFFFFFFFu);
}

TEST_F(D3D9DeviceTest, UntexturedQuadCoversItsWholePixelsOnly) {
    clearTo(0);
    device->BeginScene();
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    quad(10, 20, 74, 52, 0xFF00FF00);
    device->EndScene();
    const auto f = frame();
    // The scan goes a few pixels beyond the quad on each side, so that an extra row or column
    // would show. Left and top edges are covered, right and bottom ones are not: x from 10 to 73
    // and y from 20 to 51, which is 64 x 32 pixels.
    for (int y = 18; y < 55; ++y) {
        for (int x = 8; x < 77; ++x) {
            const bool inside = x >= 10 && x < 74 && y >= 20 && y < 52;
            ASSERT_EQ(f.at(x, y), inside ? 0xFF00FF00u : 0xFF000000u) << x << "," << y;
        }
    }
}

TEST_F(D3D9DeviceTest, CounterClockwiseQuadsAreCulled) {
    clearTo(0);
    device->BeginScene();
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    // Top-left, bottom-left, bottom-right, top-right: the reverse of the order in quad(). The
    // probe at (30, 30) is well inside the square, so it stays black only if both triangles are
    // dropped.
    const Vertex v[4] = {{10, 10, 0, 1, 0xFFFFFFFF, 0, 0},
                         {10, 50, 0, 1, 0xFFFFFFFF, 0, 0},
                         {50, 50, 0, 1, 0xFFFFFFFF, 0, 0},
                         {50, 10, 0, 1, 0xFFFFFFFF, 0, 0}};
    device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, v, sizeof(Vertex));
    device->EndScene();
    EXPECT_EQ(frame().at(30, 30), 0xFF000000u);
}

TEST_F(D3D9DeviceTest, PointSamplingMapsEachTexelToOnePixelAndMirrors) {
    std::vector<std::uint32_t> texels(8 * 8);
    // Red is four times the index, so no two texels are alike and a wrong row or column cannot
    // pass unnoticed. Red stops at 252 and green is 0, so none matches the colour key.
    for (int i = 0; i < 64; ++i)
        texels[i] = 0xFF000000u | (i * 4) << 16 | (i % 8) * 30;
    IDirect3DTexture9* tex = texture(8, 8, texels);
    clearTo(0);
    device->BeginScene();
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    device->SetTexture(0, tex);
    quad(100, 100, 108, 108, 0xFFFFFFFF);
    quad(200, 100, 208, 108, 0xFFFFFFFF, 1, 0, 0, 1);  // u swapped: mirrored
    quad(300, 100, 316, 116, 0xFFFFFFFF);              // twice the size
    device->EndScene();
    const auto f = frame();
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // In the mirrored quad u runs from 1 down to 0, so its first column must show texel 7,
            // not a texel beyond the edge or one wrapped round to 0. At twice the size texel x
            // fills columns 300 + 2x and 300 + 2x + 1; the check takes the right-hand column and
            // the upper row of each block.
            ASSERT_EQ(f.at(100 + x, 100 + y), texels[y * 8 + x]);
            ASSERT_EQ(f.at(200 + x, 100 + y), texels[y * 8 + 7 - x]);
            ASSERT_EQ(f.at(300 + 2 * x + 1, 100 + 2 * y), texels[y * 8 + x]);
        }
    }
    tex->Release();
}

TEST_F(D3D9DeviceTest, RotatedQuadTurnsTheImage) {
    // Left half red, right half blue; a quarter turn clockwise puts the left half on top.
    std::vector<std::uint32_t> texels(16 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            texels[y * 16 + x] = x < 8 ? 0xFFFF0000u : 0xFF0000FFu;
    IDirect3DTexture9* tex = texture(16, 16, texels);
    clearTo(0);
    device->BeginScene();
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    device->SetTexture(0, tex);
    // Corners (-a,-b),(a,-b),(a,b),(-a,b) turned by 256 become (b,-a),(b,a),(-b,a),(-b,-a).
    const Vertex v[4] = {{116, 84, 0, 1, 0xFFFFFFFF, 0, 0},
                         {116, 116, 0, 1, 0xFFFFFFFF, 1, 0},
                         {84, 116, 0, 1, 0xFFFFFFFF, 1, 1},
                         {84, 84, 0, 1, 0xFFFFFFFF, 0, 1}};
    // The centre is (100, 100) and half a side is 16. From the first corner to the second u grows
    // while y goes from 84 to 116, so u runs down the screen and the red half, with u below 0.5,
    // lands above y = 100. The turned corners are still in clockwise order, so they are not
    // culled.
    device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, v, sizeof(Vertex));
    device->EndScene();
    const auto f = frame();
    int covered = 0;
    for (int y = 80; y < 120; ++y) {
        for (int x = 80; x < 120; ++x) {
            // The turned quad follows the same edge rule as an upright one: column 116 stays black
            // although the first two vertices lie on it.
            const bool inside = x >= 84 && x < 116 && y >= 84 && y < 116;
            if (!inside) {
                ASSERT_EQ(f.at(x, y), 0xFF000000u) << x << "," << y;
                continue;
            }
            ++covered;
            ASSERT_EQ(f.at(x, y), y < 100 ? 0xFFFF0000u : 0xFF0000FFu) << x << "," << y;
        }
    }
    EXPECT_EQ(covered, 32 * 32);
    tex->Release();
}

struct BlendCase {
    const char* name;
    // The two values used for colorArg2, CURRENT and DIFFUSE, mean the same at stage 0, where the
    // current colour is the diffuse one. The colour is therefore texel times diffuse in each case.
    DWORD blendEnable, srcBlend, destBlend, alphaOp, colorArg2;
    std::uint32_t texel, diffuse, background;
};

class D3D9BlendTest : public D3D9DeviceTest, public ::testing::WithParamInterface<BlendCase> {};

// Sets only the states that vary. The expected value also relies on the defaults of a new device:
// stage 0 multiplies the colours, and its first alpha argument is the texture.
TEST_P(D3D9BlendTest, PixelFollowsTheStageAndBlendArithmetic) {
    const BlendCase& c = GetParam();
    // All 256 texels are equal, so the choice of texel cannot affect the result and only the
    // arithmetic is tested.
    IDirect3DTexture9* tex = texture(16, 16, std::vector<std::uint32_t>(256, c.texel));
    clearTo(c.background);
    device->BeginScene();
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, c.blendEnable);
    device->SetRenderState(D3DRS_SRCBLEND, c.srcBlend);
    device->SetRenderState(D3DRS_DESTBLEND, c.destBlend);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, c.alphaOp);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, c.colorArg2);
    device->SetTexture(0, tex);
    quad(0, 0, 19, 4, c.diffuse);  // spans of the vector loops and a scalar tail
    device->EndScene();

    const std::uint32_t colour = modulate(c.texel, c.diffuse);
    // With MODULATE both alphas count: 0xC0 and 0x80 give 192 * 128 / 255, rounded to 96.
    // Otherwise the texel's alpha is taken alone and the diffuse alpha has no effect.
    const std::uint32_t alpha = c.alphaOp == D3DTOP_MODULATE
                                    ? roundDiv255(ch(c.texel, 24) * ch(c.diffuse, 24))
                                    : ch(c.texel, 24);
    // Blend factors on a scale where 255 means one. An alpha of 96 gives 96 for SRCALPHA and 159
    // for INVSRCALPHA; D3DBLEND_ZERO falls to the default.
    auto factor = [&](DWORD f) -> std::uint32_t {
        switch (f) {
            case D3DBLEND_ONE:
                return 255;
            case D3DBLEND_SRCALPHA:
                return alpha;
            case D3DBLEND_INVSRCALPHA:
                return 255 - alpha;
            default:
                return 0;
        }
    };
    const std::uint32_t expected =
        c.blendEnable ? expectBlend(colour, c.background, factor(c.srcBlend), factor(c.destBlend))
                      : (colour | 0xFF000000u);
    const auto f = frame();
    // The quad covers columns 0 to 18 of rows 0 to 3. Row 2 is read across its full width, then
    // column 19, just past the end, must still hold the background.
    for (int x = 0; x < 19; ++x)
        EXPECT_EQ(f.at(x, 2), expected) << x;
    EXPECT_EQ(f.at(19, 2), c.background | 0xFF000000u);
    tex->Release();
}

// Two cases traced: AlphaUsesTextureAlphaOnly blends at 128 whatever the diffuse alpha and gives
// 0xFF706040. AlphaModulateMultipliesAlphas has alpha 96, so red is 72 + 20 = 92, green 48 + 40 =
// 88 and blue 12 + 60 = 72, or 0xFF5C5848. The names become test names, so they hold letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(
    Modes, D3D9BlendTest,
    ::testing::Values(
        BlendCase{"OpaqueIgnoresAlpha", 0, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA,
                  D3DTOP_SELECTARG1, D3DTA_CURRENT, 0x40C08020, 0xFF80FF40, 0xFF102030},
        BlendCase{"AlphaUsesTextureAlphaOnly", 1, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA,
                  D3DTOP_SELECTARG1, D3DTA_CURRENT, 0x80C08020, 0x20FFFFFF, 0xFF204060},
        BlendCase{"AlphaModulatesColour", 1, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA,
                  D3DTOP_SELECTARG1, D3DTA_CURRENT, 0xC0C08020, 0xFF808080, 0xFF204060},
        BlendCase{"AddSaturates", 1, D3DBLEND_ONE, D3DBLEND_ONE, D3DTOP_SELECTARG1, D3DTA_CURRENT,
                  0x10C08020, 0xFFFFFFFF, 0xFF80A0F0},
        BlendCase{"AlphaModulateMultipliesAlphas", 1, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA,
                  D3DTOP_MODULATE, D3DTA_DIFFUSE, 0xC0C08020, 0x80FFFFFF, 0xFF204060},
        BlendCase{"AddAlphaModulateWeightsTheSum", 1, D3DBLEND_SRCALPHA, D3DBLEND_ONE,
                  D3DTOP_MODULATE, D3DTA_DIFFUSE, 0xC0C08020, 0x80FF80FF, 0xFF204060},
        BlendCase{"TransparentTexelLeavesTheScreen", 1, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA,
                  D3DTOP_SELECTARG1, D3DTA_CURRENT, 0x00FFFFFF, 0xFFFFFFFF, 0xFF204060}),
    [](const ::testing::TestParamInfo<BlendCase>& info) { return info.param.name; });

// Every blend and stage combination over a texture of varied texels, with spans of every
// length, drawn by the SSE2 loop and by the wide loop: the pixels must agree exactly.
TEST_F(D3D9DeviceTest, BaselineAndWideShadingAgree) {
    std::vector<std::uint32_t> texels(64 * 64);
    for (std::size_t i = 0; i < texels.size(); ++i) {
        // Multiplying the index by a large odd constant and keeping the low 32 bits gives varied
        // texels that are the same on each run. Every seventh is then made opaque and every fifth
        // transparent, so both extremes of alpha are common; multiples of 35 end transparent,
        // since that step comes last.
        texels[i] = static_cast<std::uint32_t>(i * 2654435761u);
        if (i % 7 == 0)
            texels[i] |= 0xFF000000u;
        if (i % 5 == 0)
            texels[i] &= 0x00FFFFFFu;
    }
    IDirect3DTexture9* tex = texture(64, 64, texels);
    auto drawAll = [&](bool baseline) {
        // A switch outside the device picks the shading loop. It is set back to false before
        // returning, so that later tests do not inherit the baseline loop.
        d3d_hooks::useBaselineShading(baseline);
        clearTo(0xFF336699);
        device->BeginScene();
        const DWORD factors[] = {D3DBLEND_ZERO, D3DBLEND_ONE, D3DBLEND_SRCALPHA,
                                 D3DBLEND_INVSRCALPHA};
        int n = 0;
        // 2 * 4 * 4 * 2 * 2 = 128 draws. Both passes set all these states for each draw and start
        // from the same clear, so nothing left by the first pass can affect the second.
        for (DWORD enable : {0u, 1u})
            for (DWORD src : factors)
                for (DWORD dst : factors)
                    for (DWORD alphaOp : {D3DTOP_SELECTARG1, D3DTOP_MODULATE})
                        for (bool textured : {true, false}) {
                            device->SetRenderState(D3DRS_ALPHABLENDENABLE, enable);
                            device->SetRenderState(D3DRS_SRCBLEND, src);
                            device->SetRenderState(D3DRS_DESTBLEND, dst);
                            device->SetTextureStageState(0, D3DTSS_ALPHAOP, alphaOp);
                            device->SetTexture(0, textured ? tex : nullptr);
                            // Widths run from 1 to 61. The largest x and y are 699 and 499, so the
                            // furthest edges are at 760 and 539 and no quad is clipped. Successive
                            // quads mostly step 37 right and 23 down, so wide ones overlap and
                            // later blends read varied backgrounds.
                            const float x = static_cast<float>((n * 37) % 700);
                            const float y = static_cast<float>((n * 23) % 500);
                            const float w = static_cast<float>(1 + n % 61);
                            const std::uint32_t colour = n % 3 ? 0xFFFFFFFFu : 0x9080C040u;
                            quad(x, y, x + w, y + 40, colour, 0.1f, 0.2f, 0.9f, 0.7f);
                            ++n;
                        }
        device->EndScene();
        d3d_hooks::useBaselineShading(false);
        return frame();
    };
    const auto wide = drawAll(false);
    const auto baseline = drawAll(true);
    ASSERT_EQ(wide.pixels.size(), baseline.pixels.size());
    // This proves agreement only; the values themselves are checked by D3D9BlendTest.
    for (std::size_t i = 0; i < wide.pixels.size(); ++i) {
        ASSERT_EQ(wide.pixels[i], baseline.pixels[i]) << "pixel " << i;
    }
    tex->Release();
}

TEST_F(D3D9DeviceTest, UntexturedQuadBlendsAtItsVertexAlpha) {
    clearTo(0xFFFFFFFF);
    device->BeginScene();
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    // Without a texture, alpha comes from the vertex. Black at alpha 112 over white leaves 255 *
    // 143 / 255 = 143, so the pixel is 0xFF8F8F8F.
    device->SetTexture(0, nullptr);
    quad(0, 0, 10, 10, 0x70000000);
    device->EndScene();
    EXPECT_EQ(frame().at(5, 5), expectBlend(0, 0xFFFFFFFF, 0x70, 255 - 0x70));
}

TEST_F(D3D9DeviceTest, DrawingOutsideASceneIsRefused) {
    // The vertices can be all zero because the call is refused for want of a scene. The calls then
    // walk through the scene's rules in order: no end without a begin, and no second begin while
    // one is open.
    const Vertex v[4] = {};
    EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, v, sizeof(Vertex)), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->EndScene(), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->BeginScene(), D3D_OK);
    EXPECT_EQ(device->BeginScene(), D3DERR_INVALIDCALL);
}

TEST_F(D3D9DeviceTest, PresentKeepsTheFrameShown) {
    clearTo(0xFF123456);
    ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    // The back buffer is overwritten after Present. The shown frame must keep the old colour,
    // which proves that it does not share its pixels with the back buffer.
    clearTo(0);
    d3d_hooks::Frame shown;
    ASSERT_TRUE(d3d_hooks::readPresentedFrame(&shown));
    EXPECT_EQ(shown.at(400, 300), 0xFF123456u);
    EXPECT_EQ(frame().at(400, 300), 0xFF000000u);
}

TEST_F(D3D9DeviceTest, LostDeviceNeedsAResetAndDrawsNothingMeanwhile) {
    clearTo(0xFF00FF00);
    d3d_hooks::loseDevice();
    // Present reports the loss, while TestCooperativeLevel already answers that a reset is
    // possible. The red clear made in between must have no effect, so the buffer still reads
    // green; Reset then makes all calls work again.
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    clearTo(0xFFFF0000);
    EXPECT_EQ(frame().at(0, 0), 0xFF00FF00u);
    EXPECT_EQ(device->Reset(&params), D3D_OK);
    EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
}

TEST_F(D3D9DeviceTest, ResetBringsBackTheDefaultStates) {
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    // SetUp's vertex format is set again after this call, because device states are not expected
    // to outlive a reset.
    ASSERT_EQ(device->Reset(&params), D3D_OK);
    // Default: blending off, so a half-transparent fill is written as it is.
    device->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1);
    clearTo(0xFFFFFFFF);
    device->BeginScene();
    quad(0, 0, 4, 4, 0x80102030);
    device->EndScene();
    EXPECT_EQ(frame().at(1, 1), 0xFF102030u);
}

TEST_F(D3D9DeviceTest, ScriptedFailuresAnswerTheirResult) {
    // The last argument is how many calls fail: the first one gets the scripted result, the second
    // the real answer. The device is not really lost, so no reset is needed in between.
    platform_hooks::failCall("IDirect3DDevice9::TestCooperativeLevel", D3DERR_DEVICELOST, 1);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
    platform_hooks::failCall("IDirect3DDevice9::Reset", D3DERR_DEVICELOST, 1);
    EXPECT_EQ(device->Reset(&params), D3DERR_DEVICELOST);
    platform_hooks::failCall("IDirect3DDevice9::Present", D3DERR_DEVICELOST, 1);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
}

TEST_F(D3D9DeviceTest, CreationCanBeMadeToFail) {
    platform_hooks::failCall("IDirect3D9::CreateDevice", D3DERR_NOTAVAILABLE, 1);
    IDirect3DDevice9* second = nullptr;
    EXPECT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                &params, &second),
              D3DERR_NOTAVAILABLE);
    EXPECT_EQ(second, nullptr);
    // This function returns a pointer, so the scripted result is 0, read as null. It is used up by
    // the next line, which means that the call with version 30 is refused on its own account.
    platform_hooks::failCall("Direct3DCreate9", 0, 1);
    EXPECT_EQ(Direct3DCreate9(D3D_SDK_VERSION), nullptr);
    EXPECT_EQ(Direct3DCreate9(30), nullptr);
}

TEST_F(D3D9DeviceTest, BadPresentParametersAreRefused) {
    // Each case starts from a fresh copy, so one bad field at a time causes the refusal and params
    // stays intact. A width of 0 is refused, not taken from the window. An unknown format is tried
    // with full screen, where there is no desktop format to fall back on.
    D3DPRESENT_PARAMETERS bad = params;
    bad.BackBufferWidth = 0;
    EXPECT_EQ(device->Reset(&bad), D3DERR_INVALIDCALL);
    bad = params;
    bad.BackBufferHeight = 100000;
    EXPECT_EQ(device->Reset(&bad), D3DERR_INVALIDCALL);
    bad = params;
    bad.Windowed = FALSE;
    bad.BackBufferFormat = D3DFMT_UNKNOWN;
    EXPECT_EQ(device->Reset(&bad), D3DERR_INVALIDCALL);
}

TEST_F(D3D9DeviceTest, BackBufferSavesAsPng) {
    clearTo(0xFF336699);
    const std::string path = ::testing::TempDir() + "d3d9_back_buffer.png";
    ASSERT_TRUE(d3d_hooks::saveBackBufferPng(path));
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    // Set after the header is read, this asks libpng to convert to BGRA bytes, which on a
    // little-endian machine are the same 32-bit ARGB values that the device uses.
    image.format = PNG_FORMAT_BGRA;
    std::vector<std::uint32_t> pixels(image.width * image.height);
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    EXPECT_EQ(image.width, 800u);
    EXPECT_EQ(pixels[0], 0xFF336699u);
}

}  // namespace
