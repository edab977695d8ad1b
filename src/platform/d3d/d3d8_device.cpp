// Direct3D 8 of our layer for ZUR-D3D8: the shared wrappers over the software device with the
// Direct3D 8 interfaces and call names, and SetVertexShader for the vertex format.
#include "platform/d3d/d3d8.h"
#include "platform/d3d/d3d8_objects.h"
#include "platform/d3d/d3d_device_wrappers.h"

namespace soft3d {
namespace {

// Binds the shared wrapper templates to the Direct3D 8 interfaces. Api8 supplies the interface
// types and the call names used by the scripted-failure checks, and Device8 fills in the call that
// the shared device leaves abstract. Control runs from Direct3DCreate8 to an object whose
// CreateDevice makes a Device8.
struct Api8 {
    using Direct3D = IDirect3D8;
    using Device = IDirect3DDevice8;
    using BaseTexture = IDirect3DBaseTexture8;
    using Texture = IDirect3DTexture8;
    using PresentParameters = D3DPRESENT_PARAMETERS8;
    static constexpr const char* kTestCooperativeLevel = "IDirect3DDevice8::TestCooperativeLevel";
    static constexpr const char* kReset = "IDirect3DDevice8::Reset";
    static constexpr const char* kPresent = "IDirect3DDevice8::Present";
    static constexpr const char* kBeginScene = "IDirect3DDevice8::BeginScene";
    static constexpr const char* kSetViewport = "IDirect3DDevice8::SetViewport";
    static constexpr const char* kGetAdapterDisplayMode = "IDirect3D8::GetAdapterDisplayMode";
    static constexpr const char* kCreateDevice = "IDirect3D8::CreateDevice";
};

class Device8 final : public DeviceOf<Api8> {
  public:
    // The handle is used directly as a vertex format: 0x004 | 0x040 | 0x100 gives the supported
    // 0x144.
    HRESULT SetVertexShader(DWORD handle) override { return setVertexFormat(handle); }
};

}  // namespace

IDirect3DTexture8* makeTexture8(Image image) {
    // A failed allocation gives null instead of throwing, so the result needs a test.
    return new (std::nothrow) TextureOf<Api8>(std::move(image));
}

const Image& imageOf(IDirect3DTexture8* texture) {
    // The cast is unchecked, so the texture must be non-null and a TextureOf<Api8>; the image
    // lives no longer than the texture.
    return static_cast<TextureOf<Api8>*>(texture)->image();
}

}  // namespace soft3d

IDirect3D8* Direct3DCreate8(UINT sdkVersion) {
    return soft3d::createDirect3D<soft3d::Api8, soft3d::Device8>("Direct3DCreate8", sdkVersion,
                                                                 D3D8_SDK_VERSION);
}
