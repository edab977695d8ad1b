// Both Direct3D forms of our layer, compiled once for each (ZUR_D3D_FORM 9 or 8): the shared
// wrappers over the software device with the form's interfaces and call names, and the form's
// vertex-format call (SetFVF in 9, SetVertexShader in 8).
#if ZUR_D3D_FORM == 9
#include "platform/d3d/d3d9.h"
#include "platform/d3d/d3d9_objects.h"
// Produces one Direct3D form per compilation, with ZUR_D3D_FORM choosing the headers, the
// parameter record and the vertex-format method. The macros paste the digit onto type and function
// names, and the Api record passes the results to the shared templates. The exported creation
// function then builds an object whose CreateDevice makes the Device defined here.
#define D3D_FORM(name) name##9
// A string literal, so neighbouring literals join: "IDirect3DDevice" "9" "::Reset" becomes
// "IDirect3DDevice9::Reset".
#define D3D_FORM_TEXT "9"
#elif ZUR_D3D_FORM == 8
#include "platform/d3d/d3d8.h"
#include "platform/d3d/d3d8_objects.h"
#define D3D_FORM(name) name##8
#define D3D_FORM_TEXT "8"
#else
#error "ZUR_D3D_FORM must be 9 or 8"
#endif
#include "platform/d3d/d3d_device_wrappers.h"

namespace soft3d {
namespace {

// The templates reach the form through these names alone, so both branches must define the same
// set.
struct Api {
    using Direct3D = D3D_FORM(IDirect3D);
    using Device = D3D_FORM(IDirect3DDevice);
    using BaseTexture = D3D_FORM(IDirect3DBaseTexture);
    using Texture = D3D_FORM(IDirect3DTexture);
#if ZUR_D3D_FORM == 9
    using PresentParameters = D3DPRESENT_PARAMETERS;
    static constexpr UINT kSdkVersion = D3D_SDK_VERSION;
#else
    using PresentParameters = D3DPRESENT_PARAMETERS8;
    static constexpr UINT kSdkVersion = D3D8_SDK_VERSION;
#endif
    static constexpr const char* kTestCooperativeLevel =
        "IDirect3DDevice" D3D_FORM_TEXT "::TestCooperativeLevel";
    static constexpr const char* kReset = "IDirect3DDevice" D3D_FORM_TEXT "::Reset";
    static constexpr const char* kPresent = "IDirect3DDevice" D3D_FORM_TEXT "::Present";
    static constexpr const char* kBeginScene = "IDirect3DDevice" D3D_FORM_TEXT "::BeginScene";
    static constexpr const char* kSetViewport = "IDirect3DDevice" D3D_FORM_TEXT "::SetViewport";
    static constexpr const char* kGetAdapterDisplayMode =
        "IDirect3D" D3D_FORM_TEXT "::GetAdapterDisplayMode";
    static constexpr const char* kCreateDevice = "IDirect3D" D3D_FORM_TEXT "::CreateDevice";
};

// Exactly one override is compiled; without it the class would stay abstract and CreateDevice
// could not instantiate it.
class Device final : public DeviceOf<Api> {
  public:
#if ZUR_D3D_FORM == 9
    HRESULT SetFVF(DWORD fvf) override {
        return setVertexFormat(fvf);
    }
#else
    HRESULT SetVertexShader(DWORD handle) override {
        return setVertexFormat(handle);
    }
#endif
};

}  // namespace

Api::Texture* D3D_FORM(makeTexture)(Image image) {
    // Null when memory runs out; otherwise the caller owns the first reference.
    return new (std::nothrow) TextureOf<Api>(std::move(image));
}

}  // namespace soft3d

soft3d::Api::Direct3D* D3D_FORM(Direct3DCreate)(UINT sdkVersion) {
    // The version passed last is the form's own, 31 for 9 and 220 for 8; another value from the
    // caller yields null.
    return soft3d::createDirect3D<soft3d::Api, soft3d::Device>(
        "Direct3DCreate" D3D_FORM_TEXT, sdkVersion, soft3d::Api::kSdkVersion);
}
