// The queued quad and its vertex, blend modes and draw layers of the graphics device.
#pragma once

#include <cstdint>

#include "graphics/device_form.h"

// One pre-transformed vertex in the device's layout XYZRHW, DIFFUSE, TEX1 (28 bytes).
struct SpriteVertex {
    float x;
    float y;
    float z;
    float rhw;
    std::uint32_t diffuse;  // ARGB
    float u;
    float v;
};
static_assert(sizeof(SpriteVertex) == 28, "SpriteVertex is handed to the device as it stands");

constexpr std::uint32_t kSpriteVertexFormat = 0x144;  // XYZRHW | DIFFUSE | TEX1

// Any other value draws as Alpha.
struct BlendMode {
    enum : std::int32_t {
        Opaque = 0,
        Alpha = 1,
        Add = 2,
        AlphaModulate = 3,     // texture alpha times vertex alpha
        AddAlphaModulate = 4,  // added, weighted by texture alpha times vertex alpha
    };
};

// 0 lies in front, 10 at the back of the sprite layers; the render pass draws 13, 11, 10 to 0.
struct DrawLayer {
    enum : std::int32_t {
        Front = 0,
        LastScreenLayer = 2,  // drawSprite places by the top-left corner up to this layer
        Back = 10,
        Tiles = 11,
        Unused = 12,
        Background = 13,
        Count = 14,
    };
};

// One quad queued for drawing; vertices in fan order top-left, top-right, bottom-right,
// bottom-left.
struct DrawItem {
    DeviceTextureRef texture;  // none for fills, the background and tiles
    std::int32_t blend = BlendMode::Alpha;
    SpriteVertex vertices[4] = {};
};
