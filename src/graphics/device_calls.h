// DirectGraphics's device calls written once over the Direct3D form: device creation with its
// fallbacks, restore after loss, the full-screen switch, the render pass, quad drawing and the
// texture calls. Form is the record of graphics/d3d9_form.h or of
// graphics/d3d8/direct_graphics_d3d8.cpp.
#pragma once

#include <string>

#include "accessors/accessors.h"
#include "graphics/direct_graphics.h"
#include "platform/d3d/d3d_interfaces.h"
#include "platform/d3d/d3dx_types.h"
#include "platform/system/sjis.h"
#include "platform/win32/win32.h"

// Puts the graphics device's Direct3D work behind plain static functions, so that one body of code
// serves whichever interface types Form names. All state lives in the DirectGraphics passed in;
// the class itself keeps only the constant record that form() returns. init must succeed first: it
// fills the two parameter records and stores the device that the other calls use. restoreDevice
// and toggleFullScreen then reset that device from the same records, set the render states again
// and have the resources restored. renderFrame reads the queued draw lists and sends most quads
// through g.drawQuad, which comes back to drawQuad here.
template <class Form>
class DeviceCalls {
  public:
    using Object = typename Form::Object;
    using Device = typename Form::Device;
    using Texture = typename Form::Texture;

    // These casts change only the pointer's type and leave the reference count alone. A handle
    // must go back through the same Form that made it, since nothing checks which interface is
    // behind it.
    static Object* of(Direct3DObject* object) { return reinterpret_cast<Object*>(object); }
    static Device* of(Direct3DDevice* device) { return reinterpret_cast<Device*>(device); }
    static Texture* of(DeviceTexture* texture) { return reinterpret_cast<Texture*>(texture); }
    static Direct3DObject* handleOf(Object* object) {
        return reinterpret_cast<Direct3DObject*>(object);
    }
    static Direct3DDevice* handleOf(Device* device) {
        return reinterpret_cast<Direct3DDevice*>(device);
    }
    static DeviceTexture* handleOf(Texture* texture) {
        return reinterpret_cast<DeviceTexture*>(texture);
    }

    // The fields both forms' present parameters share; the form fills in the rest.
    static typename Form::PresentParameters commonParametersOf(const PresentParameters& p) {
        // The braces zero the fields not copied below. The presentation interval is one of them:
        // its field has a different name in each form, so the form has to set it afterwards.
        typename Form::PresentParameters out{};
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
        return out;
    }

    static bool init(DirectGraphics& g, HINSTANCE newInstance, HWND newWindow, int width,
                     int height, bool startFullScreen, const char* textureInfoPath) {
        if (!newInstance || !newWindow) {
            warn("初期化パラメータがNULL");
            return false;
        }
        g.instance = newInstance;
        g.window = newWindow;
        g.fullScreen = startFullScreen;

        // The rectangle grows outwards from the client area, so left and top turn negative and the
        // size has to be a difference. With 4-pixel side borders a width of 800 gives left -4 and
        // right 804, hence 808.
        RECT framed{0, 0, width, height};
        AdjustWindowRect(&framed, DirectGraphics::kFramedStyle, FALSE);
        g.framedWidth = framed.right - framed.left;
        g.framedHeight = framed.bottom - framed.top;

        Object* d3d = Form::createObject();
        if (!d3d) {
            warn("D3Dインターフェイスの取得が出来ません");
            return false;
        }
        // Stored before the device is tried, so that the destructor releases the object even when
        // a later step fails.
        g.direct3D = handleOf(d3d);

        D3DDISPLAYMODE mode{};
        d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode);

        // Record 0 is windowed and record 1 full screen, because g.fullScreen itself is used as
        // the index. The windowed back buffer takes the desktop's current format.
        PresentParameters& windowed = g.presentParameters[0];
        windowed = PresentParameters{};
        windowed.BackBufferWidth = static_cast<std::uint32_t>(width);
        windowed.BackBufferHeight = static_cast<std::uint32_t>(height);
        windowed.BackBufferFormat = mode.Format;
        windowed.SwapEffect = D3DSWAPEFFECT_DISCARD;
        windowed.hDeviceWindow = g.window;
        windowed.Windowed = true;
        windowed.PresentationInterval = D3DPRESENT_INTERVAL_DEFAULT;
        PresentParameters& full = g.presentParameters[1];
        // Full screen differs in three fields only. The refresh rate must stay 0 in the windowed
        // record, as Direct3D refuses another value there.
        full = windowed;
        full.BackBufferFormat = D3DFMT_X8R8G8B8;
        full.Windowed = false;
        full.FullScreen_RefreshRateInHz = 60;

        struct Attempt {
            D3DDEVTYPE type;
            DWORD processing;
        };
        // Ordered from fastest to slowest: vertex work on the hardware, then on the processor, and
        // last the reference rasterizer, which does everything in software.
        const Attempt attempts[] = {
            {D3DDEVTYPE_HAL, D3DCREATE_HARDWARE_VERTEXPROCESSING},
            {D3DDEVTYPE_HAL, D3DCREATE_SOFTWARE_VERTEXPROCESSING},
            {D3DDEVTYPE_REF, D3DCREATE_SOFTWARE_VERTEXPROCESSING},
        };
        Device* created = nullptr;
        for (const Attempt& attempt : attempts) {
            // Built anew for each attempt, because CreateDevice may write into the record it is
            // given, for example the back buffer count.
            auto parameters = Form::parametersOf(g.presentParameters[g.fullScreen]);
            if (SUCCEEDED(d3d->CreateDevice(D3DADAPTER_DEFAULT, attempt.type, g.window,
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
        // From here on a failure still leaves the device in g, and the destructor releases it.
        g.device = handleOf(created);

        D3DViewport viewport{0,    0,   static_cast<DWORD>(width), static_cast<DWORD>(height),
                             0.0f, 1.0f};
        if (FAILED(created->SetViewport(&viewport))) {
            warn("ビューポート設定失敗");
            return false;
        }
        setStartingRenderStates(created);
        created->Clear(0, nullptr, D3DCLEAR_TARGET, g.clearColor, 1.0f, 0);

        g.textures.init(g.device);
        // Only a table that cannot be opened fails here; a damaged one loads in part and init
        // still succeeds.
        if (!g.textureInfo.load(textureInfoPath)) {
            // The path goes into the message as it is; only the literal after it needs converting
            // from UTF-8.
            const std::string text =
                std::string(textureInfoPath ? textureInfoPath : "") + utf8ToSjis("が開けません");
            showWarning(text.c_str(), "DirectGraphics");
            return false;
        }
        return true;
    }

    static bool restoreDevice(DirectGraphics& g) {
        Device* d3dDevice = of(g.device);
        if (!d3dDevice)
            return false;
        const HRESULT level = d3dDevice->TestCooperativeLevel();
        if (SUCCEEDED(level))
            return true;
        // Any other failure, such as D3DERR_DEVICELOST, means that the device cannot be reset yet,
        // so the caller has to try again later.
        if (level != D3DERR_DEVICENOTRESET)
            return false;
        // The hook has to run before Reset, which fails while default-pool resources are held.
        // Textures from createTexture are in the managed pool and do not stand in its way.
        g.onDeviceLost();
        auto parameters = Form::parametersOf(g.presentParameters[g.fullScreen]);
        if (FAILED(d3dDevice->Reset(&parameters)))
            return false;
        setStartingRenderStates(d3dDevice);
        g.restoreResources();
        return true;
    }

    static bool toggleFullScreen(DirectGraphics& g) {
        Device* d3dDevice = of(g.device);
        if (!d3dDevice)
            return false;
        // Flipped before the parameters are chosen, since the flag picks the record: going from
        // false to true selects record 1.
        g.fullScreen = !g.fullScreen;
        g.onDeviceLost();
        auto parameters = Form::parametersOf(g.presentParameters[g.fullScreen]);
        const HRESULT reset = d3dDevice->Reset(&parameters);
        if (FAILED(reset)) {
            if (reset == D3DERR_DEVICELOST) {
                g.deviceLost = false;
            } else {
                DestroyWindow(g.window);
            }
            return false;
        }
        setStartingRenderStates(d3dDevice);
        g.restoreResources();
        if (!g.fullScreen) {
            // The style is changed before SetWindowPos, which gives the window its framed size
            // from init at the screen's top left corner and takes it out of the topmost windows.
            SetWindowLongA(g.window, GWL_STYLE, static_cast<LONG>(DirectGraphics::kWindowedStyle));
            SetWindowPos(g.window, HWND_NOTOPMOST, 0, 0, g.framedWidth, g.framedHeight,
                         SWP_SHOWWINDOW);
        } else {
            SetWindowLongA(g.window, GWL_STYLE,
                           static_cast<LONG>(DirectGraphics::kFullScreenStyle));
        }
        return true;
    }

    static void drawQuad(DirectGraphics& g, const DrawItem& item) {
        Device* d3dDevice = of(g.device);
        // The caller has already set the texture and vertex format. The cases change only what
        // differs from the default states, which the previous quad or the starting states left in
        // place.
        switch (item.blend) {
            case BlendMode::Opaque:
                d3dDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
                break;
            case BlendMode::Add:
                // Source and target are summed without weighting by alpha, and the sum stops at
                // full brightness: 200 + 100 gives 255.
                d3dDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
                d3dDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
                break;
            case BlendMode::AlphaModulate:
                setAlphaModulateStates(d3dDevice);
                break;
            case BlendMode::AddAlphaModulate:
                // The source is weighted by its alpha before it is added: 200 at half alpha over
                // 100 gives 200.
                d3dDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
                d3dDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
                setAlphaModulateStates(d3dDevice);
                break;
            default:
                break;  // Alpha and unknown values: the default states
        }
        // A fan of two triangles takes four vertices, 0-1-2 and 0-2-3, so they must run around the
        // quad's edge in order.
        d3dDevice->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, item.vertices, sizeof(SpriteVertex));
        // Without this an Opaque quad would leave blending off for the Alpha quads and tiles after
        // it.
        setDefaultQuadStates(d3dDevice);
    }

    static void renderFrame(DirectGraphics& g) {
        if (!g.device || !g.ensureDevice()) {
            return;  // no device before a successful init, or it stays lost
        }
        Device* d3dDevice = of(g.device);
        if (FAILED(d3dDevice->Present(nullptr, nullptr, nullptr, nullptr))) {
            g.deviceLost = !g.restoreDevice();
            if (!g.deviceLost)
                return;
        }
        Form::setVertexFormat(d3dDevice, kSpriteVertexFormat);
        // The discard swap effect leaves the back buffer undefined after Present, so the whole
        // target is cleared before drawing.
        d3dDevice->Clear(0, nullptr, D3DCLEAR_TARGET, g.clearColor, 1.0f, 0);
        if (FAILED(d3dDevice->BeginScene()))
            return;

        d3dDevice->SetTexture(0, of(g.background.deviceTexture()));
        for (const DrawItem& item : g.spriteLists[DrawLayer::Background])
            g.drawQuad(item);

        // Tiles share one texture, bound once, and bypass drawQuad to save its state changes; a
        // tile's blend value therefore has no effect here.
        if (!g.spriteLists[DrawLayer::Tiles].empty()) {
            d3dDevice->SetTexture(0, of(g.tileset.deviceTexture()));
            for (const DrawItem& item : g.spriteLists[DrawLayer::Tiles]) {
                d3dDevice->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, item.vertices,
                                           sizeof(SpriteVertex));
            }
        }

        // Higher layer numbers lie further back, so the loop counts down. Within a layer the fills
        // cover the sprites.
        for (int layer = DrawLayer::Back; layer >= DrawLayer::Front; --layer) {
            for (const DrawItem& item : g.spriteLists[layer]) {
                d3dDevice->SetTexture(0, of(item.texture.get()));
                g.drawQuad(item);
            }
            // Unbound so that the last sprite's image does not show on the fills.
            d3dDevice->SetTexture(0, nullptr);
            for (const DrawItem& item : g.fillLists[layer])
                g.drawQuad(item);
        }
        d3dDevice->SetTexture(0, nullptr);
        d3dDevice->EndScene();
    }

    static bool createTexture(Direct3DDevice* device, const void* bytes, std::uint32_t size,
                              DeviceTexture** texture, std::int32_t* imageWidth,
                              std::int32_t* imageHeight) {
        *texture = nullptr;
        D3DXIMAGE_INFO info{};
        Texture* created = nullptr;
        // Default sizes round up to powers of two and no filter means no scaling: a 100 by 60
        // image sits in a 128 by 64 texture, the rest transparent. info keeps the image's own 100
        // by 60, which is what the caller gets.
        const HRESULT result = D3DXCreateTextureFromFileInMemoryEx(
            of(device), bytes, size, D3DX_DEFAULT, D3DX_DEFAULT, 1, 0, D3DFMT_A8R8G8B8,
            D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_FILTER_NONE, 0xFFFF00FF, &info, nullptr,
            &created);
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

    // None of these four calls tests for null; DeviceTextureRef and the DirectGraphics destructor
    // do so before calling.
    static void addRef(DeviceTexture* texture) { of(texture)->AddRef(); }
    static void release(DeviceTexture* texture) { of(texture)->Release(); }
    static void releaseDevice(Direct3DDevice* device) { of(device)->Release(); }
    static void releaseObject(Direct3DObject* object) { of(object)->Release(); }

    // The record the graphics device calls this form through.
    static const DeviceForm& form() {
        // The order must match DeviceForm's fields. Entries with the same signature, such as
        // restoreDevice and toggleFullScreen or addRef and release, could be swapped without a
        // compile error. The record is static because install keeps its address.
        static const DeviceForm calls = {
            init,          restoreDevice, toggleFullScreen, renderFrame,   drawQuad,
            createTexture, addRef,        release,          releaseDevice, releaseObject};
        return calls;
    }

  private:
    static void warn(const char* utf8) { showWarning(utf8ToSjis(utf8).c_str(), "DirectGraphics"); }

    // A reset puts every state back to the device's defaults (blending off), so these are set
    // again after each one as well as at creation.
    static void setStartingRenderStates(Device* device) {
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
        // Ordinary alpha blending: 200 at a quarter alpha over 100 gives 50 + 75 = 125.
        device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    }

    // The states every quad leaves behind, which the tiles are drawn with.
    static void setDefaultQuadStates(Device* device) {
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        // A textured quad's alpha comes from the texture alone, so the alpha in the vertex colour
        // does not fade it.
        device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        // At stage 0 the current colour is the diffuse one, so this matches the D3DTA_DIFFUSE of
        // setAlphaModulateStates; the two differ in effect only in the alpha operation.
        device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_CURRENT);
    }

    static void setAlphaModulateStates(Device* device) {
        // Texture alpha times vertex alpha, so the vertex colour can fade a sprite: 255 with 128
        // gives 128. It lasts for one quad, until drawQuad sets the defaults again.
        device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    }
};
