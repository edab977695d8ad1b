// The Direct3D 9 form of the graphics device: its interface types and the calls in which it
// differs from Direct3D 8, for the device calls in graphics/device_calls.h.
#pragma once

#include "graphics/device_calls.h"
#include "platform/d3d/d3d9.h"
#include "platform/d3d/d3dx.h"

struct Direct3D9Form {
    using Object = IDirect3D9;
    using Device = IDirect3DDevice9;
    using Texture = IDirect3DTexture9;
    using PresentParameters = D3DPRESENT_PARAMETERS;

    static IDirect3D9* createObject() { return Direct3DCreate9(D3D_SDK_VERSION); }
    static D3DPRESENT_PARAMETERS parametersOf(const ::PresentParameters& parameters);
    static void setVertexFormat(IDirect3DDevice9* device, DWORD format) { device->SetFVF(format); }
};

using Direct3D9Calls = DeviceCalls<Direct3D9Form>;
