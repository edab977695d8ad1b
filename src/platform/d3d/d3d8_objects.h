// The Direct3D 8 objects of our layer as the D3DX 8 loader sees them.
// Platform-internal.
#pragma once

#include "platform/d3d/d3d8.h"
#include "platform/rasterizer/d3d_rasterizer.h"

namespace soft3d {

IDirect3DTexture8* makeTexture8(Image image);

}  // namespace soft3d
