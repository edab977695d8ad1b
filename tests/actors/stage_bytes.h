// Small stage files built in memory for the actor tests: a tile grid with a few tile kinds and the
// hero's start.
#pragma once

#include <cstdint>
#include <vector>

#include "support/stage_builder.h"

namespace stage_bytes {

// Tile numbers with the attribute bytes the tests use.
constexpr std::uint8_t kEmpty = 0;
constexpr std::uint8_t kWall = 1;      // ceiling and floor: solid on every side
constexpr std::uint8_t kPlatform = 2;  // floor only
constexpr std::uint8_t kSpikes = 3;    // solid, and 5 damage to a hero overlapping it

struct Stage {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> tiles;
    std::int32_t heroX = 0;
    std::int32_t heroY = 0;
    std::int32_t heroFacing = 1;

    Stage(std::int32_t w, std::int32_t h) : width(w), height(h), tiles(w * h, kEmpty) {}

    void set(std::int32_t column, std::int32_t row, std::uint8_t tile) {
        tiles[row * width + column] = tile;
    }
    // A solid floor filling every row from `row` down.
    void floorFrom(std::int32_t row) {
        for (std::int32_t r = row; r < height; ++r) {
            for (std::int32_t c = 0; c < width; ++c) {
                set(c, r, kWall);
            }
        }
    }
};

// An "IMPC" file: empty tile image, the tile layer, the attribute table, the hero record alone.
inline std::vector<std::uint8_t> build(const Stage& stage) {
    stage_builder::Stage file(stage.width, stage.height);
    file.tiles = stage.tiles;
    file.attributes[kWall].collision = 3;
    file.attributes[kSpikes].damage = 5;
    file.heroX = stage.heroX;
    file.heroY = stage.heroY;
    file.heroFacing = stage.heroFacing;
    return stage_builder::build(file);
}

}  // namespace stage_bytes
