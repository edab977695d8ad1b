// The shared device: argument checks, device loss, the scene bracket and the draw calls.
#include "platform/d3d/d3d_soft_device.h"

#include <vector>

#include "platform/common/texel_store.h"
#include "platform/common/unsupported.h"
#include "platform/d3d/d3d_device_log.h"

namespace soft3d {
namespace {

// Holds the state of one device and drives a rasteriser and a video output from it. After create,
// drawing needs the vertex format set and beginScene called, and present is refused until endScene
// closes the bracket. Draw calls may be recorded and drawn later, so their textures are kept
// referenced until finishDrawing has flushed them. The lost_ flag turns clears and valid draws
// into successful no-ops and makes present fail until a reset succeeds.
constexpr UINT kMaxBackBufferSide = 4096;
// 0x004 | 0x040 | 0x100 = 0x144: a four-float position, a colour and one texture coordinate pair,
// 16 + 4 + 8 = 28 bytes per vertex.
constexpr DWORD kSpriteVertexFormat = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

}  // namespace

ULONG TextureObject::release() {
    // The new count is taken once, from the atomic decrement. Reading references_ again could
    // touch an object that another holder has just deleted.
    const ULONG left = --references_;
    if (left == 0)
        delete this;
    return left;
}

SoftDevice::SoftDevice() {
    noteDeviceMade(this);
}

SoftDevice::~SoftDevice() {
    // Must precede the release below, because recorded calls may still use the bound texture's
    // image.
    finishDrawing();
    if (texture_)
        texture_->release();
    // Runs in the destructor body, while the members still exist for a hook to read.
    noteDeviceGone(this);
}

HRESULT SoftDevice::check(const BackBufferSettings& settings) {
    if (settings.width == 0 || settings.height == 0 || settings.width > kMaxBackBufferSide ||
        settings.height > kMaxBackBufferSide) {
        return D3DERR_INVALIDCALL;
    }
    // D3DFMT_UNKNOWN is accepted for a windowed device only; full screen must name X8R8G8B8.
    const bool formatOk = settings.format == D3DFMT_X8R8G8B8 ||
                          (settings.windowed && settings.format == D3DFMT_UNKNOWN);
    if (!formatOk || !settings.window)
        return D3DERR_INVALIDCALL;
    return D3D_OK;
}

// The flush has to come first: releasing may delete a texture whose image a recorded call still
// reads. The list is emptied so that no reference is dropped twice.
void SoftDevice::finishDrawing() {
    raster_.flush();
    for (TextureObject* texture : recordedTextures_)
        texture->release();
    recordedTextures_.clear();
}

// Needs settings_ already stored, since the viewport is taken from it: 800 by 600 gives the
// rectangle 0, 0, 800, 600. Clearing the vertex format makes draws fail until it is set again.
void SoftDevice::setDefaultStates() {
    state_ = PixelState{};
    viewport_ =
        ClipRect{0, 0, static_cast<int>(settings_.width), static_cast<int>(settings_.height)};
    if (texture_)
        texture_->release();
    texture_ = nullptr;
    vertexFormat_ = 0;
    inScene_ = false;
}

HRESULT SoftDevice::create(const BackBufferSettings& settings) {
    const HRESULT checked = check(settings);
    if (FAILED(checked))
        return checked;
    settings_ = settings;
    if (!output_.open(settings.window, static_cast<int>(settings.width),
                      static_cast<int>(settings.height))) {
        return D3DERR_NOTAVAILABLE;
    }
    raster_.resize(static_cast<int>(settings.width), static_cast<int>(settings.height));
    setDefaultStates();
    return D3D_OK;
}

// A lost device reports at once that it can be reset; D3DERR_DEVICELOST comes from present
// instead.
HRESULT SoftDevice::testCooperativeLevel() const {
    return lost_ ? D3DERR_DEVICENOTRESET : D3D_OK;
}

HRESULT SoftDevice::reset(const BackBufferSettings& settings) {
    // Checked before anything changes, so rejected settings leave the device, its recorded draws
    // and its bound texture as they were.
    const HRESULT checked = check(settings);
    if (FAILED(checked))
        return checked;
    // Recorded draws belong to the old back buffer and must be drawn before it is resized.
    finishDrawing();
    if (settings.width != settings_.width || settings.height != settings_.height) {
        if (!output_.resize(static_cast<int>(settings.width), static_cast<int>(settings.height))) {
            return D3DERR_NOTAVAILABLE;
        }
        raster_.resize(static_cast<int>(settings.width), static_cast<int>(settings.height));
    }
    if (settings.window != settings_.window &&
        !output_.open(settings.window, static_cast<int>(settings.width),
                      static_cast<int>(settings.height))) {
        return D3DERR_NOTAVAILABLE;
    }
    // Reached once the output has accepted the change. An earlier return leaves lost_ set, so a
    // lost device stays lost after a failed reset.
    settings_ = settings;
    lost_ = false;
    setDefaultStates();
    return D3D_OK;
}

HRESULT SoftDevice::present() {
    if (lost_)
        return D3DERR_DEVICELOST;
    if (inScene_)
        return D3DERR_INVALIDCALL;
    // The frame must be complete before its pixels are swapped out.
    finishDrawing();
    // The finished frame ends up in presented_, which feeds the output and which presentedFrame
    // exposes.
    raster_.swapPixels(presented_);
    ++presentCount_;
    output_.present(presented_.data(), raster_.width(), raster_.height());
    // Texture memory is faulted in once the first frame is out: sooner, it would compete with
    // the start-up for the kernel's pages.
    if (presentCount_ == 1)
        texelStore().warm();
    return D3D_OK;
}

HRESULT SoftDevice::beginScene() {
    // Scenes do not nest. Loss is not checked, so the bracket works on a lost device too.
    if (inScene_)
        return D3DERR_INVALIDCALL;
    inScene_ = true;
    return D3D_OK;
}

HRESULT SoftDevice::endScene() {
    if (!inScene_)
        return D3DERR_INVALIDCALL;
    inScene_ = false;
    // Draws the scene's recorded calls and drops their texture references now rather than at
    // present.
    finishDrawing();
    return D3D_OK;
}

HRESULT SoftDevice::clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color) {
    if (count != 0 || rects != nullptr)
        PLATFORM_UNSUPPORTED("Clear of rectangles");
    if (flags != D3DCLEAR_TARGET)
        PLATFORM_UNSUPPORTED("Clear of depth or stencil");
    // Limited to the viewport, so a smaller viewport leaves the rest of the back buffer alone.
    if (!lost_)
        raster_.clear(viewport_, color);
    return D3D_OK;
}

HRESULT SoftDevice::setViewport(DWORD x, DWORD y, DWORD width, DWORD height, float minZ,
                                float maxZ) {
    // Widened to 64 bits so the sum cannot wrap: x = 0xFFFFFFFF with width 2 would become 1 in 32
    // bits and pass. The depth range is checked but not stored.
    if (std::uint64_t(x) + width > settings_.width ||
        std::uint64_t(y) + height > settings_.height || minZ < 0 || maxZ > 1 || minZ > maxZ) {
        return D3DERR_INVALIDCALL;
    }
    // Stored as edges rather than sizes: x 100 with width 200 gives 100 and 300. The casts fit, as
    // the sums are within the back buffer.
    viewport_ = ClipRect{static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + width),
                         static_cast<int>(y + height)};
    return D3D_OK;
}

HRESULT SoftDevice::setRenderState(D3DRENDERSTATETYPE state, DWORD value) {
    if (!isSupportedRenderState(state, value))
        PLATFORM_UNSUPPORTED("SetRenderState value");
    // States without a case here change nothing and still return D3D_OK.
    switch (state) {
        case D3DRS_ALPHABLENDENABLE:
            state_.blendEnabled = value != 0;
            break;
        case D3DRS_ALPHATESTENABLE:
            state_.alphaTestEnabled = value != 0;
            break;
        case D3DRS_SRCBLEND:
            state_.sourceBlend = value;
            break;
        case D3DRS_DESTBLEND:
            state_.destBlend = value;
            break;
    }
    return D3D_OK;
}

HRESULT SoftDevice::setTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) {
    if (stage != 0)
        PLATFORM_UNSUPPORTED("SetTextureStageState beyond stage 0");
    if (!isSupportedStageState(type, value))
        PLATFORM_UNSUPPORTED("SetTextureStageState value");
    // Each value lands in the pixel state that later draws pass to the rasteriser; types without a
    // case leave it unchanged.
    switch (type) {
        case D3DTSS_COLOROP:
            state_.colorOp = value;
            break;
        case D3DTSS_COLORARG1:
            state_.colorArg1 = value;
            break;
        case D3DTSS_COLORARG2:
            state_.colorArg2 = value;
            break;
        case D3DTSS_ALPHAOP:
            state_.alphaOp = value;
            break;
        case D3DTSS_ALPHAARG1:
            state_.alphaArg1 = value;
            break;
        case D3DTSS_ALPHAARG2:
            state_.alphaArg2 = value;
            break;
    }
    return D3D_OK;
}

HRESULT SoftDevice::setTexture(DWORD stage, TextureObject* texture) {
    if (stage != 0)
        PLATFORM_UNSUPPORTED("SetTexture beyond stage 0");
    // The new reference is taken before the old one is dropped. Rebinding a texture held only by
    // the device then goes 1, 2, 1; the other order would reach 0 and delete it.
    if (texture)
        texture->addRef();
    if (texture_)
        texture_->release();
    texture_ = texture;
    return D3D_OK;
}

HRESULT SoftDevice::setVertexFormat(DWORD fvf) {
    if (fvf != kSpriteVertexFormat)
        PLATFORM_UNSUPPORTED("vertex format other than 0x144");
    vertexFormat_ = fvf;
    return D3D_OK;
}

HRESULT SoftDevice::drawPrimitiveUP(D3DPRIMITIVETYPE type, UINT count, const void* vertices,
                                    UINT stride) {
    if (type != D3DPT_TRIANGLEFAN)
        PLATFORM_UNSUPPORTED("primitive other than a triangle fan");
    // The count is in triangles, and a fan of n reads n + 2 vertices: a quad is 2 triangles and 4
    // vertices, so 112 bytes must be readable.
    if (!inScene_ || !vertices || stride != sizeof(Vertex) || count == 0 ||
        vertexFormat_ != kSpriteVertexFormat) {
        return D3DERR_INVALIDCALL;
    }
    if (count > 64)
        PLATFORM_UNSUPPORTED("triangle fans of more than 64 triangles");
    // Tested after the arguments, so a bad call fails on a lost device as well.
    if (lost_)
        return D3D_OK;
    raster_.drawTriangleFan(static_cast<const Vertex*>(vertices), static_cast<int>(count),
                            texture_ ? &texture_->image() : nullptr, state_, viewport_);
    // Compares with the last entry only, which is cheap and enough to skip runs. Draws with A, A,
    // B, A record A, B, A, and finishDrawing releases each entry once, matching the references
    // taken here.
    if (texture_ && (recordedTextures_.empty() || recordedTextures_.back() != texture_)) {
        texture_->addRef();
        recordedTextures_.push_back(texture_);
    }
    return D3D_OK;
}

}  // namespace soft3d

// Empty in the game: nothing is recorded.
soft3d::DeviceLogHooks soft3d::deviceLogHooks;

// Called from the SoftDevice constructor, before create, so a hook sees a device with default
// settings.
void soft3d::noteDeviceMade(SoftDevice* device) {
    if (deviceLogHooks.noteDeviceMade != nullptr)
        deviceLogHooks.noteDeviceMade(device);
}

void soft3d::noteDeviceGone(SoftDevice* device) {
    if (deviceLogHooks.noteDeviceGone != nullptr)
        deviceLogHooks.noteDeviceGone(device);
}

void soft3d::recordCreateDeviceAttempt(DWORD deviceType, DWORD flags) {
    if (deviceLogHooks.recordCreateDeviceAttempt != nullptr)
        deviceLogHooks.recordCreateDeviceAttempt(deviceType, flags);
}

// CreateDevice and Reset pass a local record, so a hook must copy what it wants to keep.
void soft3d::recordDeviceSettings(const BackBufferSettings& settings) {
    if (deviceLogHooks.recordDeviceSettings != nullptr)
        deviceLogHooks.recordDeviceSettings(settings);
}
