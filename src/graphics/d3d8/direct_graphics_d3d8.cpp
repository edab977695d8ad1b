// DirectGraphics on Direct3D 8 for ZUR-D3D8: the device calls over the Direct3D 8 form, which
// names the vertex format through SetVertexShader and keeps its presentation interval as a
// full-screen field.
#include "graphics/device_calls.h"
#include "platform/d3d/d3d8.h"
#include "platform/d3d/d3dx8.h"

namespace {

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
    out.FullScreen_PresentationInterval = parameters.PresentationInterval;
    return out;
}

}  // namespace

bool DirectGraphics::init(HINSTANCE newInstance, HWND newWindow, int width, int height,
                          bool startFullScreen, const char* textureInfoPath) {
    return Direct3D8Calls::init(*this, newInstance, newWindow, width, height, startFullScreen,
                                textureInfoPath);
}
bool DirectGraphics::restoreDevice() {
    return Direct3D8Calls::restoreDevice(*this);
}
bool DirectGraphics::toggleFullScreen() {
    return Direct3D8Calls::toggleFullScreen(*this);
}
void DirectGraphics::renderFrame() {
    Direct3D8Calls::renderFrame(*this);
}
void DirectGraphics::drawQuad(const DrawItem& item) {
    Direct3D8Calls::drawQuad(*this, item);
}

namespace device_form {

bool createTexture(Direct3DDevice* device, const void* bytes, std::uint32_t size,
                   DeviceTexture** texture, std::int32_t* imageWidth, std::int32_t* imageHeight) {
    return Direct3D8Calls::createTexture(device, bytes, size, texture, imageWidth, imageHeight);
}
void addRef(DeviceTexture* texture) {
    Direct3D8Calls::of(texture)->AddRef();
}
void release(DeviceTexture* texture) {
    Direct3D8Calls::of(texture)->Release();
}
void releaseDevice(Direct3DDevice* device) {
    Direct3D8Calls::of(device)->Release();
}
void releaseObject(Direct3DObject* object) {
    Direct3D8Calls::of(object)->Release();
}

}  // namespace device_form
