// The object, device and texture wrappers over the shared software device, written once for
// both Direct3D forms; d3d_device.cpp, compiled for each form, names its interface types and
// call names in an Api record and adds its vertex-format call. Platform-internal.
#pragma once

#include <new>
#include <utility>

#include "platform/common/com_object.h"
#include "platform/common/hook_point.h"
#include "platform/common/unsupported.h"
#include "platform/d3d/d3d_device_log.h"
#include "platform/d3d/d3d_soft_device.h"

namespace soft3d {

// Adapts the COM-style interfaces to the software device. createDirect3D makes the object, its
// CreateDevice translates the present parameters and builds the form's device, and that device
// forwards its calls to the SoftDevice it contains. Null pointers and interface casts are handled
// here, while most range and state checks are left to SoftDevice. SCRIPTED_FAILURE hides a return:
// when failNow picks the named call, the enclosing method ends with the scripted result, so its
// place in a method decides what has already happened by then.
#define SCRIPTED_FAILURE(call)                          \
    do {                                                \
        HRESULT scriptedResult = D3D_OK;                \
        if (com_object::failNow(call, &scriptedResult)) \
            return scriptedResult;                      \
    } while (false)

// Joins the form's texture interface to TextureObject, whose single count serves both AddRef and
// Release. The interface declares these methods pure, so they are forwarded by hand.
template <class Api>
class TextureOf final : public Api::Texture, public TextureObject {
  public:
    explicit TextureOf(Image image) : TextureObject(std::move(image)) {}
    ULONG AddRef() override { return addRef(); }
    ULONG Release() override { return release(); }
};

// Copies the fields both forms share into one record. A null record gives false, which both
// callers turn into D3DERR_INVALIDCALL; size, format and the final window are checked later by
// SoftDevice::check.
template <class PresentParameters>
bool toSettings(const PresentParameters* p, HWND focusWindow, BackBufferSettings* out) {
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
    // A null device window falls back to the caller's choice: the focus window on creation, the
    // current window on Reset.
    out->window = p->hDeviceWindow ? p->hDeviceWindow : focusWindow;
    out->windowed = p->Windowed != FALSE;
    out->refreshRate = p->FullScreen_RefreshRateInHz;
    return true;
}

// Every device call but the vertex-format one, whose name differs between the forms.
template <class Api>
class DeviceOf : public com_object::RefCounted<typename Api::Device> {
  public:
    using Parameters = typename Api::PresentParameters;

    // CreateDevice calls this before handing the device out, since a SoftDevice has no size or
    // output until then.
    HRESULT create(const BackBufferSettings& settings) { return device_.create(settings); }

    HRESULT TestCooperativeLevel() override {
        SCRIPTED_FAILURE(Api::kTestCooperativeLevel);
        return device_.testCooperativeLevel();
    }
    HRESULT Reset(Parameters* parameters) override {
        SCRIPTED_FAILURE(Api::kReset);
        BackBufferSettings settings;
        // Offering the current window as the fallback lets a Reset with a null hDeviceWindow keep
        // the window it has.
        if (!toSettings(parameters, device_.settings().window, &settings)) {
            return D3DERR_INVALIDCALL;
        }
        const HRESULT result = device_.reset(settings);
        // Recorded on success alone, so a refused Reset leaves the earlier record standing.
        if (SUCCEEDED(result))
            recordDeviceSettings(settings);
        return result;
    }
    HRESULT Present(const RECT* source, const RECT* dest, HWND override,
                    const RGNDATA* dirty) override {
        SCRIPTED_FAILURE(Api::kPresent);
        if (source || dest || override || dirty)
            PLATFORM_UNSUPPORTED("Present of a part");
        return device_.present();
    }
    HRESULT BeginScene() override {
        SCRIPTED_FAILURE(Api::kBeginScene);
        return device_.beginScene();
    }
    HRESULT EndScene() override { return device_.endScene(); }
    // The depth and stencil values are dropped, as the software device clears colour only.
    HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float,
                  DWORD) override {
        return device_.clear(count, rects, flags, color);
    }
    HRESULT SetViewport(const D3DViewport* viewport) override {
        SCRIPTED_FAILURE(Api::kSetViewport);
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
    HRESULT SetTexture(DWORD stage, typename Api::BaseTexture* texture) override {
        // The cast goes down in two steps, from base interface to texture interface to wrapper,
        // and is unchecked: the pointer must be a TextureOf<Api>. The call below then converts it
        // to the TextureObject base, which may sit at another address within the object.
        auto* object =
            texture ? static_cast<TextureOf<Api>*>(static_cast<typename Api::Texture*>(texture))
                    : nullptr;
        return device_.setTexture(stage, object);
    }
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT count, const void* vertices,
                            UINT stride) override {
        return device_.drawPrimitiveUP(type, count, vertices, stride);
    }

  protected:
    HRESULT setVertexFormat(DWORD format) { return device_.setVertexFormat(format); }

  private:
    // Held by value, so it is destroyed with the wrapper, which also drops the bound texture's
    // reference.
    SoftDevice device_;
};

// The Direct3D object; DeviceImpl is the form's complete device.
template <class Api, class DeviceImpl>
class Direct3DOf final : public com_object::RefCounted<typename Api::Direct3D> {
  public:
    HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) override {
        SCRIPTED_FAILURE(Api::kGetAdapterDisplayMode);
        if (adapter != D3DADAPTER_DEFAULT || !mode)
            return D3DERR_INVALIDCALL;
        desktopDisplayMode(&mode->Width, &mode->Height, &mode->RefreshRate);
        mode->Format = D3DFMT_X8R8G8B8;
        return D3D_OK;
    }
    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD flags,
                         typename Api::PresentParameters* parameters,
                         typename Api::Device** out) override {
        // Noted before any check, so refused attempts are seen too.
        recordCreateDeviceAttempt(type, flags);
        // Cleared ahead of the scripted failure and the checks, so the failure returns below leave
        // the caller with null.
        if (out)
            *out = nullptr;
        SCRIPTED_FAILURE(Api::kCreateDevice);
        // Masks out the other creation flags, then the test below requires exactly one of the two
        // bits. Both together, 0x20 | 0x40 = 0x60, match neither constant and are refused, as is
        // 0.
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
        auto* device = new (std::nothrow) DeviceImpl;
        if (!device)
            return E_OUTOFMEMORY;
        const HRESULT result = device->create(settings);
        if (FAILED(result)) {
            // Given up through its reference count; *out is still null here.
            device->Release();
            return result;
        }
        recordDeviceSettings(settings);
        *out = device;
        return D3D_OK;
    }
};

// Direct3DCreate9 and Direct3DCreate8 past their version check.
template <class Api, class DeviceImpl>
typename Api::Direct3D* createDirect3D(const char* call, UINT sdkVersion, UINT expectedVersion) {
    // Asked before the version check. The call returns a pointer, so there is no result code to
    // receive and null is passed for it.
    if (hook_points::shouldFail(call, nullptr))
        return nullptr;
    if (sdkVersion != expectedVersion)
        return nullptr;
    return new (std::nothrow) Direct3DOf<Api, DeviceImpl>;
}

}  // namespace soft3d

#undef SCRIPTED_FAILURE
