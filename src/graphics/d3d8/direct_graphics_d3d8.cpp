// DirectGraphics on Direct3D 8 for ZUR-D3D8: device creation with its fallbacks, restore after
// loss, the full-screen switch; and the texture calls of the Direct3D 8 form.
#include "graphics/d3d8/d3d8_handles.h"
#include "graphics/direct_graphics.h"
#include "platform/d3dx8.h"
#include "platform/sjis.h"
#include "platform/win32.h"
#include "shell/accessors.h"

namespace {

void warn(const char* utf8) {
    showWarning(utf8ToSjis(utf8).c_str(), "DirectGraphics");
}

}  // namespace

D3DPRESENT_PARAMETERS8 d3d8ParametersOf(const PresentParameters& p) {
    D3DPRESENT_PARAMETERS8 out{};
    out.BackBufferWidth = p.BackBufferWidth;
    out.BackBufferHeight = p.BackBufferHeight;
    out.BackBufferFormat = static_cast<D3DFORMAT>(p.BackBufferFormat);
    out.BackBufferCount = p.BackBufferCount;
    out.MultiSampleType = static_cast<D3DMULTISAMPLE_TYPE>(p.MultiSampleType);
    out.SwapEffect = static_cast<D3DSWAPEFFECT>(p.SwapEffect);
    out.hDeviceWindow = p.hDeviceWindow;
    out.Windowed = p.Windowed ? TRUE : FALSE;
    out.EnableAutoDepthStencil = p.EnableAutoDepthStencil ? TRUE : FALSE;
    out.AutoDepthStencilFormat = static_cast<D3DFORMAT>(p.AutoDepthStencilFormat);
    out.Flags = p.Flags;
    out.FullScreen_RefreshRateInHz = p.FullScreen_RefreshRateInHz;
    out.FullScreen_PresentationInterval = p.PresentationInterval;
    return out;
}

bool DirectGraphics::init(HINSTANCE newInstance, HWND newWindow, int width, int height,
                          bool startFullScreen, const char* textureInfoPath) {
    if (!newInstance || !newWindow) {
        warn("初期化パラメータがNULL");
        return false;
    }
    instance = newInstance;
    window = newWindow;
    fullScreen = startFullScreen;

    RECT framed{0, 0, width, height};
    AdjustWindowRect(&framed, kFramedStyle, FALSE);
    framedWidth = framed.right - framed.left;
    framedHeight = framed.bottom - framed.top;

    IDirect3D8* d3d = Direct3DCreate8(D3D8_SDK_VERSION);
    if (!d3d) {
        warn("D3Dインターフェイスの取得が出来ません");
        return false;
    }
    direct3D = handleOf(d3d);

    D3DDISPLAYMODE mode{};
    d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode);

    PresentParameters& windowed = presentParameters[0];
    windowed = PresentParameters{};
    windowed.BackBufferWidth = static_cast<std::uint32_t>(width);
    windowed.BackBufferHeight = static_cast<std::uint32_t>(height);
    windowed.BackBufferFormat = mode.Format;
    windowed.SwapEffect = D3DSWAPEFFECT_DISCARD;
    windowed.hDeviceWindow = window;
    windowed.Windowed = true;
    windowed.PresentationInterval = D3DPRESENT_INTERVAL_DEFAULT;
    PresentParameters& full = presentParameters[1];
    full = windowed;
    full.BackBufferFormat = D3DFMT_X8R8G8B8;
    full.Windowed = false;
    full.FullScreen_RefreshRateInHz = 60;

    struct Attempt {
        D3DDEVTYPE type;
        DWORD processing;
    };
    const Attempt attempts[] = {
        {D3DDEVTYPE_HAL, D3DCREATE_HARDWARE_VERTEXPROCESSING},
        {D3DDEVTYPE_HAL, D3DCREATE_SOFTWARE_VERTEXPROCESSING},
        {D3DDEVTYPE_REF, D3DCREATE_SOFTWARE_VERTEXPROCESSING},
    };
    IDirect3DDevice8* created = nullptr;
    for (const Attempt& attempt : attempts) {
        D3DPRESENT_PARAMETERS8 parameters = d3d8ParametersOf(presentParameters[fullScreen]);
        if (SUCCEEDED(d3d->CreateDevice(D3DADAPTER_DEFAULT, attempt.type, window,
                                        attempt.processing, &parameters, &created)) &&
            created) {
            break;
        }
        created = nullptr;
    }
    if (!created) {
        warn("デバイスインターフェイスの取得に失敗");
        return false;
    }
    device = handleOf(created);

    D3DVIEWPORT8 viewport{0, 0, static_cast<DWORD>(width), static_cast<DWORD>(height), 0.0f, 1.0f};
    if (FAILED(created->SetViewport(&viewport))) {
        warn("ビューポート設定失敗");
        return false;
    }
    created->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    created->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    created->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    created->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    created->Clear(0, nullptr, D3DCLEAR_TARGET, clearColor, 1.0f, 0);

    textures.init(device);
    if (!textureInfo.load(textureInfoPath)) {
        const std::string text =
            std::string(textureInfoPath ? textureInfoPath : "") + utf8ToSjis("が開けません");
        showWarning(text.c_str(), "DirectGraphics");
        return false;
    }
    return true;
}

bool DirectGraphics::restoreDevice() {
    IDirect3DDevice8* d3dDevice = d3d8Of(device);
    if (!d3dDevice)
        return false;
    const HRESULT level = d3dDevice->TestCooperativeLevel();
    if (SUCCEEDED(level))
        return true;
    if (level != D3DERR_DEVICENOTRESET)
        return false;
    onDeviceLost();
    D3DPRESENT_PARAMETERS8 parameters = d3d8ParametersOf(presentParameters[fullScreen]);
    if (FAILED(d3dDevice->Reset(&parameters)))
        return false;
    restoreResources();
    return true;
}

bool DirectGraphics::toggleFullScreen() {
    IDirect3DDevice8* d3dDevice = d3d8Of(device);
    if (!d3dDevice)
        return false;
    fullScreen = !fullScreen;
    onDeviceLost();
    D3DPRESENT_PARAMETERS8 parameters = d3d8ParametersOf(presentParameters[fullScreen]);
    const HRESULT reset = d3dDevice->Reset(&parameters);
    if (FAILED(reset)) {
        if (reset == D3DERR_DEVICELOST) {
            deviceLost = false;
        } else {
            DestroyWindow(window);
        }
        return false;
    }
    restoreResources();
    if (!fullScreen) {
        SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(kWindowedStyle));
        SetWindowPos(window, HWND_NOTOPMOST, 0, 0, framedWidth, framedHeight, SWP_SHOWWINDOW);
    } else {
        SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(kFullScreenStyle));
    }
    return true;
}

namespace device_form {

bool createTexture(Direct3DDevice* device, const void* bytes, std::uint32_t size,
                   DeviceTexture** texture, std::int32_t* imageWidth, std::int32_t* imageHeight) {
    *texture = nullptr;
    D3DXIMAGE_INFO info{};
    IDirect3DTexture8* created = nullptr;
    const HRESULT result = D3DXCreateTextureFromFileInMemoryEx(
        d3d8Of(device), bytes, size, D3DX_DEFAULT, D3DX_DEFAULT, 1, 0, D3DFMT_A8R8G8B8,
        D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_FILTER_NONE, 0xFFFF00FF, &info, nullptr, &created);
    if (FAILED(result) || !created) {
        if (created)
            created->Release();
        return false;
    }
    *texture = handleOf(created);
    *imageWidth = static_cast<std::int32_t>(info.Width);
    *imageHeight = static_cast<std::int32_t>(info.Height);
    return true;
}

void addRef(DeviceTexture* texture) {
    d3d8Of(texture)->AddRef();
}
void release(DeviceTexture* texture) {
    d3d8Of(texture)->Release();
}
void releaseDevice(Direct3DDevice* device) {
    d3d8Of(device)->Release();
}
void releaseObject(Direct3DObject* object) {
    d3d8Of(object)->Release();
}

}  // namespace device_form
