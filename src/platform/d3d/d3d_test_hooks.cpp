// The Direct3D test hooks over the shared software device.
#include "platform/d3d/d3d_test_hooks.h"

#include <png.h>

#include <algorithm>
#include <cstdio>

#include "platform/d3d/d3d9.h"
#include "platform/d3d/d3d_device_log.h"
#include "platform/d3d/d3d_soft_device.h"
#include "platform/rasterizer/d3d_shading.h"

namespace soft3d {
namespace {

// A function-local static is built on first use, so the list is ready even when it is reached
// during static initialization. Devices stand in creation order, and the last entry is the current
// one. The list holds plain pointers and owns nothing.
std::vector<SoftDevice*>& liveDevices() {
    static std::vector<SoftDevice*> devices;
    return devices;
}

std::vector<std::pair<DWORD, DWORD>>& attempts() {
    static std::vector<std::pair<DWORD, DWORD>> list;
    return list;
}

d3d_hooks::DeviceSettings& lastSettings() {
    static d3d_hooks::DeviceSettings settings;
    return settings;
}

void rememberDevice(SoftDevice* device) {
    liveDevices().push_back(device);
}

// Takes the device out wherever it stands and keeps the order of the rest. With devices 1, 2 and 3
// listed, dropping 3 makes 2 current again, while dropping 1 leaves 3 current. A pointer that is
// not listed changes nothing.
void forgetDevice(SoftDevice* device) {
    auto& devices = liveDevices();
    devices.erase(std::remove(devices.begin(), devices.end(), device), devices.end());
}

void recordAttempt(DWORD deviceType, DWORD flags) {
    attempts().emplace_back(deviceType, flags);
}

// Overwrites the whole record, so just the latest settings can be read back through
// lastDeviceSettings.
void recordSettings(const BackBufferSettings& settings) {
    lastSettings() = d3d_hooks::DeviceSettings{settings.width, settings.height, settings.format,
                                               settings.windowed, settings.refreshRate};
}

// Devices are recorded from the start of the tests on.
struct Installer {
    // Runs as the static installer is constructed, which connects the device log's callbacks to
    // the lists above without a call from any test.
    Installer() {
        deviceLogHooks.noteDeviceMade = rememberDevice;
        deviceLogHooks.noteDeviceGone = forgetDevice;
        deviceLogHooks.recordCreateDeviceAttempt = recordAttempt;
        deviceLogHooks.recordDeviceSettings = recordSettings;
    }
} installer;

}  // namespace
}  // namespace soft3d

namespace d3d_hooks {
namespace {

// The most recently made device that still exists.
soft3d::SoftDevice* currentDevice() {
    const auto& devices = soft3d::liveDevices();
    return devices.empty() ? nullptr : devices.back();
}

}  // namespace

bool deviceExists() {
    return currentDevice() != nullptr;
}

bool readBackBuffer(Frame* frame) {
    const soft3d::SoftDevice* device = currentDevice();
    if (!device)
        return false;
    frame->width = device->backBuffer().width();
    frame->height = device->backBuffer().height();
    frame->pixels = device->backBuffer().pixels();
    return true;
}

bool readPresentedFrame(Frame* frame) {
    const soft3d::SoftDevice* device = currentDevice();
    // The count is checked first because before any present there is no shown frame to hand out;
    // the caller's frame then stays untouched.
    if (!device || device->presentCount() == 0)
        return false;
    frame->width = device->backBuffer().width();
    frame->height = device->backBuffer().height();
    frame->pixels = device->presentedFrame();
    return true;
}

int presentCount() {
    const soft3d::SoftDevice* device = currentDevice();
    return device ? device->presentCount() : 0;
}

bool savePng(const Frame& frame, const std::string& path) {
    // libpng reads height rows of width pixels from the buffer, so a pixel count that does not
    // match would make it read out of bounds. A 640 x 480 frame must hold exactly 307200 pixels.
    if (frame.width <= 0 || frame.height <= 0 ||
        frame.pixels.size() != static_cast<std::size_t>(frame.width) * frame.height) {
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(frame.width);
    image.height = static_cast<png_uint_32>(frame.height);
    image.format = PNG_FORMAT_BGRA;  // little-endian ARGB words
    // The alpha byte is forced to 0xFF on a copy, since the frame is const and a zero alpha would
    // make the picture transparent.
    std::vector<std::uint32_t> opaque(frame.pixels);
    for (std::uint32_t& pixel : opaque)
        pixel |= 0xFF000000u;
    const int written =
        png_image_write_to_file(&image, path.c_str(), 0, opaque.data(), frame.width * 4, nullptr);
    return written != 0;
}

bool saveBackBufferPng(const std::string& path) {
    Frame frame;
    return readBackBuffer(&frame) && savePng(frame, path);
}

void loseDevice() {
    if (soft3d::SoftDevice* device = currentDevice())
        device->loseDevice();
}

// Returns a copy, so a list already fetched survives clearCreateDeviceAttempts.
std::vector<std::pair<DWORD, DWORD>> createDeviceAttempts() {
    return soft3d::attempts();
}
void clearCreateDeviceAttempts() {
    soft3d::attempts().clear();
}
DeviceSettings lastDeviceSettings() {
    return soft3d::lastSettings();
}

void useBaselineShading(bool baseline) {
    soft3d::useBaselineShading(baseline);
}

// The cast yields null both for a null texture and for one of another class, and the frame is then
// left as it was. On success the pixels are copied, so later changes to the texture do not reach
// the frame.
bool readTexture(IDirect3DTexture9* texture, Frame* frame) {
    // Every texture of the layer is also a TextureObject, which holds its image.
    const auto* object = dynamic_cast<const soft3d::TextureObject*>(texture);
    if (!object)
        return false;
    const soft3d::Image& image = object->image();
    frame->width = image.width;
    frame->height = image.height;
    frame->pixels.assign(image.pixels.begin(), image.pixels.end());
    return true;
}

}  // namespace d3d_hooks
