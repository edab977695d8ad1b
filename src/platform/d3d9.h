// Our Direct3D 9 subset: the object, the device and textures the graphics device uses, rendered
// by our own rasteriser into an 800 by 600 back buffer and presented through the window's video
// output. Pre-transformed quads only, drawn as triangle fans with point sampling.
#pragma once

#include "platform/d3d_types.h"

constexpr UINT D3D_SDK_VERSION = 31;

struct D3DPRESENT_PARAMETERS {
    UINT BackBufferWidth;        // 1 to 4096; the video output scales the frame to the window
    UINT BackBufferHeight;       // 1 to 4096
    D3DFORMAT BackBufferFormat;  // D3DFMT_X8R8G8B8, or D3DFMT_UNKNOWN when windowed
    UINT BackBufferCount;
    D3DMULTISAMPLE_TYPE MultiSampleType;
    DWORD MultiSampleQuality;
    D3DSWAPEFFECT SwapEffect;
    HWND hDeviceWindow;
    BOOL Windowed;  // false: the window goes full screen on the desktop, letterboxed
    BOOL EnableAutoDepthStencil;
    D3DFORMAT AutoDepthStencilFormat;
    DWORD Flags;
    UINT FullScreen_RefreshRateInHz;
    UINT PresentationInterval;
};

struct D3DVIEWPORT9 {
    DWORD X;
    DWORD Y;
    DWORD Width;
    DWORD Height;
    float MinZ;
    float MaxZ;
};

struct RGNDATA;

struct IDirect3DBaseTexture9 {
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

  protected:
    virtual ~IDirect3DBaseTexture9() = default;
};

// A single-level A8R8G8B8 texture with power-of-two sides.
struct IDirect3DTexture9 : IDirect3DBaseTexture9 {};
using LPDIRECT3DTEXTURE9 = IDirect3DTexture9*;

struct IDirect3DDevice9 {
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    // D3D_OK while usable; D3DERR_DEVICELOST while lost and not yet resettable;
    // D3DERR_DEVICENOTRESET when Reset can bring it back.
    virtual HRESULT TestCooperativeLevel() = 0;
    // New back buffer and window mode; D3DERR_DEVICELOST when it cannot be done yet. The device
    // and its textures stay valid.
    virtual HRESULT Reset(D3DPRESENT_PARAMETERS* parameters) = 0;
    // Shows the back buffer in the device window; every argument must be null.
    virtual HRESULT Present(const RECT* source, const RECT* dest, HWND override,
                            const RGNDATA* dirty) = 0;
    virtual HRESULT BeginScene() = 0;
    virtual HRESULT EndScene() = 0;
    // count 0 and no rectangles: the whole viewport; only D3DCLEAR_TARGET.
    virtual HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z,
                          DWORD stencil) = 0;
    virtual HRESULT SetViewport(const D3DVIEWPORT9* viewport) = 0;
    virtual HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) = 0;
    // Stage 0 only.
    virtual HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type,
                                         DWORD value) = 0;
    // Stage 0 only; null unbinds. The device keeps its own reference.
    virtual HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) = 0;
    // Only D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1.
    virtual HRESULT SetFVF(DWORD fvf) = 0;
    // Only triangle fans of pre-transformed vertices, 28 bytes apart.
    virtual HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount,
                                    const void* vertices, UINT stride) = 0;

  protected:
    virtual ~IDirect3DDevice9() = default;
};
using LPDIRECT3DDEVICE9 = IDirect3DDevice9*;

struct IDirect3D9 {
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    // The desktop's mode (X8R8G8B8); adapter 0 only.
    virtual HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) = 0;
    // Adapter 0, HAL or REF, either vertex processing; the window must be the main window.
    virtual HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD flags,
                                 D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice9** device) = 0;

  protected:
    virtual ~IDirect3D9() = default;
};
using LPDIRECT3D9 = IDirect3D9*;

// null when sdkVersion is not D3D_SDK_VERSION or no video output is available.
IDirect3D9* Direct3DCreate9(UINT sdkVersion);
