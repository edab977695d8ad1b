// The program's graphics device: the Direct3D object and device, window and full-screen modes,
// device loss and restore, the fourteen draw layers and the one render pass a frame, and the
// textures, sprite frames, pictures, background and tile set they draw.
#pragma once

#include <cstdint>
#include <vector>

#include "data/texture_info_table.h"
#include "graphics/device_form.h"
#include "graphics/draw_item.h"
#include "graphics/texture.h"
#include "graphics/texture_manager.h"
#include "maths/fixed_vec.h"
#include "platform/common/win_types.h"

// The present-parameter fields both Direct3D forms take; each form copies them into its own
// record when it creates or resets the device.
struct PresentParameters {
    std::uint32_t BackBufferWidth = 0;
    std::uint32_t BackBufferHeight = 0;
    std::uint32_t BackBufferFormat = 0;
    std::uint32_t BackBufferCount = 0;
    std::uint32_t MultiSampleType = 0;
    std::uint32_t MultiSampleQuality = 0;
    std::uint32_t SwapEffect = 0;
    HWND hDeviceWindow = nullptr;
    bool Windowed = false;
    bool EnableAutoDepthStencil = false;
    std::uint32_t AutoDepthStencilFormat = 0;
    std::uint32_t Flags = 0;
    std::uint32_t FullScreen_RefreshRateInHz = 0;
    std::uint32_t PresentationInterval = 0;
};

class DirectGraphics {
  public:
    static constexpr int kScreenWidth = 800;
    static constexpr int kScreenHeight = 600;
    static constexpr int kTileSize = 32;
    static constexpr std::uint32_t kWindowedStyle = 0x10CA0000;    // visible, caption, sysmenu, min
    static constexpr std::uint32_t kFullScreenStyle = 0x90000000;  // popup, visible
    static constexpr std::uint32_t kFramedStyle = 0x00CF0000;      // overlapped window

    DirectGraphics();
    ~DirectGraphics();
    DirectGraphics(const DirectGraphics&) = delete;
    DirectGraphics& operator=(const DirectGraphics&) = delete;

    // Device set-up with its fallbacks; failures warn titled "DirectGraphics".
    bool init(HINSTANCE instance, HWND window, int width, int height, bool fullScreen,
              const char* textureInfoPath);
    bool isFullScreen() const { return fullScreen; }
    bool ensureDevice();
    bool restoreDevice();
    bool toggleFullScreen();
    void onDeviceLost();
    void restoreResources();

    bool loadPicture(const char* name);
    void releasePicture();
    bool loadBackground(const char* name);
    // A size of 0 fails like an undecodable image.
    bool loadTileset(const std::uint8_t* bytes, std::uint32_t size);
    bool loadTextureSet(const char* setName);
    void setViewRect(int left, int top, int right, int bottom);
    void setClearColor(std::uint32_t argb) { clearColor = argb; }
    void releaseAll();

    // Queueing; coordinates in pixels, colours ARGB, angles in 1024 steps a turn.
    void fillRect(int layer, int left, int top, int right, int bottom, std::uint32_t argb);
    void drawSprite(int layer, int spriteId, int x, int y, bool facingRight, int blend,
                    std::uint32_t argb, int angle, float scaleX, float scaleY);
    void drawSpriteAt(int layer, int spriteId, const FixedVec* position, bool facingRight,
                      int blend, std::uint32_t argb, int angle, float scaleX, float scaleY);
    void addScreenSprite(int layer, int spriteId, int x, int y, int blend, std::uint32_t argb,
                         const SpriteFrame* frame, float scaleX, float scaleY);
    void addWorldSprite(int layer, int spriteId, int x, int y, bool facingRight, int blend,
                        std::uint32_t argb, int angle, float scaleX, float scaleY,
                        const SpriteFrame* frame);
    void drawPicture();
    void drawBackground();
    void drawTile(std::uint8_t tile, int x, int y, std::uint32_t argb, int blend);
    void clearAllLayers();
    void clearLayer(int layer);
    void clearFillLists();

    // Presents the previous frame, then draws every layer back to front.
    void renderFrame();
    void drawQuad(const DrawItem& item);

    // Read access for the scenes' checks and the tests.
    const std::vector<DrawItem>& spriteList(int layer) const { return spriteLists[layer]; }
    const std::vector<DrawItem>& fillList(int layer) const { return fillLists[layer]; }
    const TextureManager& textureManager() const { return textures; }
    const TextureInfoTable& textureTable() const { return textureInfo; }
    const Texture& picture() const { return eventPicture; }
    const Texture& backgroundTexture() const { return background; }
    const Texture& tileTexture() const { return tileset; }
    const RECT& getViewRect() const { return viewRect; }
    std::uint32_t getClearColor() const { return clearColor; }
    int getFramedWidth() const { return framedWidth; }
    int getFramedHeight() const { return framedHeight; }
    bool isDeviceLost() const { return deviceLost; }
    bool hasDevice() const { return device != nullptr; }

  private:
    // The device calls of zur_graphics_d3d9 and zur_graphics_d3d8, written once over the form.
    template <class Form>
    friend class DeviceCalls;

    static bool isLayer(int layer) { return layer >= 0 && layer < DrawLayer::Count; }
    void appendSprite(int layer, DeviceTexture* texture, int blend, const SpriteVertex (&v)[4]);

    Direct3DObject* direct3D = nullptr;
    Direct3DDevice* device = nullptr;
    PresentParameters presentParameters[2];
    HWND window = nullptr;
    HINSTANCE instance = nullptr;
    std::vector<DrawItem> spriteLists[DrawLayer::Count];
    std::vector<DrawItem> fillLists[DrawLayer::Count];
    TextureManager textures;
    TextureInfoTable textureInfo;
    Texture eventPicture;
    Texture background;
    Texture tileset;
    std::int32_t framedWidth = 0;
    std::int32_t framedHeight = 0;
    std::uint32_t clearColor = 0x00FFFFFF;
    RECT viewRect = {0, 0, kScreenWidth, kScreenHeight};
    bool fullScreen = false;
    bool deviceLost = false;
};
