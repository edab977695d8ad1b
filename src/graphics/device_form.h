// The seam between the graphics device and the Direct3D form the program is built against: the
// rest of the graphics code holds Direct3D objects through these opaque handles and reaches them
// through the record of calls that zur_graphics_d3d9 or zur_graphics_d3d8 gives. The forms build
// on the graphics device, so the device finds its form at run time, installed once at start.
#pragma once

#include <cstdint>

#include "platform/common/win_types.h"

// IDirect3D9 or IDirect3D8, IDirect3DDevice9 or IDirect3DDevice8, and their textures.
struct Direct3DObject;
struct Direct3DDevice;
struct DeviceTexture;
class DirectGraphics;
struct DrawItem;

// The device calls in which the two forms differ, written once over the form in
// graphics/device_calls.h.
struct DeviceForm {
    bool (*init)(DirectGraphics& graphics, HINSTANCE instance, HWND window, int width, int height,
                 bool fullScreen, const char* textureInfoPath);
    bool (*restoreDevice)(DirectGraphics& graphics);
    bool (*toggleFullScreen)(DirectGraphics& graphics);
    void (*renderFrame)(DirectGraphics& graphics);
    void (*drawQuad)(DirectGraphics& graphics, const DrawItem& item);
    // Decodes image bytes into a device texture (the loader's fixed arguments: unscaled,
    // power-of-two sides, magenta keyed to transparent black). True with the texture and the
    // image size.
    bool (*createTexture)(Direct3DDevice* device, const void* bytes, std::uint32_t size,
                          DeviceTexture** texture, std::int32_t* imageWidth,
                          std::int32_t* imageHeight);
    void (*addRef)(DeviceTexture* texture);
    void (*release)(DeviceTexture* texture);
    void (*releaseDevice)(Direct3DDevice* device);
    void (*releaseObject)(Direct3DObject* object);
};

// The form of the one form library a program links: zur_graphics_d3d9 and zur_graphics_d3d8
// each define it, so that the program's code is the same for both.
const DeviceForm& linkedDeviceForm();

namespace device_form {

// The program installs its form before the graphics device starts; a test installs the one it
// links. Every device call below and in DirectGraphics goes to it.
void install(const DeviceForm& form);

// Read inline: a queued quad counts its texture reference through it.
extern const DeviceForm* installedForm;
[[noreturn]] void stopWithoutForm();

// The installed form; stops the program with a message when none was installed.
inline const DeviceForm& installed() {
    if (installedForm == nullptr) {
        stopWithoutForm();
    }
    return *installedForm;
}

inline bool createTexture(Direct3DDevice* device, const void* bytes, std::uint32_t size,
                          DeviceTexture** texture, std::int32_t* imageWidth,
                          std::int32_t* imageHeight) {
    // Without a device nothing is made, and no form is needed to say so.
    return device != nullptr &&
           installed().createTexture(device, bytes, size, texture, imageWidth, imageHeight);
}
inline void addRef(DeviceTexture* texture) {
    installed().addRef(texture);
}
inline void release(DeviceTexture* texture) {
    installed().release(texture);
}
inline void releaseDevice(Direct3DDevice* device) {
    installed().releaseDevice(device);
}
inline void releaseObject(Direct3DObject* object) {
    installed().releaseObject(object);
}

}  // namespace device_form

// One counted reference to a device texture, so that a queued quad keeps its texture alive
// even when the texture it came from is made again or destroyed.
class DeviceTextureRef {
  public:
    DeviceTextureRef() = default;
    explicit DeviceTextureRef(DeviceTexture* texture) : texture_(texture) {
        if (texture_)
            device_form::addRef(texture_);
    }
    DeviceTextureRef(const DeviceTextureRef& other) : DeviceTextureRef(other.texture_) {}
    DeviceTextureRef(DeviceTextureRef&& other) noexcept : texture_(other.texture_) {
        other.texture_ = nullptr;
    }
    DeviceTextureRef& operator=(DeviceTextureRef other) noexcept {
        DeviceTexture* held = texture_;
        texture_ = other.texture_;
        other.texture_ = held;
        return *this;
    }
    ~DeviceTextureRef() {
        if (texture_)
            device_form::release(texture_);
    }

    DeviceTexture* get() const { return texture_; }
    explicit operator bool() const { return texture_ != nullptr; }

  private:
    DeviceTexture* texture_ = nullptr;
};
