// D3DX 9's texture loader of our layer.
#include "platform/d3d9_objects.h"
#include "platform/d3dx.h"
#include "platform/d3dx_image_decoder.h"

// Runs the shared loader, which checks the arguments and decodes the file, then turns the finished
// image into a Direct3D 9 texture.
HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice9* device, LPCVOID data, UINT size,
                                            UINT width, UINT height, UINT mipLevels, DWORD usage,
                                            D3DFORMAT format, D3DPOOL pool, DWORD filter,
                                            DWORD mipFilter, D3DCOLOR colorKey,
                                            D3DXIMAGE_INFO* info, void* palette,
                                            IDirect3DTexture9** texture) {
    // Cleared before the loader runs, so a failed call leaves null with the caller.
    if (texture)
        *texture = nullptr;
    soft3d::Image image;
    const HRESULT result = soft3d::loadTextureForLoader(
        device != nullptr, data, size, width, height, mipLevels, usage, format, pool, filter,
        mipFilter, colorKey, info, palette, texture != nullptr, &image);
    // The loader refuses a null texture with D3DERR_INVALIDCALL, which is why it is not tested
    // again before the store.
    if (FAILED(result))
        return result;
    *texture = soft3d::makeTexture9(std::move(image));
    return *texture ? D3D_OK : E_OUTOFMEMORY;
}
