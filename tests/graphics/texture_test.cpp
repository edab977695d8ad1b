// Textures, sprite frames and the texture manager.
#include "graphics/d3d9_form.h"
#include "graphics_test_support.h"

namespace {

using namespace graphics_test;

// The pairs lie on both sides of a boundary: 64 stays 64 while 65 becomes 128, and 128 stays while
// 129 becomes 256.
TEST(NextPowerOfTwo, RoundsUpToAPowerOfTwo) {
    const int cases[][2] = {{1, 1},    {2, 2},     {3, 4},     {64, 64},
                            {65, 128}, {100, 128}, {128, 128}, {129, 256}};
    for (const auto& c : cases)
        EXPECT_EQ(nextPowerOfTwo(c[0]), c[1]) << c[0];
}

// The manager under test is separate from the one inside graphics and has its own device, so its
// counts cover just what a test loads itself.
class TextureTest : public GraphicsFixture {
  protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        writeGameFiles({{"wide.png", test_images::solidPng(100, 60, 0xFF112233)},
                        {"other.png", test_images::solidPng(8, 8, 0xFF445566)}},
                       {{"X.CSV", {}}});
        ASSERT_TRUE(initGraphics());
        d3d = Direct3DCreate9(D3D_SDK_VERSION);
        D3DPRESENT_PARAMETERS p = test_window::windowedParameters(window);
        ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, window, 0x40, &p, &device), D3D_OK);
        manager.init(Direct3D9Calls::handleOf(device));
    }
    void TearDown() override {
        // Textures belong to the device, so they are dropped before it is released; the base class
        // destroys the window last.
        manager.clear();
        device->Release();
        d3d->Release();
        GraphicsFixture::TearDown();
    }

    IDirect3D9* d3d = nullptr;
    IDirect3DDevice9* device = nullptr;
    TextureManager manager;
};

// The 100 x 60 image sits in a 128 x 64 texture. Half sizes come from the image (50 and 30), while
// coordinates are scaled to the texture: 100 / 128 = 0.78125 and 60 / 64 = 0.9375.
TEST_F(TextureTest, FrameSizesFollowTheImageAndCoordinatesTheTexture) {
    ASSERT_TRUE(manager.loadTexture("wide.png", "wide.png", 0));
    const SpriteRect whole{0, 0, 1, 1};
    ASSERT_TRUE(manager.registerFrame("wide.png", 5, &whole));
    const SpriteFrame* frame = manager.findFrame(5);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->texture->textureWidth(), 128);
    EXPECT_EQ(frame->texture->textureHeight(), 64);
    EXPECT_EQ(frame->halfWidth, 50);
    EXPECT_EQ(frame->halfHeight, 30);
    EXPECT_FLOAT_EQ(frame->uRight, 0.78125f);
    EXPECT_FLOAT_EQ(frame->vBottom, 0.9375f);
    const SpriteRect span33{0.0f, 0.0f, 0.33f, 1.0f};  // 33 of 100 pixels
    ASSERT_TRUE(manager.registerFrame("wide.png", 6, &span33));
    // Half of 33 is 16.5, and the fraction is dropped.
    EXPECT_EQ(manager.findFrame(6)->halfWidth, 16);
}

// Repeating a known name or id reports success but changes nothing, so callers cannot take true as
// proof that their data was used.
TEST_F(TextureTest, FirstLoadAndFirstRegistrationWin) {
    ASSERT_TRUE(manager.loadTexture("wide.png", "wide.png", 0));
    const Texture* first = manager.findTexture("wide.png");
    EXPECT_TRUE(manager.loadTexture("wide.png", "other.png", 0));
    EXPECT_EQ(manager.findTexture("wide.png"), first);
    // The image of the second call is 8 pixels wide, so 100 shows that the first one stayed.
    EXPECT_EQ(first->imageWidth(), 100);
    const SpriteRect a{0, 0, 1, 1};
    const SpriteRect b{0, 0, 0.5f, 0.5f};
    ASSERT_TRUE(manager.registerFrame("wide.png", 1, &a));
    EXPECT_TRUE(manager.registerFrame("wide.png", 1, &b));
    // Rectangle b would have given 25.
    EXPECT_EQ(manager.findFrame(1)->halfWidth, 50);
    // "other.png" was only passed as a source file above, never as a texture name, so no frame can
    // refer to it.
    EXPECT_FALSE(manager.registerFrame("other.png", 2, &a));
    EXPECT_EQ(manager.findFrame(2), nullptr);
    EXPECT_FALSE(manager.loadTexture("missing.png", "missing.png", 0));
    EXPECT_EQ(manager.textureCount(), 1u);
}

// Releasing the device texture keeps the source bytes, so restore can decode them again; destroy
// drops both. The 3 x 5 image rounds up to 4 x 8.
TEST_F(TextureTest, TexturesFromBytesKeepTheirSourceForARestore) {
    const auto png = test_images::solidPng(3, 5, 0xFF000000);
    Texture texture;
    ASSERT_TRUE(texture.load(Direct3D9Calls::handleOf(device), png.data(),
                             static_cast<std::uint32_t>(png.size())));
    EXPECT_EQ(texture.sourceSize(), png.size());
    EXPECT_EQ(texture.textureWidth(), 4);
    EXPECT_EQ(texture.textureHeight(), 8);
    texture.releaseTexture();
    EXPECT_FALSE(texture.isLoaded());
    EXPECT_TRUE(texture.restore(Direct3D9Calls::handleOf(device)));
    EXPECT_TRUE(texture.isLoaded());
    texture.destroy();
    // A second destroy must be harmless.
    texture.destroy();
    EXPECT_FALSE(texture.restore(Direct3D9Calls::handleOf(device)));
    const std::uint8_t junk[4] = {1, 2, 3, 4};
    EXPECT_FALSE(texture.load(Direct3D9Calls::handleOf(device), junk, 4));
    // The bytes are kept even when decoding fails, so having a source does not mean being loaded.
    EXPECT_TRUE(texture.hasSource());
    EXPECT_FALSE(texture.isLoaded());
}

// Frames and textures have separate lifetimes: removing the last frame leaves its texture, and
// releasing textures leaves their entries, which is what lets restoreTextures find them again.
TEST_F(TextureTest, RemovingAndReleasing) {
    ASSERT_TRUE(manager.loadTexture("wide.png", "wide.png", 0));
    const SpriteRect a{0, 0, 1, 1};
    manager.registerFrame("wide.png", 1, &a);
    manager.registerFrame("wide.png", 2, &a);
    manager.unregisterFrame(1);
    EXPECT_EQ(manager.findFrame(1), nullptr);
    // Frame 2 is the one still registered here.
    manager.removeFramesOfTexture("wide.png");
    EXPECT_EQ(manager.frameCount(), 0u);
    EXPECT_EQ(manager.textureCount(), 1u);
    manager.releaseTextures();
    EXPECT_FALSE(manager.findTexture("wide.png")->isLoaded());
    manager.restoreTextures();
    EXPECT_TRUE(manager.findTexture("wide.png")->isLoaded());
}

}  // namespace
