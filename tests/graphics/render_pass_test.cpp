// Golden frames of the render pass: layer order, the five blend modes, mirroring, rotation,
// the event picture and a device loss in the middle of a run, checked against pixel values
// worked out here from the known images.
#include "graphics_test_support.h"
#include "maths/geometry.h"
#include "scene_images.h"

namespace {

using namespace graphics_test;
using namespace scene_images;

constexpr std::uint32_t kClear = 0xFF204060;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

class RenderPassTest : public GraphicsFixture {
  protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        buildTrigTables();
        writeGameFiles(entries(), sets());
        ASSERT_TRUE(initGraphics());
        ASSERT_TRUE(graphics->loadTextureSet("scene.csv"));
        graphics->setViewRect(0, 0, 800, 600);
        graphics->setClearColor(kClear);
    }
    d3d_hooks::Frame render() {
        graphics->renderFrame();
        return backBuffer();
    }
    void loadScenery() {
        ASSERT_TRUE(graphics->loadBackground("bg.png"));
        const auto tiles = test_images::encodePng(512, 512, tilePixels());
        ASSERT_TRUE(graphics->loadTileset(tiles.data(), static_cast<std::uint32_t>(tiles.size())));
    }
};

TEST_F(RenderPassTest, LayersAreDrawnBackToFrontWithFillsInFrontOfTheirSprites) {
    loadScenery();
    graphics->drawBackground();
    graphics->drawTile(0, 0, 0, kWhite, BlendMode::Alpha);    // opaque cell, under a sprite
    graphics->drawTile(0, 0, 32, kWhite, BlendMode::Alpha);   // opaque cell over (0..31, 32..63)
    graphics->drawTile(1, 32, 32, kWhite, BlendMode::Alpha);  // transparent cell
    // Opaque red/green region A at the top-left, on layers 10 and 5, overlapping the tile.
    graphics->drawSprite(10, 1, 32, 16, true, BlendMode::Opaque, kWhite, 0, 1, 1);
    graphics->fillRect(10, 40, 0, 48, 8, 0x80FFFFFF);
    graphics->drawSprite(5, 1, 232, 16, true, BlendMode::Opaque, kWhite, 0, 1, 1);
    graphics->fillRect(5, 200, 0, 264, 32, 0xFF0000FF);
    graphics->drawSprite(4, 1, 232, 16, true, BlendMode::Opaque, kWhite, 0, 0.25f, 0.5f);
    // Never shown: sprite list 12, fill lists 11 to 13.
    graphics->drawSprite(12, 1, 400, 400, true, BlendMode::Opaque, kWhite, 0, 1, 1);
    for (int layer : {11, 12, 13})
        graphics->fillRect(layer, 390, 390, 410, 410, 0xFFFFFFFF);

    const auto f = render();
    EXPECT_EQ(f.at(500, 100), kBackgroundTop);
    EXPECT_EQ(f.at(500, 500), kBackgroundBottom);
    EXPECT_EQ(f.at(400, 400), kBackgroundBottom);
    EXPECT_EQ(f.at(40, 100), kBackgroundTop);
    EXPECT_EQ(f.at(5, 40), kTileZero);
    EXPECT_EQ(f.at(34, 33), kBackgroundTop);  // transparent tile over the background
    EXPECT_EQ(f.at(10, 20), kRed);            // layer 10 over the tile: (0..63, 0..31)
    EXPECT_EQ(f.at(50, 20), kGreen);
    EXPECT_EQ(f.at(42, 4), blend(0xFFFFFF, kGreen, 0x80, 0x7F));  // fill over its sprite
    EXPECT_EQ(f.at(210, 20), 0xFF0000FFu);  // layer 5 fill over layer 5 sprite
    EXPECT_EQ(f.at(226, 16), kRed);         // layer 4: 16 x 16 around (232, 16)
    EXPECT_EQ(f.at(239, 23), kGreen);
    EXPECT_EQ(f.at(240, 24), 0xFF0000FFu);
}

TEST_F(RenderPassTest, LaterItemsOfAListLieInFront) {
    graphics->fillRect(3, 0, 0, 10, 10, 0xFFFF0000);
    graphics->fillRect(3, 5, 5, 15, 15, 0xFF00FF00);
    const auto f = render();
    EXPECT_EQ(f.at(7, 7), kGreen);
    EXPECT_EQ(f.at(2, 2), kRed);
    EXPECT_EQ(f.at(12, 2), kClear);
}

struct ModeCase {
    const char* name;
    int blend;
};

class RenderPassBlendTest : public RenderPassTest,
                            public ::testing::WithParamInterface<ModeCase> {};

TEST_P(RenderPassBlendTest, SpriteBlendsByItsMode) {
    const std::uint32_t diffuse = 0x80FF80FF;
    graphics->drawSprite(2, 2, 100, 100, true, GetParam().blend, diffuse, 0, 1, 1);
    // A second sprite after it, drawn with the defaults the first left behind.
    graphics->drawSprite(2, 2, 300, 100, true, BlendMode::Alpha, kWhite, 0, 1, 1);
    const auto f = render();

    const std::uint32_t colour = modulate(kHalfTexel, diffuse);
    const std::uint32_t ta = kHalfTexel >> 24;
    const std::uint32_t both = roundDiv255(ta * (diffuse >> 24));
    std::uint32_t expected = 0;
    switch (GetParam().blend) {
        case BlendMode::Opaque:
            expected = 0xFF000000u | colour;
            break;
        case BlendMode::Add:
            expected = blend(colour, kClear, 255, 255);
            break;
        case BlendMode::AlphaModulate:
            expected = blend(colour, kClear, both, 255 - both);
            break;
        case BlendMode::AddAlphaModulate:
            expected = blend(colour, kClear, both, 255);
            break;
        default:
            expected = blend(colour, kClear, ta, 255 - ta);
            break;  // Alpha and unknown modes
    }
    EXPECT_EQ(f.at(130, 110), expected);
    EXPECT_EQ(f.at(330, 110), blend(kHalfTexel & 0xFFFFFF, kClear, ta, 255 - ta));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RenderPassBlendTest,
    ::testing::Values(ModeCase{"Opaque", BlendMode::Opaque}, ModeCase{"Alpha", BlendMode::Alpha},
                      ModeCase{"Add", BlendMode::Add},
                      ModeCase{"AlphaModulate", BlendMode::AlphaModulate},
                      ModeCase{"AddAlphaModulate", BlendMode::AddAlphaModulate},
                      ModeCase{"UnknownAsAlpha", 9}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return info.param.name; });

TEST_F(RenderPassTest, TransparentTexelsLeaveTheScreenExceptWhenAdded) {
    graphics->drawSprite(2, 3, 0, 0, true, BlendMode::Alpha, kWhite, 0, 1, 1);
    // Add ignores the texture's alpha: the transparent white texels still add white.
    graphics->drawSprite(2, 3, 100, 0, true, BlendMode::Add, kWhite, 0, 1, 1);
    graphics->drawSprite(2, 3, 200, 0, true, BlendMode::AddAlphaModulate, kWhite, 0, 1, 1);
    const auto f = render();
    EXPECT_EQ(f.at(10, 10), kClear);
    EXPECT_EQ(f.at(110, 10), kWhite);
    EXPECT_EQ(f.at(210, 10), kClear);
}

TEST_F(RenderPassTest, MirroredAndTurnedSpritesShowTheImageMovedAccordingly) {
    graphics->drawSprite(3, 1, 100, 100, false, BlendMode::Opaque, kWhite, 0, 1, 1);
    graphics->drawSprite(3, 1, 300, 100, true, BlendMode::Opaque, kWhite, 256, 1, 1);
    const auto f = render();
    // Facing left: green (the image's right half) on the left of the centre.
    EXPECT_EQ(f.at(68, 84), kGreen);
    EXPECT_EQ(f.at(99, 115), kGreen);
    EXPECT_EQ(f.at(100, 100), kRed);
    EXPECT_EQ(f.at(131, 84), kRed);
    EXPECT_EQ(f.at(132, 100), kClear);
    // A quarter turn clockwise: the image's left half (red) on top, 32 wide and 64 high.
    EXPECT_EQ(f.at(284, 68), kRed);
    EXPECT_EQ(f.at(315, 99), kRed);
    EXPECT_EQ(f.at(284, 100), kGreen);
    EXPECT_EQ(f.at(315, 131), kGreen);
    EXPECT_EQ(f.at(283, 100), kClear);
    EXPECT_EQ(f.at(316, 100), kClear);
    EXPECT_EQ(f.at(300, 132), kClear);
}

TEST_F(RenderPassTest, EventPictureShowsAtItsOwnSizeInFront) {
    ASSERT_TRUE(graphics->loadPicture("pic.png"));
    graphics->fillRect(1, 0, 0, 800, 600, 0xFFFF0000);
    graphics->drawPicture();
    const auto f = render();
    EXPECT_EQ(f.at(0, 0), kPicture);
    EXPECT_EQ(f.at(99, 59), kPicture);
    EXPECT_EQ(f.at(100, 30), kRed);
    EXPECT_EQ(f.at(50, 60), kRed);
}

TEST_F(RenderPassTest, ListsKeepTheirContentsFromPassToPass) {
    graphics->drawSprite(2, 1, 0, 0, true, BlendMode::Opaque, kWhite, 0, 1, 1);
    const auto first = render();
    const auto second = render();
    EXPECT_EQ(first.pixels, second.pixels);
    EXPECT_EQ(second.at(5, 5), kRed);
    d3d_hooks::Frame shown;
    ASSERT_TRUE(d3d_hooks::readPresentedFrame(&shown));
    EXPECT_EQ(shown.pixels, first.pixels);
}

TEST_F(RenderPassTest, KeptItemsSurviveADeviceLossMidRun) {
    loadScenery();
    graphics->drawBackground();
    graphics->drawSprite(2, 1, 0, 0, true, BlendMode::Opaque, kWhite, 0, 1, 1);
    const auto before = render();
    ASSERT_EQ(before.at(5, 5), kRed);

    d3d_hooks::loseDevice();
    graphics->renderFrame();  // present fails, the device is reset, textures are made again
    EXPECT_FALSE(graphics->isDeviceLost());
    const auto after = render();  // the kept item still names the texture it was queued with
    EXPECT_EQ(after.pixels, before.pixels);

    // A sprite queued now uses the texture made again.
    graphics->clearAllLayers();
    graphics->drawSprite(2, 1, 0, 0, true, BlendMode::Opaque, kWhite, 0, 1, 1);
    EXPECT_EQ(graphics->spriteList(2)[0].texture.get(),
              graphics->textureManager().findFrame(1)->texture->deviceTexture());
    EXPECT_EQ(render().at(5, 5), kRed);
}

TEST_F(RenderPassTest, TexturesThatCannotBeMadeAgainLeaveWithTheirFrames) {
    graphics->drawSprite(2, 1, 0, 0, true, BlendMode::Opaque, kWhite, 0, 1, 1);
    render();
    // The package loses its images; the restore after the loss cannot decode them any more.
    platform_hooks::failCall("D3DXCreateTextureFromFileInMemoryEx", D3DXERR_INVALIDDATA);
    d3d_hooks::loseDevice();
    graphics->renderFrame();
    platform_hooks::clearFailures();
    EXPECT_EQ(graphics->textureManager().findFrame(1), nullptr);
    EXPECT_EQ(graphics->textureManager().textureCount(), 0u);
    // The kept item holds its own reference, so it still draws what it was queued with.
    EXPECT_EQ(render().at(5, 5), kRed);
    graphics->drawSprite(2, 1, 0, 0, true, BlendMode::Opaque, kWhite, 0, 1, 1);
    EXPECT_EQ(graphics->spriteList(2).size(), 1u);
}

TEST_F(RenderPassTest, ReleasingThePictureWhileQueuedDrawsNothingFreed) {
    ASSERT_TRUE(graphics->loadPicture("pic.png"));
    graphics->drawPicture();
    graphics->releasePicture();
    EXPECT_EQ(render().at(10, 10), kPicture);
    graphics->releaseAll();
    EXPECT_EQ(render().at(10, 10), kClear);
}

}  // namespace
