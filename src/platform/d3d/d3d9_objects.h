// The Direct3D 9 objects of our layer as the D3DX loader and the test hooks see them.
// Platform-internal.
#pragma once

#include "platform/d3d/d3d9.h"
#include "platform/rasterizer/d3d_rasterizer.h"

namespace soft3d {

// A new texture holding the image, with one reference for the caller.
IDirect3DTexture9* makeTexture9(Image image);
// The image of a texture made by this layer.
const Image& imageOf(IDirect3DTexture9* texture);

}  // namespace soft3d
