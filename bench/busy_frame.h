// The busy frame of the render benchmark, described once for every peer that draws it: the
// stretched background, 588 map tiles, 600 sprites of 64 x 64 pixels in all five blend modes
// (half of them mirrored, every tenth turned) and 10 fills, with their images and the order in
// which the game's render pass draws them.
#pragma once

#include <cstdint>
#include <vector>

namespace busy_frame {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr int kBackgroundSide = 1024;  // stretched over the whole screen
constexpr int kTileSetSide = 512;      // 16 x 16 cells of 32 x 32
constexpr int kTileSide = 32;
constexpr int kSheetSide = 256;  // 4 x 4 sprites of 64 x 64
constexpr int kSpriteSide = 64;

// Blend modes by the game's numbers: Opaque 0, Alpha 1, Add 2, AlphaModulate 3 (texture alpha
// times vertex alpha), AddAlphaModulate 4.
enum Blend { kOpaque = 0, kAlpha = 1, kAdd = 2, kAlphaModulate = 3, kAddAlphaModulate = 4 };

struct Tile {
    std::uint8_t cell;  // column cell & 15, row cell >> 4 of the tile set
    int x, y;           // top-left corner on the screen
};

struct Sprite {
    int id;    // its cell of the sheet: column id % 4, row id / 4
    int x, y;  // centre on the screen
    int layer;
    int blend;
    int angle;  // 1024 steps a turn, clockwise
    std::uint32_t colour;
    bool facingRight;  // false: mirrored left to right
};

struct Fill {
    int layer;
    int left, top, right, bottom;
    std::uint32_t colour;  // blended by its alpha
};

struct Frame {
    std::vector<Tile> tiles;  // drawn with the Alpha states
    std::vector<Sprite> sprites;
    std::vector<Fill> fills;
};

const Frame& frame();

// One draw of the frame, in the render pass's order: the background, the tiles, then layers 10
// down to 0, each with its sprites and then its fills.
struct Draw {
    enum Kind { Background, Tile, Sprite, Fill } kind;
    int index;  // into the frame's list of that kind
};
const std::vector<Draw>& drawOrder();

// A8R8G8B8 images, not premultiplied: the sheet with opaque, soft and empty texels, the opaque
// background and tile set.
std::vector<std::uint32_t> sheetPixels();
std::vector<std::uint32_t> backgroundPixels();
std::vector<std::uint32_t> tileSetPixels();

}  // namespace busy_frame
