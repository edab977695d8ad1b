// DirectGraphics on Direct3D 8 for ZUR-D3D8: the device calls over the Direct3D 8 form, which
// names the vertex format through SetVertexShader and keeps its presentation interval as a
// full-screen field.
#include "graphics/device_calls.h"
#include "platform/d3d/d3d8.h"
#include "platform/d3d/d3dx8.h"

namespace {

// Binds the shared device calls to Direct3D 8. The record supplies the interface types and the
// calls that differ between versions, and DeviceCalls is instantiated over it. The DirectGraphics
// members and device_form functions below only forward to that instance, so behaviour shared by
// both versions belongs in DeviceCalls. Callers see opaque handles, which are cast back to
// Direct3D 8 interfaces here.
struct Direct3D8Form {
    using Object = IDirect3D8;
    using Device = IDirect3DDevice8;
    using Texture = IDirect3DTexture8;
    using PresentParameters = D3DPRESENT_PARAMETERS8;

    static IDirect3D8* createObject() { return Direct3DCreate8(D3D8_SDK_VERSION); }
    static D3DPRESENT_PARAMETERS8 parametersOf(const ::PresentParameters& parameters);
    static void setVertexFormat(IDirect3DDevice8* device, DWORD format) {
        device->SetVertexShader(format);
    }
};

using Direct3D8Calls = DeviceCalls<Direct3D8Form>;

D3DPRESENT_PARAMETERS8 Direct3D8Form::parametersOf(const ::PresentParameters& parameters) {
    D3DPRESENT_PARAMETERS8 out = Direct3D8Calls::commonParametersOf(parameters);
    // The shared conversion leaves the interval out because its field has another name in this
    // record. Direct3D 8 accepts only the default interval in windowed mode, which is what init
    // stores.
    out.FullScreen_PresentationInterval = parameters.PresentationInterval;
    return out;
}

}  // namespace

const DeviceForm& linkedDeviceForm() {
    return Direct3D8Calls::form();
}
