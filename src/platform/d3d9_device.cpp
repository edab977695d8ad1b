// Direct3D 9 of our layer: the object, the device and textures as wrappers over the shared
// software device, with the scripted failures of the tests at the start of each call.
#include <new>

#include "platform/d3d9.h"
#include "platform/d3d9_objects.h"
#include "platform/d3d_device_log.h"
#include "platform/d3d_soft_device.h"
#include "platform/test_hooks.h"
#include "platform/unsupported.h"

namespace soft3d {
namespace {

// Implements the Direct3D 9 interfaces as thin reference-counted wrappers. Direct3DCreate9 makes
// the object, its CreateDevice makes a device, and the device passes drawing and state calls to
// the SoftDevice it holds. Creation and Reset both go through toSettings, which turns present
// parameters into BackBufferSettings. Many calls first ask the test hooks, by the call's name, for
// a failure to return, ahead of their own argument checks.
bool scriptedFailure(const char* call, HRESULT* result) {
    std::int64_t scripted = 0;
    if (!platform_hooks::shouldFail(call, &scripted))
        return false;
    *result = static_cast<HRESULT>(scripted);
    return true;
}

// Returns from the enclosing function, so it fits only functions returning HRESULT. The do/while
// makes it a single statement that takes a semicolon.
#define SCRIPTED_FAILURE(call)                      \
    do {                                            \
        HRESULT scriptedResult = D3D_OK;            \
        if (scriptedFailure(call, &scriptedResult)) \
            return scriptedResult;                  \
    } while (false)

// Joins the public interface to the shared TextureObject, which holds the image and does the
// counting; the overrides only forward to it.
class Texture9 final : public IDirect3DTexture9, public TextureObject {
  public:
    explicit Texture9(Image image) : TextureObject(std::move(image)) {}
    ULONG AddRef() override { return addRef(); }
    ULONG Release() override { return release(); }
};

// Returns false only for a null p, leaving out untouched.
bool toSettings(const D3DPRESENT_PARAMETERS* p, HWND focusWindow, BackBufferSettings* out) {
    if (!p)
        return false;
    if (p->MultiSampleType != D3DMULTISAMPLE_NONE || p->EnableAutoDepthStencil) {
        PLATFORM_UNSUPPORTED("multisampling or depth buffers");
    }
    // A count of 0 passes as well as 1.
    if (p->SwapEffect != D3DSWAPEFFECT_DISCARD || p->BackBufferCount > 1) {
        PLATFORM_UNSUPPORTED("swap chains other than one discarded back buffer");
    }
    out->width = p->BackBufferWidth;
    out->height = p->BackBufferHeight;
    out->format = p->BackBufferFormat;
    // Without a window of its own the back buffer uses focusWindow; Reset passes the device's
    // current window for that.
    out->window = p->hDeviceWindow ? p->hDeviceWindow : focusWindow;
    out->windowed = p->Windowed != FALSE;
    out->refreshRate = p->FullScreen_RefreshRateInHz;
    return true;
}

class Device9 final : public IDirect3DDevice9 {
  public:
    ULONG AddRef() override { return ++references_; }
    ULONG Release() override {
        // The new count is kept in a local because references_ no longer exists after delete this.
        const ULONG left = --references_;
        if (left == 0)
            delete this;
        return left;
    }
    HRESULT create(const BackBufferSettings& settings) { return device_.create(settings); }

    HRESULT TestCooperativeLevel() override {
        SCRIPTED_FAILURE("IDirect3DDevice9::TestCooperativeLevel");
        return device_.testCooperativeLevel();
    }
    HRESULT Reset(D3DPRESENT_PARAMETERS* parameters) override {
        SCRIPTED_FAILURE("IDirect3DDevice9::Reset");
        BackBufferSettings settings;
        if (!toSettings(parameters, device_.settings().window, &settings)) {
            return D3DERR_INVALIDCALL;
        }
        const HRESULT result = device_.reset(settings);
        // Settings are recorded only once the reset has succeeded, so a refused Reset leaves no
        // record of them.
        if (SUCCEEDED(result))
            recordDeviceSettings(settings);
        return result;
    }
    HRESULT Present(const RECT* source, const RECT* dest, HWND override,
                    const RGNDATA* dirty) override {
        SCRIPTED_FAILURE("IDirect3DDevice9::Present");
        if (source || dest || override || dirty)
            PLATFORM_UNSUPPORTED("Present of a part");
        return device_.present();
    }
    HRESULT BeginScene() override {
        SCRIPTED_FAILURE("IDirect3DDevice9::BeginScene");
        return device_.beginScene();
    }
    HRESULT EndScene() override { return device_.endScene(); }
    // The depth and stencil values are ignored; the flags still go to the device.
    HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float,
                  DWORD) override {
        return device_.clear(count, rects, flags, color);
    }
    HRESULT SetViewport(const D3DVIEWPORT9* viewport) override {
        SCRIPTED_FAILURE("IDirect3DDevice9::SetViewport");
        if (!viewport)
            return D3DERR_INVALIDCALL;
        return device_.setViewport(viewport->X, viewport->Y, viewport->Width, viewport->Height,
                                   viewport->MinZ, viewport->MaxZ);
    }
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override {
        return device_.setRenderState(state, value);
    }
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) override {
        return device_.setTextureStageState(stage, type, value);
    }
    HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) override {
        // Both downcasts are unchecked: a non-null texture must have come from makeTexture9. Null
        // is passed on as null.
        auto* object =
            texture ? static_cast<Texture9*>(static_cast<IDirect3DTexture9*>(texture)) : nullptr;
        return device_.setTexture(stage, object);
    }
    HRESULT SetFVF(DWORD fvf) override { return device_.setVertexFormat(fvf); }
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT count, const void* vertices,
                            UINT stride) override {
        return device_.drawPrimitiveUP(type, count, vertices, stride);
    }

  private:
    // The first reference belongs to the creator, so one Release without further AddRef calls
    // deletes the device.
    ULONG references_ = 1;
    SoftDevice device_;
};

class Direct3D9 final : public IDirect3D9 {
  public:
    ULONG AddRef() override { return ++references_; }
    ULONG Release() override {
        const ULONG left = --references_;
        if (left == 0)
            delete this;
        return left;
    }
    HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) override {
        SCRIPTED_FAILURE("IDirect3D9::GetAdapterDisplayMode");
        if (adapter != D3DADAPTER_DEFAULT || !mode)
            return D3DERR_INVALIDCALL;
        desktopDisplayMode(&mode->Width, &mode->Height, &mode->RefreshRate);
        mode->Format = D3DFMT_X8R8G8B8;
        return D3D_OK;
    }
    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD flags,
                         D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice9** out) override {
        // Recorded ahead of the scripted failure and the checks, so refused attempts are recorded
        // too.
        recordCreateDeviceAttempt(type, flags);
        if (out)
            *out = nullptr;
        SCRIPTED_FAILURE("IDirect3D9::CreateDevice");
        // Keeps just the two vertex processing bits. Exactly one must be set: with neither or
        // both, the value equals neither constant and the call is refused.
        const DWORD processing =
            flags & (D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_HARDWARE_VERTEXPROCESSING);
        if (adapter != D3DADAPTER_DEFAULT || !out || !focusWindow ||
            (type != D3DDEVTYPE_HAL && type != D3DDEVTYPE_REF) ||
            (processing != D3DCREATE_SOFTWARE_VERTEXPROCESSING &&
             processing != D3DCREATE_HARDWARE_VERTEXPROCESSING)) {
            return D3DERR_INVALIDCALL;
        }
        BackBufferSettings settings;
        if (!toSettings(parameters, focusWindow, &settings))
            return D3DERR_INVALIDCALL;
        // Construction and create are separate steps because a constructor cannot return an
        // HRESULT.
        auto* device = new (std::nothrow) Device9;
        if (!device)
            return E_OUTOFMEMORY;
        const HRESULT result = device->create(settings);
        if (FAILED(result)) {
            // Drops the only reference, which deletes the device; the caller's pointer is still
            // null from the start of the call.
            device->Release();
            return result;
        }
        recordDeviceSettings(settings);
        *out = device;
        return D3D_OK;
    }

  private:
    ULONG references_ = 1;
};

}  // namespace

IDirect3DTexture9* makeTexture9(Image image) {
    // Gives null when the object cannot be allocated, which the texture loader turns into
    // E_OUTOFMEMORY.
    return new (std::nothrow) Texture9(std::move(image));
}

const Image& imageOf(IDirect3DTexture9* texture) {
    // The cast is unchecked, so texture must be non-null and made by makeTexture9.
    return static_cast<Texture9*>(texture)->image();
}

}  // namespace soft3d

IDirect3D9* Direct3DCreate9(UINT sdkVersion) {
    // No place for an error code is passed, since the caller can only be told of failure by a null
    // pointer.
    if (platform_hooks::shouldFail("Direct3DCreate9", nullptr))
        return nullptr;
    if (sdkVersion != D3D_SDK_VERSION)
        return nullptr;
    return new (std::nothrow) soft3d::Direct3D9;
}
