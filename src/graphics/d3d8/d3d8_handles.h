// The Direct3D 8 objects behind the graphics device's opaque handles (ZUR-D3D8).
#pragma once

#include "graphics/device_form.h"
#include "graphics/direct_graphics.h"
#include "platform/d3d8.h"

inline IDirect3D8* d3d8Of(Direct3DObject* object) {
    return reinterpret_cast<IDirect3D8*>(object);
}
inline IDirect3DDevice8* d3d8Of(Direct3DDevice* device) {
    return reinterpret_cast<IDirect3DDevice8*>(device);
}
inline IDirect3DTexture8* d3d8Of(DeviceTexture* texture) {
    return reinterpret_cast<IDirect3DTexture8*>(texture);
}
inline Direct3DObject* handleOf(IDirect3D8* object) {
    return reinterpret_cast<Direct3DObject*>(object);
}
inline Direct3DDevice* handleOf(IDirect3DDevice8* device) {
    return reinterpret_cast<Direct3DDevice*>(device);
}
inline DeviceTexture* handleOf(IDirect3DTexture8* texture) {
    return reinterpret_cast<DeviceTexture*>(texture);
}

// The record of the device calls from the form-neutral one.
D3DPRESENT_PARAMETERS8 d3d8ParametersOf(const PresentParameters& parameters);
