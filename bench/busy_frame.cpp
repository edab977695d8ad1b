// The busy frame: a fixed pseudo-random scene, the same for every peer.
#include "busy_frame.h"

namespace busy_frame {
namespace {

// Computes the scene the peers draw and the images it needs. Scene and draw order are built on
// first use and kept for the rest of the process, while each call for an image computes it afresh.
// A draw is only a kind and an index, so it makes sense only beside the lists of this same frame.
constexpr int kSprites = 600;
constexpr int kTileColumns = 28;
constexpr int kTileRows = 21;  // 588 tiles, the map's view with a border
constexpr int kFills = 10;
constexpr int kFrontLayer = 0;
constexpr int kBackLayer = 10;  // the back of the layers with sprites and fills

Frame makeFrame() {
    Frame f;
    for (int row = 0; row < kTileRows; ++row) {
        for (int column = 0; column < kTileColumns; ++column) {
            // The cell wraps at 256: row 20, column 27 gives 347, stored as 91. The offsets start
            // the grid left of and above the screen.
            f.tiles.push_back(Tile{static_cast<std::uint8_t>(row * 16 + column),
                                   column * kTileSide - 32, row * kTileSide - 16});
        }
    }
    std::uint32_t state = 12345;
    auto next = [&] {
        // Unsigned arithmetic wraps, so the sequence is the same everywhere. An added or dropped
        // next() changes the sprites after it.
        state = state * 1103515245u + 12345u;
        return state >> 8;
    };
    for (int i = 0; i < kSprites; ++i) {
        Sprite s;
        s.id = static_cast<int>(next() % 16);
        s.x = static_cast<int>(next() % kScreenWidth);
        s.y = static_cast<int>(next() % kScreenHeight);
        s.layer = 3 + s.id % 8;
        s.blend = i % 5;
        // i % 10 == 0 implies i % 5 == 0 and an even i, so the turned sprites are all opaque and
        // unmirrored.
        s.angle = (i % 10 == 0) ? static_cast<int>(next() % 1024) : 0;
        s.colour = (i % 3 == 0) ? 0xFFFFFFFFu : 0x80FF8040u;
        s.facingRight = (i % 2) == 0;
        f.sprites.push_back(s);
    }
    for (int i = 0; i < kFills; ++i)
        f.fills.push_back(Fill{i % 11, i * 70, i * 50, i * 70 + 120, i * 50 + 90, 0x60000000u});
    return f;
}

std::vector<Draw> makeDrawOrder(const Frame& f) {
    std::vector<Draw> order{Draw{Draw::Background, 0}};
    for (int i = 0; i < static_cast<int>(f.tiles.size()); ++i)
        order.push_back(Draw{Draw::Tile, i});
    // Each pass picks one layer and keeps the list order within it; an item outside layers 10 to 0
    // would get no draw.
    for (int layer = kBackLayer; layer >= kFrontLayer; --layer) {
        for (int i = 0; i < static_cast<int>(f.sprites.size()); ++i) {
            if (f.sprites[i].layer == layer)
                order.push_back(Draw{Draw::Sprite, i});
        }
        for (int i = 0; i < static_cast<int>(f.fills.size()); ++i) {
            if (f.fills[i].layer == layer)
                order.push_back(Draw{Draw::Fill, i});
        }
    }
    return order;
}

std::vector<std::uint32_t> opaquePattern(int side, std::uint32_t seed) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(side) * side);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xFF000000u | ((static_cast<std::uint32_t>(i) * seed) & 0xFFFFFF);
    return pixels;
}

}  // namespace

const Frame& frame() {
    static const Frame f = makeFrame();
    return f;
}

const std::vector<Draw>& drawOrder() {
    static const std::vector<Draw> order = makeDrawOrder(frame());
    return order;
}

std::vector<std::uint32_t> sheetPixels() {
    std::vector<std::uint32_t> pixels(kSheetSide * kSheetSide);
    for (int y = 0; y < kSheetSide; ++y) {
        for (int x = 0; x < kSheetSide; ++x) {
            const int dx = x % kSpriteSide - 32;
            const int dy = y % kSpriteSide - 32;
            const int r2 = dx * dx + dy * dy;
            // Full alpha inside radius 20, falling to 6 just inside radius 30, then zero. At dx
            // 25, dy 0 it is 255 - 225 / 2 = 143.
            const std::uint32_t alpha = r2 < 400 ? 255 : r2 < 900 ? 255 - (r2 - 400) / 2 : 0;
            // x must stay below 256, or red would spill into the alpha bits.
            pixels[y * kSheetSide + x] = (alpha << 24) | (x << 16) | (y << 8) | ((x ^ y) & 0xFF);
        }
    }
    return pixels;
}

std::vector<std::uint32_t> backgroundPixels() {
    return opaquePattern(kBackgroundSide, 2654435761u);
}

std::vector<std::uint32_t> tileSetPixels() {
    return opaquePattern(kTileSetSide, 40503u);
}

}  // namespace busy_frame
