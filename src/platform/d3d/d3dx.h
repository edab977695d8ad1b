// Our D3DX 9 texture loader: PNG and JPEG files in memory become A8R8G8B8 textures, the image
// unscaled at the top-left of a power-of-two texture.
#pragma once

#include "platform/d3d/d3d9.h"
#include "platform/d3d/d3dx_types.h"

// width and height D3DX_DEFAULT, one level, usage 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
// D3DX_FILTER_NONE for both filters, no palette. Pixels equal to colorKey become 0 (a colorKey
// of 0 keys nothing). info, when given, receives the image size. A damaged, truncated or
// oversized image gives D3DXERR_INVALIDDATA and no texture.
HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice9* device, LPCVOID data, UINT size,
                                            UINT width, UINT height, UINT mipLevels, DWORD usage,
                                            D3DFORMAT format, D3DPOOL pool, DWORD filter,
                                            DWORD mipFilter, D3DCOLOR colorKey,
                                            D3DXIMAGE_INFO* info, void* palette,
                                            IDirect3DTexture9** texture);
