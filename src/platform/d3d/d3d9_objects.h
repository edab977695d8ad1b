// The Direct3D 9 objects of our layer as the D3DX loader sees them.
// Platform-internal.
#pragma once

#include "platform/d3d/d3d9.h"
#include "platform/rasterizer/d3d_rasterizer.h"

namespace soft3d {

// A new texture holding the image, with one reference for the caller.
IDirect3DTexture9* makeTexture9(Image image);

}  // namespace soft3d
