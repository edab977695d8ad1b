// A device texture made from an entry of "ZUR.pack" or from image bytes, keeping its source so
// that it can be made again after a device reset; and a sprite's rectangle on it.
#pragma once

#include <cstdint>
#include <memory>

#include "data/texture_info_table.h"
#include "graphics/device_form.h"

// The smallest power of two not below n (n from 1 up).
int nextPowerOfTwo(int n);

class Texture {
  public:
    Texture();
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // size 0: data is a NUL-terminated entry name of "ZUR.pack"; otherwise image bytes.
    bool load(Direct3DDevice* device, const void* data, std::uint32_t size);
    bool loadFile(Direct3DDevice* device, const char* name);
    bool loadMemory(Direct3DDevice* device, const void* bytes, std::uint32_t size);
    bool createFromArchive(Direct3DDevice* device);
    bool createFromMemory(Direct3DDevice* device);
    // Makes the device texture again from the kept source (after a device reset).
    bool restore(Direct3DDevice* device);
    void destroy();
    void releaseTexture();

    bool isLoaded() const { return texture_ != nullptr; }
    DeviceTexture* deviceTexture() const { return texture_; }
    std::int32_t textureWidth() const { return textureWidth_; }
    std::int32_t textureHeight() const { return textureHeight_; }
    std::int32_t imageWidth() const { return imageWidth_; }
    std::int32_t imageHeight() const { return imageHeight_; }
    std::uint32_t sourceSize() const { return sourceSize_; }
    bool hasSource() const { return source_ != nullptr; }

  private:
    bool createFromBytes(Direct3DDevice* device, const void* bytes, std::uint32_t size);

    DeviceTexture* texture_ = nullptr;  // one reference owned
    std::int32_t textureWidth_ = 0;
    std::int32_t textureHeight_ = 0;
    std::int32_t imageWidth_ = 0;
    std::int32_t imageHeight_ = 0;
    std::uint32_t sourceSize_ = 0;  // 0: the source is an entry name
    std::unique_ptr<std::uint8_t[]> source_;
};

// The largest half size of a sprite in pixels, scaled or not: far beyond any image, and small
// enough that sums and rotations of two stay well inside int.
constexpr std::int32_t kMaxSpriteHalfSize = 1 << 24;

// The texture coordinates of a frame are held within -this to this: beyond it a rectangle
// repeats its texture a thousand times over, which only a damaged table asks for, and the
// rasteriser's fixed-point texel steps stay in range.
constexpr float kMaxTextureCoordinate = 1024;

// `pixels` held within -limit to limit, NaN giving 0, so that it converts to int whatever
// rectangle or scale it came from.
double heldWithin(double pixels, double limit);

// A sprite id's rectangle on a texture, with its half size in whole pixels.
struct SpriteFrame {
    std::int32_t id = 0;
    Texture* texture = nullptr;  // owned by the TextureManager
    std::int32_t halfWidth = 0;
    std::int32_t halfHeight = 0;
    float uLeft = 0;
    float vTop = 0;
    float uRight = 0;
    float vBottom = 0;

    void set(int spriteId, Texture* owner, const SpriteRect* rect);
    bool operator<(const SpriteFrame& other) const { return id < other.id; }
};
