// D3DX 9's texture loader of our layer.
#include "platform/d3d9_objects.h"
#include "platform/d3dx.h"
#include "platform/d3dx_image_decoder.h"
#include "platform/test_hooks.h"
#include "platform/unsupported.h"

HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice9* device, LPCVOID data, UINT size,
                                            UINT width, UINT height, UINT mipLevels, DWORD usage,
                                            D3DFORMAT format, D3DPOOL pool, DWORD filter,
                                            DWORD mipFilter, D3DCOLOR colorKey,
                                            D3DXIMAGE_INFO* info, void* palette,
                                            IDirect3DTexture9** texture) {
    std::int64_t scripted = 0;
    if (platform_hooks::shouldFail("D3DXCreateTextureFromFileInMemoryEx", &scripted)) {
        return static_cast<HRESULT>(scripted);
    }
    if (width != D3DX_DEFAULT || height != D3DX_DEFAULT || mipLevels != 1 || usage != 0 ||
        format != D3DFMT_A8R8G8B8 || pool != D3DPOOL_MANAGED || filter != D3DX_FILTER_NONE ||
        mipFilter != D3DX_FILTER_NONE || palette != nullptr) {
        PLATFORM_UNSUPPORTED("D3DXCreateTextureFromFileInMemoryEx with other arguments");
    }
    if (!texture) return D3DERR_INVALIDCALL;
    *texture = nullptr;
    if (!device || !data || size == 0) return D3DERR_INVALIDCALL;
    soft3d::Image image;
    const HRESULT result = soft3d::loadTextureImage(data, size, colorKey, &image, info);
    if (FAILED(result)) return result;
    *texture = soft3d::makeTexture9(std::move(image));
    return *texture ? D3D_OK : E_OUTOFMEMORY;
}
