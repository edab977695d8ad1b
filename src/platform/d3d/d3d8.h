// Our Direct3D 8 subset for ZUR-D3D8: the same object, device and textures as the Direct3D 9
// form, on the same rasteriser, with the Direct3D 8 records and calls.
#pragma once

#include "platform/d3d/d3d_interfaces.h"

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

using D3DVIEWPORT8 = D3DViewport;

struct IDirect3DBaseTexture8 : D3DCountedInterface {};

struct IDirect3DTexture8 : IDirect3DBaseTexture8 {};

// The shared calls of d3d_interfaces.h, and the vertex shader in place of SetFVF.
struct IDirect3DDevice8 : D3DDeviceInterface<D3DPRESENT_PARAMETERS8, IDirect3DBaseTexture8> {
    // A fixed-function vertex shader is named by its vertex format: only 0x144.
    virtual HRESULT SetVertexShader(DWORD handle) = 0;
};

struct IDirect3D8 : D3DObjectInterface<D3DPRESENT_PARAMETERS8, IDirect3DDevice8> {};

// null when sdkVersion is not D3D8_SDK_VERSION.
IDirect3D8* Direct3DCreate8(UINT sdkVersion);
