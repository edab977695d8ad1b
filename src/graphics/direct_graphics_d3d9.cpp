// DirectGraphics on Direct3D 9: the device calls over the Direct3D 9 form, and its present
// parameters, which carry a multisample quality and a presentation interval.
#include "graphics/d3d9_form.h"

// Passes the DirectGraphics methods and the device_form functions on to Direct3D9Calls, with the
// object itself handed over as the first argument where a method needs its state. The one piece of
// work done here is the present parameters: the shared fields are filled first, then the two that
// Direct3D 9 adds are copied over them. The device_form functions let code such as Texture create
// and release device objects without naming a Direct3D 9 type.
D3DPRESENT_PARAMETERS Direct3D9Form::parametersOf(const ::PresentParameters& parameters) {
    D3DPRESENT_PARAMETERS out = Direct3D9Calls::commonParametersOf(parameters);
    out.MultiSampleQuality = parameters.MultiSampleQuality;
    out.PresentationInterval = parameters.PresentationInterval;
    return out;
}

bool DirectGraphics::init(HINSTANCE newInstance, HWND newWindow, int width, int height,
                          bool startFullScreen, const char* textureInfoPath) {
    return Direct3D9Calls::init(*this, newInstance, newWindow, width, height, startFullScreen,
                                textureInfoPath);
}
bool DirectGraphics::restoreDevice() {
    return Direct3D9Calls::restoreDevice(*this);
}
bool DirectGraphics::toggleFullScreen() {
    return Direct3D9Calls::toggleFullScreen(*this);
}
void DirectGraphics::renderFrame() {
    Direct3D9Calls::renderFrame(*this);
}
void DirectGraphics::drawQuad(const DrawItem& item) {
    Direct3D9Calls::drawQuad(*this, item);
}

namespace device_form {

// On success the caller holds one reference to the new texture and gives it back through release,
// as Texture::releaseTexture does.
bool createTexture(Direct3DDevice* device, const void* bytes, std::uint32_t size,
                   DeviceTexture** texture, std::int32_t* imageWidth, std::int32_t* imageHeight) {
    return Direct3D9Calls::createTexture(device, bytes, size, texture, imageWidth, imageHeight);
}
void addRef(DeviceTexture* texture) {
    Direct3D9Calls::of(texture)->AddRef();
}
// Gives up one reference; the pointer must not be used afterwards unless another reference is
// held.
void release(DeviceTexture* texture) {
    Direct3D9Calls::of(texture)->Release();
}
void releaseDevice(Direct3DDevice* device) {
    Direct3D9Calls::of(device)->Release();
}
void releaseObject(Direct3DObject* object) {
    Direct3D9Calls::of(object)->Release();
}

}  // namespace device_form
