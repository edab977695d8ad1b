// The texture loaders of D3DX 9 and D3DX 8: one loader, handing its image to either form's
// texture.
#include "platform/d3d/d3d8_objects.h"
#include "platform/d3d/d3d9_objects.h"
#include "platform/d3d/d3dx.h"
#include "platform/d3d/d3dx8.h"
#include "platform/d3d/d3dx_image_decoder.h"

namespace {

// Creates a texture from an image file in memory for both Direct3D versions. The two public
// overloads hand their arguments to createTexture, which clears the caller's pointer, lets
// loadTextureForLoader check the arguments and decode, and moves the image into a new texture
// object. The device is only tested for null here.
template <class Device, class Texture>
HRESULT createTexture(Device* device, LPCVOID data, UINT size, UINT width, UINT height,
                      UINT mipLevels, DWORD usage, D3DFORMAT format, D3DPOOL pool, DWORD filter,
                      DWORD mipFilter, D3DCOLOR colorKey, D3DXIMAGE_INFO* info, void* palette,
                      Texture** texture, Texture* (*makeTexture)(soft3d::Image)) {
    if (texture)
        *texture = nullptr;
    soft3d::Image image;
    // A null texture pointer is passed on as hasOut false. The write through texture further down
    // relies on the loader returning a failure in that case.
    const HRESULT result = soft3d::loadTextureForLoader(
        device != nullptr, data, size, width, height, mipLevels, usage, format, pool, filter,
        mipFilter, colorKey, info, palette, texture != nullptr, &image);
    if (FAILED(result))
        return result;
    *texture = makeTexture(std::move(image));
    // A null from makeTexture becomes E_OUTOFMEMORY, and the caller's pointer is then null too.
    return *texture ? D3D_OK : E_OUTOFMEMORY;
}

}  // namespace

HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice9* device, LPCVOID data, UINT size,
                                            UINT width, UINT height, UINT mipLevels, DWORD usage,
                                            D3DFORMAT format, D3DPOOL pool, DWORD filter,
                                            DWORD mipFilter, D3DCOLOR colorKey,
                                            D3DXIMAGE_INFO* info, void* palette,
                                            IDirect3DTexture9** texture) {
    // Texture is deduced from both texture and makeTexture9, so the two must agree on the type.
    return createTexture(device, data, size, width, height, mipLevels, usage, format, pool, filter,
                         mipFilter, colorKey, info, palette, texture, soft3d::makeTexture9);
}

HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice8* device, LPCVOID data, UINT size,
                                            UINT width, UINT height, UINT mipLevels, DWORD usage,
                                            D3DFORMAT format, D3DPOOL pool, DWORD filter,
                                            DWORD mipFilter, D3DCOLOR colorKey,
                                            D3DXIMAGE_INFO* info, void* palette,
                                            IDirect3DTexture8** texture) {
    // The device and texture pointer types select this overload; untyped nulls for both would be
    // ambiguous.
    return createTexture(device, data, size, width, height, mipLevels, usage, format, pool, filter,
                         mipFilter, colorKey, info, palette, texture, soft3d::makeTexture8);
}
