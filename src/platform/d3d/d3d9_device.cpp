// Direct3D 9 of our layer: the shared wrappers over the software device with the Direct3D 9
// interfaces and call names, and SetFVF for the vertex format.
#include "platform/d3d/d3d9.h"
#include "platform/d3d/d3d9_objects.h"
#include "platform/d3d/d3d_device_wrappers.h"

namespace soft3d {
namespace {

// Binds the shared wrapper templates to the Direct3D 9 interfaces. Api9 carries the types and call
// names that the templates read, and Device9 supplies the vertex-format call they leave abstract.
// Direct3DCreate9 returns the object, whose CreateDevice makes a Device9 around its own software
// device.
struct Api9 {
    using Direct3D = IDirect3D9;
    using Device = IDirect3DDevice9;
    using BaseTexture = IDirect3DBaseTexture9;
    using Texture = IDirect3DTexture9;
    using PresentParameters = D3DPRESENT_PARAMETERS;
    static constexpr const char* kTestCooperativeLevel = "IDirect3DDevice9::TestCooperativeLevel";
    static constexpr const char* kReset = "IDirect3DDevice9::Reset";
    static constexpr const char* kPresent = "IDirect3DDevice9::Present";
    static constexpr const char* kBeginScene = "IDirect3DDevice9::BeginScene";
    static constexpr const char* kSetViewport = "IDirect3DDevice9::SetViewport";
    static constexpr const char* kGetAdapterDisplayMode = "IDirect3D9::GetAdapterDisplayMode";
    static constexpr const char* kCreateDevice = "IDirect3D9::CreateDevice";
};

class Device9 final : public DeviceOf<Api9> {
  public:
    // Goes through the protected forwarder because the software device is private to DeviceOf.
    HRESULT SetFVF(DWORD fvf) override { return setVertexFormat(fvf); }
};

}  // namespace

IDirect3DTexture9* makeTexture9(Image image) {
    // The new texture starts with one reference, owned by the caller; a failed allocation gives
    // null.
    return new (std::nothrow) TextureOf<Api9>(std::move(image));
}

// The reference points into the texture, so the caller must hold the texture while using it.
const Image& imageOf(IDirect3DTexture9* texture) {
    return static_cast<TextureOf<Api9>*>(texture)->image();
}

}  // namespace soft3d

IDirect3D9* Direct3DCreate9(UINT sdkVersion) {
    return soft3d::createDirect3D<soft3d::Api9, soft3d::Device9>("Direct3DCreate9", sdkVersion,
                                                                 D3D_SDK_VERSION);
}
