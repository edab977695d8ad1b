// DirectGraphics set-up with its fallbacks and messages, device loss and restore, the
// full-screen switch, and loading pictures and texture sets.
#include "graphics_test_support.h"

namespace {

using namespace graphics_test;

// The sizes matter to the tests: sheet.png splits into two sprites of 32 by 32 pixels, and the
// 100-pixel width of pic.png is no power of two, so its texture has to be wider than the image.
const std::vector<PackEntry> kEntries = {
    {"sheet.png", test_images::solidPng(64, 32, 0xFF2040C0)},
    {"pic.png", test_images::solidPng(100, 60, 0xFF808000)},
};
// BROKEN.CSV refers to "missing.png", which kEntries does not contain, next to a sheet that does
// exist.
const std::vector<SetSpec> kSets = {
    {"SYSTEM.CSV", {{"sheet.png", {{20, 0, 0, 0.5f, 1}, {21, 0.5f, 0, 1, 1}}}}},
    {"BROKEN.CSV", {{"missing.png", {{30, 0, 0, 1, 1}}}, {"sheet.png", {{31, 0, 0, 1, 1}}}}},
};

class DirectGraphicsTest : public GraphicsFixture {
  protected:
    // The base set-up runs first, then the files are written. The device is not created here: each
    // test calls initGraphics() itself, so it can arrange failures beforehand.
    void SetUp() override {
        GraphicsFixture::SetUp();
        writeGameFiles(kEntries, kSets);
    }
    // Gives an empty string when no box was shown, since back() on an empty list is undefined.
    std::string lastBoxText() {
        const auto& boxes = win32_hooks::messageBoxes();
        return boxes.empty() ? std::string() : boxes.back().textUtf8;
    }
};

TEST_F(DirectGraphicsTest, InitCreatesAHardwareDeviceAndReadsTheTable) {
    ASSERT_TRUE(initGraphics());
    EXPECT_TRUE(win32_hooks::messageBoxes().empty());
    const auto attempts = d3d_hooks::createDeviceAttempts();
    ASSERT_EQ(attempts.size(), 1u);
    EXPECT_EQ(attempts[0], std::make_pair(DWORD(1), DWORD(0x40)));
    const auto settings = d3d_hooks::lastDeviceSettings();
    EXPECT_EQ(settings.width, 800u);
    EXPECT_EQ(settings.height, 600u);
    EXPECT_TRUE(settings.windowed);
    EXPECT_NE(graphics->textureTable().findSet("SYSTEM.CSV"), nullptr);
    // AdjustWindowRect moves left and top below zero for the frame, so the framed size is the
    // difference of the edges and not right and bottom alone.
    RECT framed{0, 0, 800, 600};
    AdjustWindowRect(&framed, 0x00CF0000, FALSE);
    EXPECT_EQ(graphics->getFramedWidth(), framed.right - framed.left);
    EXPECT_EQ(graphics->getFramedHeight(), framed.bottom - framed.top);
}

// Two failures use up the first two attempts and the third succeeds. The second attempt changes
// only the second number of the pair; the third keeps that change and alters the first number too.
TEST_F(DirectGraphicsTest, DeviceCreationFallsBackInItsOrder) {
    platform_hooks::failCall(kCreateDeviceCall, D3DERR_NOTAVAILABLE, 2);
    ASSERT_TRUE(initGraphics());
    const auto attempts = d3d_hooks::createDeviceAttempts();
    ASSERT_EQ(attempts.size(), 3u);
    EXPECT_EQ(attempts[0], std::make_pair(DWORD(1), DWORD(0x40)));
    EXPECT_EQ(attempts[1], std::make_pair(DWORD(1), DWORD(0x20)));
    EXPECT_EQ(attempts[2], std::make_pair(DWORD(2), DWORD(0x20)));
}

// count is how many calls in a row fail. NoDevice needs 3, one for each creation attempt; with 2
// the last fallback would succeed and set-up would go on.
struct InitFailure {
    const char* name;
    std::string call;
    int count;
    const char* text;
};

// Uses WithParamInterface because DirectGraphicsTest already derives from the test base class;
// TestWithParam would bring in a second one.
class DirectGraphicsInitFailure : public DirectGraphicsTest,
                                  public ::testing::WithParamInterface<InitFailure> {};

TEST_P(DirectGraphicsInitFailure, WarnsAndFails) {
    const InitFailure& c = GetParam();
    // Has to be set before initGraphics(), which makes the failing call.
    platform_hooks::failCall(c.call, D3DERR_NOTAVAILABLE, c.count);
    EXPECT_FALSE(initGraphics());
    // Exactly one box, even when three creation attempts fail: the fallbacks themselves are silent
    // and only the final failure is reported.
    ASSERT_EQ(win32_hooks::messageBoxes().size(), 1u);
    EXPECT_EQ(win32_hooks::messageBoxes()[0].captionUtf8, "DirectGraphics");
    EXPECT_EQ(lastBoxText(), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, DirectGraphicsInitFailure,
    ::testing::Values(
        InitFailure{"NoDirect3D", kCreateObjectCall, 1, "D3Dインターフェイスの取得が出来ません"},
        InitFailure{"NoDevice", kCreateDeviceCall, 3, "デバイスインターフェイスの取得に失敗"},
        InitFailure{"NoViewport", deviceCall("SetViewport"), 1, "ビューポート設定失敗"}),
    [](const ::testing::TestParamInfo<InitFailure>& info) { return info.param.name; });

TEST_F(DirectGraphicsTest, InitWithoutWindowOrTableWarns) {
    graphics = std::make_unique<DirectGraphics>();
    EXPECT_FALSE(graphics->init(GetModuleHandleA(nullptr), nullptr, 800, 600, false, "ZUR.TIP"));
    EXPECT_EQ(lastBoxText(), "初期化パラメータがNULL");
    // A new object, so the second init() does not start from the state the failed one left. Its
    // message begins with the name of the table that could not be opened.
    graphics = std::make_unique<DirectGraphics>();
    EXPECT_FALSE(graphics->init(GetModuleHandleA(nullptr), window, 800, 600, false, "NONE.TIP"));
    EXPECT_EQ(lastBoxText(), "NONE.TIPが開けません");
}

// An object without a successful init() must tolerate every call here: drawing returns without
// effect and the others give false. The last check shows that none of them creates a device on the
// way.
TEST_F(DirectGraphicsTest, WithoutADeviceNothingIsDrawnOrLoaded) {
    DirectGraphics idle;
    idle.drawBackground();
    idle.renderFrame();
    EXPECT_FALSE(idle.restoreDevice());
    EXPECT_FALSE(idle.toggleFullScreen());
    EXPECT_FALSE(idle.isFullScreen());
    EXPECT_FALSE(idle.loadBackground("pic.png"));
    EXPECT_FALSE(d3d_hooks::deviceExists());
}

// A pass presents what the previous pass drew and only then draws the next frame. The first one
// therefore shows the white left by set-up, and the clear colour set before it appears on screen
// one pass later. Tests that want the newest drawing read the back buffer instead.
TEST_F(DirectGraphicsTest, FirstFrameShowsWhiteThenTheClearColour) {
    ASSERT_TRUE(initGraphics());
    graphics->setClearColor(0xFF000000);
    graphics->renderFrame();
    d3d_hooks::Frame shown;
    ASSERT_TRUE(d3d_hooks::readPresentedFrame(&shown));
    EXPECT_EQ(shown.at(400, 300), 0xFFFFFFFFu);
    graphics->renderFrame();
    ASSERT_TRUE(d3d_hooks::readPresentedFrame(&shown));
    EXPECT_EQ(shown.at(400, 300), 0xFF000000u);
}

TEST_F(DirectGraphicsTest, SetNamesAreUpperCasedAndRegisteredOnce) {
    ASSERT_TRUE(initGraphics());
    EXPECT_TRUE(graphics->loadTextureSet("system.csv"));
    const SpriteFrame* first = graphics->textureManager().findFrame(20);
    ASSERT_NE(first, nullptr);
    // Sprite 20 spans 0 to 0.5 of a 64-pixel width, so 32 pixels and a half width of 16; its full
    // height of 32 also halves to 16.
    EXPECT_EQ(first->halfWidth, 16);
    EXPECT_EQ(first->halfHeight, 16);
    EXPECT_TRUE(graphics->loadTextureSet("System.csv"));
    // The same pointer after the second load shows that the frames were not rebuilt, so pointers
    // to them held elsewhere stay usable.
    EXPECT_EQ(graphics->textureManager().findFrame(20), first);
    EXPECT_EQ(graphics->textureManager().textureCount(), 1u);
    EXPECT_EQ(graphics->textureManager().frameCount(), 2u);
    EXPECT_FALSE(graphics->loadTextureSet("nothing.csv"));
}

// A true result does not promise every frame of the set: findFrame() may still give null for ids
// whose picture could not be loaded.
TEST_F(DirectGraphicsTest, SetWithAMissingFileStillLoadsTheRest) {
    ASSERT_TRUE(initGraphics());
    EXPECT_TRUE(graphics->loadTextureSet("broken.csv"));
    EXPECT_EQ(graphics->textureManager().findFrame(30), nullptr);
    EXPECT_NE(graphics->textureManager().findFrame(31), nullptr);
}

TEST_F(DirectGraphicsTest, PicturesLoadAndTheEmptyNameDropsThem) {
    ASSERT_TRUE(initGraphics());
    ASSERT_TRUE(graphics->loadPicture("pic.png"));
    EXPECT_EQ(graphics->picture().imageWidth(), 100);
    // The texture is rounded up to a power of two, 100 to 128, while imageWidth() keeps the real
    // size.
    EXPECT_EQ(graphics->picture().textureWidth(), 128);
    EXPECT_FALSE(graphics->loadPicture(""));
    EXPECT_FALSE(graphics->picture().isLoaded());
    EXPECT_FALSE(graphics->loadBackground("missing.png"));
    const auto tiles = test_images::solidPng(512, 512, 0xFF00FF00);
    EXPECT_TRUE(graphics->loadTileset(tiles.data(), static_cast<std::uint32_t>(tiles.size())));
    // A failed load does not keep the earlier tileset: the one loaded just before is gone
    // afterwards.
    EXPECT_FALSE(graphics->loadTileset(tiles.data(), 0));
    EXPECT_FALSE(graphics->tileTexture().isLoaded());
}

TEST_F(DirectGraphicsTest, AltEnterTwiceReturnsToTheFramedWindow) {
    ASSERT_TRUE(initGraphics());
    ASSERT_TRUE(graphics->toggleFullScreen());
    EXPECT_TRUE(graphics->isFullScreen());
    // Cast to unsigned because GetWindowLongA returns a signed LONG, and a style with its top bit
    // set would come back negative.
    EXPECT_EQ(static_cast<std::uint32_t>(GetWindowLongA(window, GWL_STYLE)), 0x90000000u);
    EXPECT_FALSE(d3d_hooks::lastDeviceSettings().windowed);
    EXPECT_EQ(d3d_hooks::lastDeviceSettings().refreshRate, 60u);
    ASSERT_TRUE(graphics->toggleFullScreen());
    EXPECT_FALSE(graphics->isFullScreen());
    EXPECT_EQ(static_cast<std::uint32_t>(GetWindowLongA(window, GWL_STYLE)), 0x10CA0000u);
    int width = 0;
    int height = 0;
    // Checks the client area and not the outer size: the window must grow by its frame again, or
    // the picture area would be smaller than 800 by 600.
    win32_hooks::windowClientSize(window, &width, &height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
}

// A reset that fails because the device is lost is only postponed. toggleFullScreen() gives false,
// yet isFullScreen() is already true, so the new mode is remembered. The window style is untouched
// because it changes only after a successful reset, and the switch itself does not mark the device
// as lost.
TEST_F(DirectGraphicsTest, LostResetDuringTheSwitchKeepsTheNewModeForLater) {
    ASSERT_TRUE(initGraphics());
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    platform_hooks::failCall(deviceCall("Reset"), D3DERR_DEVICELOST, 1);
    EXPECT_FALSE(graphics->toggleFullScreen());
    EXPECT_TRUE(graphics->isFullScreen());
    EXPECT_EQ(GetWindowLongA(window, GWL_STYLE), style);
    EXPECT_FALSE(graphics->isDeviceLost());
    // The next pass finds the device lost and resets it into full screen.
    d3d_hooks::loseDevice();
    graphics->renderFrame();
    EXPECT_FALSE(graphics->isDeviceLost());
    EXPECT_FALSE(d3d_hooks::lastDeviceSettings().windowed);
}

// Any failure other than a lost device is final. GetWindowLongA gives 0 for a handle that no
// longer names a window, which is how the test sees that it is gone.
TEST_F(DirectGraphicsTest, OtherResetFailureDuringTheSwitchDestroysTheWindow) {
    ASSERT_TRUE(initGraphics());
    platform_hooks::failCall(deviceCall("Reset"), E_FAIL, 1);
    EXPECT_FALSE(graphics->toggleFullScreen());
    EXPECT_EQ(GetWindowLongA(window, GWL_STYLE), 0);
}

TEST_F(DirectGraphicsTest, RestoreOfAUsableDeviceResetsNothing) {
    ASSERT_TRUE(initGraphics());
    // Reset is made to fail so that calling it would show: restoreDevice() can give true only by
    // leaving a usable device alone.
    platform_hooks::failCall(deviceCall("Reset"), E_FAIL);
    EXPECT_TRUE(graphics->restoreDevice());
    // While the device reports that it is still lost, it can't be reset yet, so false here means
    // try again later.
    platform_hooks::failCall(deviceCall("TestCooperativeLevel"), D3DERR_DEVICELOST, 1);
    EXPECT_FALSE(graphics->restoreDevice());
}

TEST_F(DirectGraphicsTest, LostDeviceIsRetriedEveryPassUntilItResets) {
    ASSERT_TRUE(initGraphics());
    graphics->setClearColor(0xFF0000FF);
    graphics->renderFrame();
    // Taken before the failures are set, so it counts only the frame that was really shown.
    const int shown = d3d_hooks::presentCount();
    platform_hooks::failCall(deviceCall("Present"), D3DERR_DEVICELOST, 1);
    // Two failures cover two passes: the one whose present fails and the next one, which finds the
    // device still lost and stops before presenting.
    platform_hooks::failCall(deviceCall("TestCooperativeLevel"), D3DERR_DEVICELOST, 2);
    graphics->renderFrame();
    EXPECT_TRUE(graphics->isDeviceLost());
    graphics->renderFrame();  // still lost: nothing presented or drawn
    EXPECT_TRUE(graphics->isDeviceLost());
    EXPECT_EQ(d3d_hooks::presentCount(), shown);
    d3d_hooks::loseDevice();  // now it can be reset, and the pass goes on drawing
    graphics->renderFrame();
    EXPECT_FALSE(graphics->isDeviceLost());
    EXPECT_EQ(d3d_hooks::presentCount(), shown + 1);
    EXPECT_EQ(backBuffer().at(10, 10), 0xFF0000FFu);
}

// Every way the device gets reset; afterwards the first quad must blend like any other.
struct ResetCase {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing. The void result is
    // required by ASSERT_TRUE, which returns from the function it stands in.
    void (*reset)(DirectGraphics& graphics);
};

class DirectGraphicsResetTest : public DirectGraphicsTest,
                                public ::testing::WithParamInterface<ResetCase> {};

// A reset discards the device's render states, so they must be set again before the next quad.
// Half-transparent red over blue should give about 0x80 red and 0x7F blue; without blending the
// pixel would be plain red.
TEST_P(DirectGraphicsResetTest, FirstQuadAfterTheResetIsBlended) {
    ASSERT_TRUE(initGraphics());
    graphics->setClearColor(0xFF0000FF);
    GetParam().reset(*graphics);
    ASSERT_FALSE(graphics->isDeviceLost());
    graphics->fillRect(5, 0, 0, 100, 100, 0x80FF0000);
    graphics->renderFrame();
    EXPECT_EQ(backBuffer().at(50, 50), blend(0xFFFF0000, 0xFF0000FF, 0x80, 0xFF - 0x80));
}

// Covers both directions of the mode switch, a direct restore, and a restore that starts inside a
// pass. In the last case that pass draws nothing, so the quad of the test is the first thing drawn
// after the reset.
INSTANTIATE_TEST_SUITE_P(
    Resets, DirectGraphicsResetTest,
    ::testing::Values(
        ResetCase{"IntoFullScreen", [](DirectGraphics& g) { ASSERT_TRUE(g.toggleFullScreen()); }},
        ResetCase{"BackToTheWindow",
                  [](DirectGraphics& g) {
                      ASSERT_TRUE(g.toggleFullScreen());
                      ASSERT_TRUE(g.toggleFullScreen());
                  }},
        ResetCase{"RestoreAfterLoss",
                  [](DirectGraphics& g) {
                      d3d_hooks::loseDevice();
                      ASSERT_TRUE(g.restoreDevice());
                  }},
        ResetCase{"RestoreInTheRenderPass",
                  [](DirectGraphics& g) {
                      g.renderFrame();
                      d3d_hooks::loseDevice();
                      g.renderFrame();  // the failed present restores and draws nothing
                  }}),
    [](const ::testing::TestParamInfo<ResetCase>& info) { return info.param.name; });

}  // namespace
