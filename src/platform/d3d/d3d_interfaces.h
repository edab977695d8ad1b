// The calls the Direct3D 9 and 8 interfaces of our layer share, written once over each form's
// records; d3d9.h and d3d8.h name them and add the calls that differ.
#pragma once

#include "platform/rasterizer/d3d_types.h"

struct RGNDATA;

struct D3DViewport {
    DWORD X;
    DWORD Y;
    DWORD Width;
    DWORD Height;
    float MinZ;
    float MaxZ;
};

// The reference count every interface carries.
struct D3DCountedInterface {
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

  protected:
    virtual ~D3DCountedInterface() = default;
};

// The device but its vertex-format call.
template <class PresentParameters, class BaseTexture>
struct D3DDeviceInterface : D3DCountedInterface {
    // D3D_OK while usable; D3DERR_DEVICELOST while lost and not yet resettable;
    // D3DERR_DEVICENOTRESET when Reset can bring it back.
    virtual HRESULT TestCooperativeLevel() = 0;
    // New back buffer and window mode; D3DERR_DEVICELOST when it cannot be done yet. The device
    // and its textures stay valid.
    virtual HRESULT Reset(PresentParameters* parameters) = 0;
    // Shows the back buffer in the device window; every argument must be null.
    virtual HRESULT Present(const RECT* source, const RECT* dest, HWND override,
                            const RGNDATA* dirty) = 0;
    virtual HRESULT BeginScene() = 0;
    virtual HRESULT EndScene() = 0;
    // count 0 and no rectangles: the whole viewport; only D3DCLEAR_TARGET.
    virtual HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z,
                          DWORD stencil) = 0;
    virtual HRESULT SetViewport(const D3DViewport* viewport) = 0;
    virtual HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) = 0;
    // Stage 0 only.
    virtual HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type,
                                         DWORD value) = 0;
    // Stage 0 only; null unbinds. The device keeps its own reference.
    virtual HRESULT SetTexture(DWORD stage, BaseTexture* texture) = 0;
    // Only triangle fans of pre-transformed vertices, 28 bytes apart.
    virtual HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount,
                                    const void* vertices, UINT stride) = 0;
};

template <class PresentParameters, class Device>
struct D3DObjectInterface : D3DCountedInterface {
    // The desktop's mode (X8R8G8B8); adapter 0 only.
    virtual HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) = 0;
    // Adapter 0, HAL or REF, either vertex processing; the window must be the main window.
    virtual HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD flags,
                                 PresentParameters* parameters, Device** device) = 0;
};
