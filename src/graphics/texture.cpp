// Textures made from archive entries or image bytes, and sprite frames on them.
#include "graphics/texture.h"

#include <cstring>

#include "data/archive.h"
#include "data/byte_buffer.h"

// Loads a texture from an archive entry or from image bytes, and measures sprite frames on it.
// Each load first copies its source, name or bytes, and then creates the device texture from that
// copy, so restore can repeat the second step alone. The image size and the power-of-two texture
// size recorded at creation are what SpriteFrame::set uses to turn a rectangle into pixels and
// texture coordinates, so a texture must be loaded before frames are set on it.
int nextPowerOfTwo(int n) {
    int power = 1;
    while (power < n)
        power *= 2;
    return power;
}

Texture::Texture() = default;

Texture::~Texture() {
    destroy();
}

bool Texture::load(Direct3DDevice* device, const void* data, std::uint32_t size) {
    if (size != 0)
        return loadMemory(device, data, size);
    return loadFile(device, static_cast<const char*>(data));
}

bool Texture::loadFile(Direct3DDevice* device, const char* name) {
    destroy();
    if (!name)
        return false;
    // Counts the terminating NUL, since the copy is later read back as a C string.
    const std::size_t length = std::strlen(name) + 1;
    source_.reset(new std::uint8_t[length]);
    std::memcpy(source_.get(), name, length);
    // Size 0 marks the source as a name; createFromArchive and restore depend on it.
    sourceSize_ = 0;
    return createFromArchive(device);
}

bool Texture::loadMemory(Direct3DDevice* device, const void* bytes, std::uint32_t size) {
    destroy();
    // Size 0 is refused because the stored bytes would afterwards be taken for an entry name.
    if (size == 0 || !bytes)
        return false;
    source_.reset(new std::uint8_t[size]);
    std::memcpy(source_.get(), bytes, size);
    sourceSize_ = size;
    return createFromMemory(device);
}

bool Texture::createFromArchive(Direct3DDevice* device) {
    if (!source_ || sourceSize_ != 0)
        return false;
    ByteBuffer bytes;
    packArchive.read(reinterpret_cast<const char*>(source_.get()), bytes);
    return createFromBytes(device, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

bool Texture::createFromMemory(Direct3DDevice* device) {
    if (!source_ || sourceSize_ == 0)
        return false;
    return createFromBytes(device, source_.get(), sourceSize_);
}

// Works after releaseTexture, which keeps the source, but not after destroy, which drops it.
bool Texture::restore(Direct3DDevice* device) {
    if (!source_)
        return false;
    return sourceSize_ != 0 ? createFromMemory(device) : createFromArchive(device);
}

bool Texture::createFromBytes(Direct3DDevice* device, const void* bytes, std::uint32_t size) {
    // The old texture goes first, so a failed creation leaves the object not loaded, though its
    // source remains for another try.
    releaseTexture();
    std::int32_t width = 0;
    std::int32_t height = 0;
    DeviceTexture* created = nullptr;
    if (!device_form::createTexture(device, bytes, size, &created, &width, &height)) {
        return false;
    }
    texture_ = created;
    imageWidth_ = width;
    imageHeight_ = height;
    textureWidth_ = nextPowerOfTwo(width);
    textureHeight_ = nextPowerOfTwo(height);
    return true;
}

void Texture::destroy() {
    releaseTexture();
    source_.reset();
    sourceSize_ = 0;
}

void Texture::releaseTexture() {
    if (texture_)
        device_form::release(texture_);
    // Cleared so that a second call, or the destructor, does not release the same reference twice.
    texture_ = nullptr;
}

double heldWithin(double pixels, double limit) {
    // Written as a negation because every comparison with NaN is false: NaN enters here, fails the
    // test below 0 and gives 0, while minus infinity gives -limit.
    if (!(pixels > -limit))  // also NaN
        return pixels < 0 ? -limit : 0;
    return pixels < limit ? pixels : limit;
}

void SpriteFrame::set(int spriteId, Texture* owner, const SpriteRect* rect) {
    id = spriteId;
    texture = owner;
    const double imageWidth = owner->imageWidth();
    const double imageHeight = owner->imageHeight();
    // The rectangle's edges are fractions of the image: 0.25 to 0.75 of a 128 pixel width is 64
    // pixels, so the half width is 32.
    halfWidth = static_cast<std::int32_t>(
        heldWithin(imageWidth * (double(rect->right) - rect->left) / 2, kMaxSpriteHalfSize));
    halfHeight = static_cast<std::int32_t>(
        heldWithin(imageHeight * (double(rect->bottom) - rect->top) / 2, kMaxSpriteHalfSize));
    // Rescales from fractions of the image to fractions of the texture: an image 100 wide on a
    // texture 128 wide gives 0.78125, where its right edge lies.
    const float su = static_cast<float>(imageWidth / owner->textureWidth());
    const float sv = static_cast<float>(imageHeight / owner->textureHeight());
    const auto coordinate = [](float scale, float edge) {
        return static_cast<float>(heldWithin(scale * edge, kMaxTextureCoordinate));
    };
    uLeft = coordinate(su, rect->left);
    vTop = coordinate(sv, rect->top);
    uRight = coordinate(su, rect->right);
    vBottom = coordinate(sv, rect->bottom);
}
