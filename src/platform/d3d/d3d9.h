// Our Direct3D 9 subset: the object, the device and textures the graphics device uses, rendered
// by our own rasteriser into an 800 by 600 back buffer and presented through the window's video
// output. Pre-transformed quads only, drawn as triangle fans with point sampling.
#pragma once

#include "platform/d3d/d3d_interfaces.h"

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

using D3DVIEWPORT9 = D3DViewport;

struct IDirect3DBaseTexture9 : D3DCountedInterface {};

// A single-level A8R8G8B8 texture with power-of-two sides.
struct IDirect3DTexture9 : IDirect3DBaseTexture9 {};
using LPDIRECT3DTEXTURE9 = IDirect3DTexture9*;

struct IDirect3DDevice9 : D3DDeviceInterface<D3DPRESENT_PARAMETERS, IDirect3DBaseTexture9> {
    // Only D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1.
    virtual HRESULT SetFVF(DWORD fvf) = 0;
};
using LPDIRECT3DDEVICE9 = IDirect3DDevice9*;

struct IDirect3D9 : D3DObjectInterface<D3DPRESENT_PARAMETERS, IDirect3DDevice9> {};
using LPDIRECT3D9 = IDirect3D9*;

// null when sdkVersion is not D3D_SDK_VERSION or no video output is available.
IDirect3D9* Direct3DCreate9(UINT sdkVersion);
