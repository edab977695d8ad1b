// Our Direct3D 8 subset for ZUR-D3D8: the same object, device and textures as the Direct3D 9
// form, on the same rasteriser, with the Direct3D 8 records and calls.
#pragma once

#include "platform/d3d_types.h"

constexpr UINT D3D8_SDK_VERSION = 220;

// Direct3D 8's present parameters (no multisample quality; the presentation interval is a
// full-screen field). Named apart from the Direct3D 9 record so both forms live in one layer.
struct D3DPRESENT_PARAMETERS8 {
    UINT BackBufferWidth;   // 1 to 4096
    UINT BackBufferHeight;  // 1 to 4096
    D3DFORMAT BackBufferFormat;
    UINT BackBufferCount;
    D3DMULTISAMPLE_TYPE MultiSampleType;
    D3DSWAPEFFECT SwapEffect;
    HWND hDeviceWindow;
    BOOL Windowed;
    BOOL EnableAutoDepthStencil;
    D3DFORMAT AutoDepthStencilFormat;
    DWORD Flags;
    UINT FullScreen_RefreshRateInHz;
    UINT FullScreen_PresentationInterval;
};

struct D3DVIEWPORT8 {
    DWORD X;
    DWORD Y;
    DWORD Width;
    DWORD Height;
    float MinZ;
    float MaxZ;
};

struct RGNDATA;

struct IDirect3DBaseTexture8 {
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

  protected:
    virtual ~IDirect3DBaseTexture8() = default;
};

struct IDirect3DTexture8 : IDirect3DBaseTexture8 {};

// Every call behaves as its Direct3D 9 namesake (platform/d3d9.h).
struct IDirect3DDevice8 {
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    virtual HRESULT TestCooperativeLevel() = 0;
    virtual HRESULT Reset(D3DPRESENT_PARAMETERS8* parameters) = 0;
    virtual HRESULT Present(const RECT* source, const RECT* dest, HWND override,
                            const RGNDATA* dirty) = 0;
    virtual HRESULT BeginScene() = 0;
    virtual HRESULT EndScene() = 0;
    virtual HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z,
                          DWORD stencil) = 0;
    virtual HRESULT SetViewport(const D3DVIEWPORT8* viewport) = 0;
    virtual HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) = 0;
    virtual HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type,
                                         DWORD value) = 0;
    virtual HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture8* texture) = 0;
    // A fixed-function vertex shader is named by its vertex format: only 0x144.
    virtual HRESULT SetVertexShader(DWORD handle) = 0;
    virtual HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount,
                                    const void* vertices, UINT stride) = 0;

  protected:
    virtual ~IDirect3DDevice8() = default;
};

struct IDirect3D8 {
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    virtual HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) = 0;
    virtual HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD flags,
                                 D3DPRESENT_PARAMETERS8* parameters, IDirect3DDevice8** device) = 0;

  protected:
    virtual ~IDirect3D8() = default;
};

// null when sdkVersion is not D3D8_SDK_VERSION.
IDirect3D8* Direct3DCreate8(UINT sdkVersion);
