// Our D3DX 8 texture loader: the Direct3D 8 edition of the loader in d3dx.h, with the
// same arguments and results.
#pragma once

#include "platform/d3d/d3d8.h"
#include "platform/d3d/d3dx_types.h"

HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice8* device, LPCVOID data, UINT size,
                                            UINT width, UINT height, UINT mipLevels, DWORD usage,
                                            D3DFORMAT format, D3DPOOL pool, DWORD filter,
                                            DWORD mipFilter, D3DCOLOR colorKey,
                                            D3DXIMAGE_INFO* info, void* palette,
                                            IDirect3DTexture8** texture);
