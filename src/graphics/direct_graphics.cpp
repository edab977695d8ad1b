// DirectGraphics outside the device calls: construction and release, device-loss bookkeeping,
// pictures, background, tile set and texture sets; the device calls handed to the installed form.
#include "graphics/direct_graphics.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Manages what the graphics device owns, apart from the Direct3D calls themselves. The constructor
// reserves the draw lists, the load functions fill the pictures and the texture manager, and
// restoreResources passes the device to the pictures again after a Reset. ensureDevice is the gate
// before drawing: it retries the restore while the loss flag is set. The reserved sizes are
// starting capacities, not limits.
constexpr std::size_t kReservedItems = 100;
constexpr std::size_t kReservedTiles = 588;
constexpr std::size_t kSetNameCapacity = 260;

}  // namespace

const DeviceForm* device_form::installedForm = nullptr;

void device_form::install(const DeviceForm& form) {
    installedForm = &form;
}

// A device call without a form would run through a null record: stop loudly instead.
void device_form::stopWithoutForm() {
    std::fprintf(stderr, "graphics device used before a Direct3D form was installed\n");
    std::abort();
}

DirectGraphics::DirectGraphics() {
    for (int layer = 0; layer < DrawLayer::Count; ++layer) {
        spriteLists[layer].reserve(layer == DrawLayer::Tiles ? kReservedTiles : kReservedItems);
        fillLists[layer].reserve(kReservedItems);
    }
}

DirectGraphics::~DirectGraphics() {
    // Textures and queued quads hold device references, and member destructors run only after this
    // body, so they are emptied before the device goes.
    releaseAll();
    if (device)
        device_form::releaseDevice(device);
    device = nullptr;
    if (direct3D)
        device_form::releaseObject(direct3D);
    direct3D = nullptr;
}

bool DirectGraphics::init(HINSTANCE newInstance, HWND newWindow, int width, int height,
                          bool startFullScreen, const char* textureInfoPath) {
    return device_form::installed().init(*this, newInstance, newWindow, width, height,
                                         startFullScreen, textureInfoPath);
}
// Without a device there is nothing to restore, switch or draw, and no form is needed to say so.
bool DirectGraphics::restoreDevice() {
    return device && device_form::installed().restoreDevice(*this);
}
bool DirectGraphics::toggleFullScreen() {
    return device && device_form::installed().toggleFullScreen(*this);
}
void DirectGraphics::renderFrame() {
    if (device)
        device_form::installed().renderFrame(*this);
}
void DirectGraphics::drawQuad(const DrawItem& item) {
    device_form::installed().drawQuad(*this, item);
}

bool DirectGraphics::ensureDevice() {
    if (deviceLost)
        deviceLost = !restoreDevice();
    return !deviceLost;
}

// Runs before each Reset. Textures from createTexture lie in the managed pool, which need not be
// released for it.
void DirectGraphics::onDeviceLost() {}

void DirectGraphics::restoreResources() {
    eventPicture.restore(device);
    background.restore(device);
    tileset.restore(device);
    textures.restoreTextures();
}

bool DirectGraphics::loadPicture(const char* name) {
    return eventPicture.load(device, name, 0);
}

void DirectGraphics::releasePicture() {
    eventPicture.destroy();
}

bool DirectGraphics::loadBackground(const char* name) {
    return background.load(device, name, 0);
}

bool DirectGraphics::loadTileset(const std::uint8_t* bytes, std::uint32_t size) {
    // A zero length would make the bytes an entry name; it is an empty image instead.
    if (size == 0) {
        tileset.destroy();
        return false;
    }
    return tileset.load(device, bytes, size);
}

bool DirectGraphics::loadTextureSet(const char* setName) {
    if (!setName)
        return false;
    char upper[kSetNameCapacity] = {};
    // The last byte stays zero, so a name is cut at 259 bytes and always terminated. Only ASCII
    // letters change: "stage1.csv" looks up "STAGE1.CSV".
    std::strncpy(upper, setName, kSetNameCapacity - 1);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    const TextureSetInfo* set = textureInfo.findSet(upper);
    if (!set)
        return false;
    for (const auto& [fileName, file] : set->textures) {
        // The file name is also the key under which the frames are registered below.
        textures.loadTexture(fileName.c_str(), fileName.c_str(), 0);
        for (const auto& [spriteId, rect] : file.sprites) {
            textures.registerFrame(fileName.c_str(), static_cast<int>(spriteId), &rect);
        }
    }
    return true;
}

void DirectGraphics::setViewRect(int left, int top, int right, int bottom) {
    viewRect = RECT{left, top, right, bottom};
}

void DirectGraphics::releaseAll() {
    textures.clear();
    tileset.destroy();
    background.destroy();
    eventPicture.destroy();
    clearAllLayers();
    clearFillLists();
}
