// Drawing tests' texture set, in which every sprite has its own cell of one white sheet, and the
// read-back of a draw layer into sprite ids and screen boxes.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/direct_graphics.h"
#include "graphics/graphics_test_support.h"

namespace drawn_sprites {

struct Drawn {
    int sprite;
    std::uint32_t colour;
    std::int32_t blend;
    float left, top, right, bottom;
    bool axisAligned;

    float centreX() const { return (left + right) / 2; }
    float centreY() const { return (top + bottom) / 2; }
    float width() const { return right - left; }
    float height() const { return bottom - top; }
};

// Writes "ZUR.pack" and "ZUR.TIP" into the working folder: the image `image` of `cells` by
// `cells` cells of `cellPixels`, the sprite ids[i] on cell i, listed under `list`.
inline void writeSheet(const std::string& image, const std::string& list,
                       const std::vector<int>& ids, int cells, int cellPixels) {
    graphics_test::TextureSpec sheet{image, {}};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const float column = static_cast<float>(i % static_cast<std::size_t>(cells));
        const float row = static_cast<float>(i / static_cast<std::size_t>(cells));
        sheet.sprites.push_back({static_cast<std::uint32_t>(ids[i]), column / cells, row / cells,
                                 (column + 1) / cells, (row + 1) / cells});
    }
    const int side = cells * cellPixels;
    std::vector<std::uint32_t> white(static_cast<std::size_t>(side * side), 0xFFFFFFFF);
    graphics_test::writeFile(
        "ZUR.pack", graphics_test::packFile({{image, test_images::encodePng(side, side, white)}}));
    graphics_test::writeFile("ZUR.TIP", graphics_test::tipFile({{list, {sheet}}}));
}

// What one layer holds, the sprite of each quad found from the cell its texture corner lies in.
inline std::vector<Drawn> drawnOn(const DirectGraphics& graphics, int layer,
                                  const std::vector<int>& ids, int cells) {
    std::vector<Drawn> drawn;
    for (const DrawItem& item : graphics.spriteList(layer)) {
        float minU = 1;
        float minV = 1;
        Drawn d{0, item.vertices[0].diffuse, item.blend, 1e9f, 1e9f, -1e9f, -1e9f, true};
        for (const SpriteVertex& v : item.vertices) {
            minU = std::min(minU, v.u);
            minV = std::min(minV, v.v);
            d.left = std::min(d.left, v.x);
            d.top = std::min(d.top, v.y);
            d.right = std::max(d.right, v.x);
            d.bottom = std::max(d.bottom, v.y);
        }
        // Top-left and top-right share a y when the quad is not turned.
        d.axisAligned = item.vertices[0].y == item.vertices[1].y;
        const int cell = static_cast<int>(std::lround(minV * cells)) * cells +
                         static_cast<int>(std::lround(minU * cells));
        d.sprite = ids[static_cast<std::size_t>(cell)];
        drawn.push_back(d);
    }
    return drawn;
}

}  // namespace drawn_sprites
