// The device behind both Direct3D forms: back buffer, states, scene bracket, device loss and
// the video output. The Direct3D 9 and 8 interfaces are thin wrappers over it.
// Platform-internal.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/d3d/d3d_video_output.h"
#include "platform/rasterizer/d3d_rasterizer.h"

namespace soft3d {

// A device texture: one A8R8G8B8 image, reference counted like a COM object.
class TextureObject {
  public:
    explicit TextureObject(Image image) : image_(std::move(image)) { markOpaque(image_); }
    virtual ~TextureObject() = default;
    ULONG addRef() { return ++references_; }
    ULONG release();
    const Image& image() const { return image_; }

  private:
    std::atomic<ULONG> references_{1};
    Image image_;
};

// The present-parameter fields both forms share.
struct BackBufferSettings {
    UINT width = 0;
    UINT height = 0;
    D3DFORMAT format = D3DFMT_UNKNOWN;
    HWND window = nullptr;
    bool windowed = true;
    UINT refreshRate = 0;
};

class SoftDevice {
  public:
    SoftDevice();
    ~SoftDevice();
    SoftDevice(const SoftDevice&) = delete;
    SoftDevice& operator=(const SoftDevice&) = delete;

    // Checks the settings and opens the video output; D3DERR_INVALIDCALL or
    // D3DERR_NOTAVAILABLE on failure.
    HRESULT create(const BackBufferSettings& settings);
    HRESULT testCooperativeLevel() const;
    HRESULT reset(const BackBufferSettings& settings);
    HRESULT present();
    HRESULT beginScene();
    HRESULT endScene();
    HRESULT clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color);
    HRESULT setViewport(DWORD x, DWORD y, DWORD width, DWORD height, float minZ, float maxZ);
    HRESULT setRenderState(D3DRENDERSTATETYPE state, DWORD value);
    HRESULT setTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value);
    // Takes a reference on the texture and drops the one on the texture bound before.
    HRESULT setTexture(DWORD stage, TextureObject* texture);
    HRESULT setVertexFormat(DWORD fvf);
    HRESULT drawPrimitiveUP(D3DPRIMITIVETYPE type, UINT count, const void* vertices, UINT stride);

    // Test hooks.
    void loseDevice() { lost_ = true; }
    const Rasterizer& backBuffer() const { return raster_; }
    const std::vector<std::uint32_t>& presentedFrame() const { return presented_; }
    int presentCount() const { return presentCount_; }
    const BackBufferSettings& settings() const { return settings_; }

  private:
    static HRESULT check(const BackBufferSettings& settings);
    void setDefaultStates();
    // Draws the recorded calls and lets go of the textures they kept alive.
    void finishDrawing();

    BackBufferSettings settings_;
    Rasterizer raster_;
    PixelState state_;
    ClipRect viewport_;
    TextureObject* texture_ = nullptr;
    std::vector<TextureObject*> recordedTextures_;  // referenced until the recorded calls are drawn
    DWORD vertexFormat_ = 0;
    bool inScene_ = false;
    bool lost_ = false;
    VideoOutput output_;
    std::vector<std::uint32_t> presented_;
    int presentCount_ = 0;
};

}  // namespace soft3d
