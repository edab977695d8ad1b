// The Direct3D 9 objects behind the graphics device's opaque handles.
#pragma once

#include "graphics/device_form.h"
#include "graphics/direct_graphics.h"
#include "platform/d3d9.h"

inline IDirect3D9* d3d9Of(Direct3DObject* object) {
    return reinterpret_cast<IDirect3D9*>(object);
}
inline IDirect3DDevice9* d3d9Of(Direct3DDevice* device) {
    return reinterpret_cast<IDirect3DDevice9*>(device);
}
inline IDirect3DTexture9* d3d9Of(DeviceTexture* texture) {
    return reinterpret_cast<IDirect3DTexture9*>(texture);
}
inline Direct3DObject* handleOf(IDirect3D9* object) {
    return reinterpret_cast<Direct3DObject*>(object);
}
inline Direct3DDevice* handleOf(IDirect3DDevice9* device) {
    return reinterpret_cast<Direct3DDevice*>(device);
}
inline DeviceTexture* handleOf(IDirect3DTexture9* texture) {
    return reinterpret_cast<DeviceTexture*>(texture);
}

// The record of the device calls from the form-neutral one.
D3DPRESENT_PARAMETERS d3d9ParametersOf(const PresentParameters& parameters);
