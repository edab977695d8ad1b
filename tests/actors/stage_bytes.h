// Small stage files built in memory for the actor tests: a tile grid with a few tile kinds and the
// hero's start.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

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

inline void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

inline void patch32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// An "IMPC" file: empty tile image, the tile layer, the attribute table, the hero record alone.
inline std::vector<std::uint8_t> build(const Stage& stage) {
    std::vector<std::uint8_t> out = {'I', 'M', 'P', 'C'};
    for (int i = 0; i < 5; ++i) {
        put32(out, 0);
    }
    patch32(out, 8, static_cast<std::uint32_t>(out.size()));
    put32(out, 0);

    patch32(out, 12, static_cast<std::uint32_t>(out.size()));
    put32(out, static_cast<std::uint32_t>(stage.width));
    put32(out, static_cast<std::uint32_t>(stage.height));
    out.insert(out.end(), stage.tiles.begin(), stage.tiles.end());

    patch32(out, 16, static_cast<std::uint32_t>(out.size()));
    for (int t = 0; t < 256; ++t) {
        std::uint8_t collision = 0;
        std::uint8_t damage = 0;
        if (t == kWall) {
            collision = 3;
        }
        if (t == kSpikes) {
            damage = 5;
        }
        out.push_back(0);
        out.push_back(collision);
        out.push_back(0);
        out.push_back(damage);
    }

    patch32(out, 20, static_cast<std::uint32_t>(out.size()));
    put32(out, 1);
    put32(out, static_cast<std::uint32_t>(stage.heroX));
    put32(out, static_cast<std::uint32_t>(stage.heroY));
    put32(out, static_cast<std::uint32_t>(stage.heroFacing));

    patch32(out, 4, static_cast<std::uint32_t>(out.size()));
    return out;
}

}  // namespace stage_bytes
