// Queueing into the draw layers: screen and world sprites, fill rectangles, the event picture,
// the background and map tiles.
#include "graphics/direct_graphics.h"

#include <cmath>

#include "maths/geometry.h"

namespace {

// Turns sprites, fill rectangles, the picture, the background and tiles into four-cornered quads
// and queues them by layer; nothing is drawn here. The sprite calls look up a frame by id and
// place it either from its top-left corner on the screen or around its centre in the world, and
// both ways end in appendSprite. Fills go to lists of their own, so sprites and fills are emptied
// by separate calls. World positions are turned into screen positions while queueing, so viewRect
// must be up to date before the call; a later move of the view leaves queued quads where they are.
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

// With z 0 and rhw 1 the position is already in screen pixels, which the pre-transformed vertex
// format expects.
SpriteVertex vertex(double x, double y, std::uint32_t argb, float u, float v) {
    return SpriteVertex{static_cast<float>(x), static_cast<float>(y), 0.0f, 1.0f, argb, u, v};
}

}  // namespace

// Does not test the layer: callers pass a constant or have asked isLayer first. The corners must
// come in the fan order that DrawItem describes.
void DirectGraphics::appendSprite(int layer, DeviceTexture* texture, int blend,
                                  const SpriteVertex (&v)[4]) {
    DrawItem& item = spriteLists[layer].emplace_back();
    item.texture = DeviceTextureRef(texture);
    item.blend = blend;
    for (int i = 0; i < 4; ++i)
        item.vertices[i] = v[i];
}

void DirectGraphics::fillRect(int layer, int left, int top, int right, int bottom,
                              std::uint32_t argb) {
    if (!isLayer(layer))
        return;
    // The item's texture stays unset, so the corners' texture coordinates are all 0 and only argb
    // gives the colour.
    DrawItem& item = fillLists[layer].emplace_back();
    item.blend = BlendMode::Alpha;
    item.vertices[0] = vertex(left, top, argb, 0, 0);
    item.vertices[1] = vertex(right, top, argb, 0, 0);
    item.vertices[2] = vertex(right, bottom, argb, 0, 0);
    item.vertices[3] = vertex(left, bottom, argb, 0, 0);
}

// An unknown layer or sprite id queues nothing and reports nothing.
void DirectGraphics::drawSprite(int layer, int spriteId, int x, int y, bool facingRight, int blend,
                                std::uint32_t argb, int angle, float scaleX, float scaleY) {
    if (!isLayer(layer))
        return;
    const SpriteFrame* frame = textures.findFrame(spriteId);
    if (!frame)
        return;
    // Layers 0 to 2 take x and y as the top-left corner on the screen and ignore facingRight and
    // angle; higher layers take them as the centre in the world.
    if (layer <= DrawLayer::LastScreenLayer) {
        addScreenSprite(layer, spriteId, x, y, blend, argb, frame, scaleX, scaleY);
    } else {
        addWorldSprite(layer, spriteId, x, y, facingRight, blend, argb, angle, scaleX, scaleY,
                       frame);
    }
}

void DirectGraphics::drawSpriteAt(int layer, int spriteId, const FixedVec* position,
                                  bool facingRight, int blend, std::uint32_t argb, int angle,
                                  float scaleX, float scaleY) {
    // The position is read only after this test, so a null one draws nothing.
    if (!isLayer(layer) || !position)
        return;
    const SpriteFrame* frame = textures.findFrame(spriteId);
    if (!frame)
        return;
    // Places around the centre in the world on every layer, even 0 to 2, where drawSprite would
    // place by the corner.
    addWorldSprite(layer, spriteId, position->pixelX(), position->pixelY(), facingRight, blend,
                   argb, angle, scaleX, scaleY, frame);
}

void DirectGraphics::addScreenSprite(int layer, int, int x, int y, int blend, std::uint32_t argb,
                                     const SpriteFrame* frame, float scaleX, float scaleY) {
    // The full size is twice the half size, so its limit doubles too.
    const double maxSize = 2.0 * kMaxSpriteHalfSize;
    // With x 100, half width 16 and scale 1.5 the right edge is 100 + 48 = 148. A fractional edge
    // is cut towards zero: scale 0.3 gives 109.6, hence 109.
    const double x1 = std::trunc(x + heldWithin(2.0 * frame->halfWidth * scaleX, maxSize));
    const double y1 = std::trunc(y + heldWithin(2.0 * frame->halfHeight * scaleY, maxSize));
    const SpriteVertex v[4] = {
        vertex(x, y, argb, frame->uLeft, frame->vTop),
        vertex(x1, y, argb, frame->uRight, frame->vTop),
        vertex(x1, y1, argb, frame->uRight, frame->vBottom),
        vertex(x, y1, argb, frame->uLeft, frame->vBottom),
    };
    appendSprite(layer, frame->texture->deviceTexture(), blend, v);
}

void DirectGraphics::addWorldSprite(int layer, int, int x, int y, bool facingRight, int blend,
                                    std::uint32_t argb, int angle, float scaleX, float scaleY,
                                    const SpriteFrame* frame) {
    // Held within the limit before the cast, since converting NaN or a value beyond int would be
    // undefined whatever the scale.
    const auto a =
        static_cast<std::int32_t>(heldWithin(frame->halfWidth * scaleX, kMaxSpriteHalfSize));
    const auto b =
        static_cast<std::int32_t>(heldWithin(frame->halfHeight * scaleY, kMaxSpriteHalfSize));
    // Never less than the corners' distance in any rotation; 64-bit, as x and y may be any int.
    const std::int64_t reach = std::int64_t{a} + b;
    // Quads wholly outside the view are not queued. With a 16, b 8 and a view starting at 100,
    // reach is 24: x 75 ends at 99 and is dropped, x 76 just touches the edge and stays.
    if (x + reach < viewRect.left || x - reach > viewRect.right || y + reach < viewRect.top ||
        y - reach > viewRect.bottom) {
        return;
    }
    // The corners are laid around the origin and moved to the centre only after the rotation, so
    // the sprite turns about its own middle.
    std::int32_t cornerX[4] = {-a, a, a, -a};
    std::int32_t cornerY[4] = {-b, -b, b, b};
    if (angle != 0) {
        for (int i = 0; i < 4; ++i)
            rotatePoint(cornerX[i], cornerY[i], angle);
    }
    // Subtracted as double, because x may be any int and an int difference could overflow.
    const double cx = static_cast<double>(x) - viewRect.left;
    const double cy = static_cast<double>(y) - viewRect.top;
    // Facing left swaps the texture's sides and leaves the corners alone, so mirroring does not
    // change the direction of the rotation.
    const float uOfLeft = facingRight ? frame->uLeft : frame->uRight;
    const float uOfRight = facingRight ? frame->uRight : frame->uLeft;
    const SpriteVertex v[4] = {
        vertex(cx + cornerX[0], cy + cornerY[0], argb, uOfLeft, frame->vTop),
        vertex(cx + cornerX[1], cy + cornerY[1], argb, uOfRight, frame->vTop),
        vertex(cx + cornerX[2], cy + cornerY[2], argb, uOfRight, frame->vBottom),
        vertex(cx + cornerX[3], cy + cornerY[3], argb, uOfLeft, frame->vBottom),
    };
    appendSprite(layer, frame->texture->deviceTexture(), blend, v);
}

void DirectGraphics::drawPicture() {
    // Also guards the divisions below, since the texture sizes are 0 until a first load succeeds.
    if (!eventPicture.isLoaded())
        return;
    const int w = eventPicture.imageWidth();
    const int h = eventPicture.imageHeight();
    // The image may fill only part of its power-of-two texture: 640 by 480 on 1024 by 512 gives su
    // 0.625 and sv 0.9375.
    const float su = static_cast<float>(w) / eventPicture.textureWidth();
    const float sv = static_cast<float>(h) / eventPicture.textureHeight();
    const SpriteVertex v[4] = {
        vertex(0, 0, kWhite, 0, 0),
        vertex(w, 0, kWhite, su, 0),
        vertex(w, h, kWhite, su, sv),
        vertex(0, h, kWhite, 0, sv),
    };
    appendSprite(DrawLayer::Front, eventPicture.deviceTexture(), BlendMode::Opaque, v);
}

void DirectGraphics::drawBackground() {
    const SpriteVertex v[4] = {
        vertex(0, 0, kWhite, 0, 0),
        vertex(kScreenWidth, 0, kWhite, 1, 0),
        vertex(kScreenWidth, kScreenHeight, kWhite, 1, 1),
        vertex(0, kScreenHeight, kWhite, 0, 1),
    };
    appendSprite(DrawLayer::Background, nullptr, BlendMode::Opaque, v);
}

// x and y are screen pixels here: viewRect is neither subtracted nor used to drop tiles outside
// the view.
void DirectGraphics::drawTile(std::uint8_t tile, int x, int y, std::uint32_t argb, int blend) {
    // The low four bits choose one of 16 columns and the high four one of 16 rows. Tile 0x25 is
    // column 5, row 2: u from 0.3125 to 0.375, v from 32 / 256 = 0.125 to 0.1875.
    const float uLeft = static_cast<float>(tile & 0x0F) / 16.0f;
    const float vTop = static_cast<float>(tile & 0xF0) / 256.0f;
    const float uRight = uLeft + 0.0625f;
    const float vBottom = vTop + 0.0625f;
    const SpriteVertex v[4] = {
        vertex(x, y, argb, uLeft, vTop),
        vertex(x + kTileSize, y, argb, uRight, vTop),
        vertex(x + kTileSize, y + kTileSize, argb, uRight, vBottom),
        vertex(x, y + kTileSize, argb, uLeft, vBottom),
    };
    appendSprite(DrawLayer::Tiles, nullptr, blend, v);
}

// Empties the sprite lists only; queued fills stay until clearFillLists.
void DirectGraphics::clearAllLayers() {
    for (auto& list : spriteLists)
        list.clear();
}

void DirectGraphics::clearLayer(int layer) {
    if (isLayer(layer))
        spriteLists[layer].clear();
}

void DirectGraphics::clearFillLists() {
    for (auto& list : fillLists)
        list.clear();
}
