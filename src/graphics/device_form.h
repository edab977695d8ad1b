// The seam between the graphics device and the Direct3D form the program is built against: the
// rest of the graphics code holds Direct3D objects through these opaque handles, and
// zur_graphics_d3d9 or zur_graphics_d3d8 provides the calls that reach them.
#pragma once

#include <cstdint>

// IDirect3D9 or IDirect3D8, IDirect3DDevice9 or IDirect3DDevice8, and their textures.
struct Direct3DObject;
struct Direct3DDevice;
struct DeviceTexture;

namespace device_form {

// Decodes image bytes into a device texture (the loader's fixed arguments: unscaled, power-of-two
// sides, magenta keyed to transparent black). True with the texture and the image size.
bool createTexture(Direct3DDevice* device, const void* bytes, std::uint32_t size,
                   DeviceTexture** texture, std::int32_t* imageWidth, std::int32_t* imageHeight);
void addRef(DeviceTexture* texture);
void release(DeviceTexture* texture);
void releaseDevice(Direct3DDevice* device);
void releaseObject(Direct3DObject* object);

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
