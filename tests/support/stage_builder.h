// Stage files built in memory for the tests: any tile layer and attribute table, objects,
// texture-set names, and each block's offset open to damage.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace stage_builder {

// build() turns a Stage that a test has filled in into the bytes of a stage file. The bytes begin
// with a header of little-endian 32-bit fields, followed by the image, tile layer, attribute,
// object and optional name blocks. Block positions are not known beforehand, so the header starts
// as zeros and patch32 fills in an offset when its block begins. A test can then use read32 on a
// header field to find a block and patch32 to overwrite a value there.
struct Attribute {
    std::uint8_t hidden = 0;
    std::uint8_t collision = 0;
    std::uint8_t effect = 0;
    std::uint8_t damage = 0;
};

struct Object {
    std::int32_t code;
    std::int32_t x;
    std::int32_t y;
    std::int32_t facing;
};

// width, height and tiles are written independently, so a test can make the stated size disagree
// with the tile data.
struct Stage {
    std::string magic = "IMPC";
    std::vector<std::uint8_t> image;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> tiles;
    Attribute attributes[256];
    std::int32_t heroX = 0;
    std::int32_t heroY = 0;
    std::int32_t heroFacing = 1;
    std::vector<Object> objects;
    // "IMPD" only; written when not empty.
    std::vector<std::string> textureSets;

    Stage() = default;
    // Widening both factors before multiplying sizes the layer in std::size_t; a 10 by 10 stage
    // gets 100 tiles of value 0.
    Stage(std::int32_t w, std::int32_t h)
        : width(w), height(h), tiles(std::size_t(w) * std::size_t(h), 0) {}

    // Tiles are stored row by row: with width 10, column 3 of row 2 is index 2 * 10 + 3 = 23.
    // Nothing checks the range, so column and row must lie inside the stage.
    void set(std::int32_t column, std::int32_t row, std::uint8_t tile) {
        tiles[std::size_t(row) * std::size_t(width) + column] = tile;
    }
    void fillRow(std::int32_t row, std::uint8_t tile) {
        for (std::int32_t c = 0; c < width; ++c) {
            set(c, row, tile);
        }
    }
};

// Header offsets of the fields a test may damage.
constexpr std::size_t kSizeField = 4;
constexpr std::size_t kImageOffsetField = 8;
constexpr std::size_t kLayerOffsetField = 12;
constexpr std::size_t kAttributeOffsetField = 16;
constexpr std::size_t kObjectOffsetField = 20;
// This field exists for "IMPD" alone. In an "IMPC" file the header ends at byte 24, so the same
// position holds the image length.
constexpr std::size_t kNamesOffsetField = 24;

inline void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// Overwrites four bytes that must already exist; unlike put32 it never grows the vector.
inline void patch32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

inline std::uint32_t read32(const std::vector<std::uint8_t>& in, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        value |= std::uint32_t(in[at + i]) << (8 * i);
    }
    return value;
}

inline std::vector<std::uint8_t> build(const Stage& stage) {
    const bool impd = stage.magic == "IMPD";
    std::vector<std::uint8_t> out(stage.magic.begin(), stage.magic.end());
    // Forces the magic to four bytes: a shorter one is padded with spaces and a longer one is cut,
    // so the header fields stay at their fixed offsets.
    out.resize(4, ' ');
    // Reserves the header: 4 + 5 * 4 = 24 bytes, or 28 with the names offset of "IMPD".
    for (int i = 0; i < (impd ? 6 : 5); ++i) {
        put32(out, 0);
    }

    patch32(out, kImageOffsetField, static_cast<std::uint32_t>(out.size()));
    put32(out, static_cast<std::uint32_t>(stage.image.size()));
    out.insert(out.end(), stage.image.begin(), stage.image.end());

    patch32(out, kLayerOffsetField, static_cast<std::uint32_t>(out.size()));
    put32(out, static_cast<std::uint32_t>(stage.width));
    put32(out, static_cast<std::uint32_t>(stage.height));
    out.insert(out.end(), stage.tiles.begin(), stage.tiles.end());

    patch32(out, kAttributeOffsetField, static_cast<std::uint32_t>(out.size()));
    for (const Attribute& a : stage.attributes) {
        out.push_back(a.hidden);
        out.push_back(a.collision);
        out.push_back(a.effect);
        out.push_back(a.damage);
    }

    patch32(out, kObjectOffsetField, static_cast<std::uint32_t>(out.size()));
    // The count includes the hero, so two objects are written as 3. The hero's record comes first
    // and has three values, while the others have four because they begin with a code.
    put32(out, static_cast<std::uint32_t>(stage.objects.size() + 1));
    put32(out, static_cast<std::uint32_t>(stage.heroX));
    put32(out, static_cast<std::uint32_t>(stage.heroY));
    put32(out, static_cast<std::uint32_t>(stage.heroFacing));
    for (const Object& o : stage.objects) {
        put32(out, static_cast<std::uint32_t>(o.code));
        put32(out, static_cast<std::uint32_t>(o.x));
        put32(out, static_cast<std::uint32_t>(o.y));
        put32(out, static_cast<std::uint32_t>(o.facing));
    }

    // Without names the offset field of an "IMPD" file stays 0.
    if (impd && !stage.textureSets.empty()) {
        patch32(out, kNamesOffsetField, static_cast<std::uint32_t>(out.size()));
        put32(out, static_cast<std::uint32_t>(stage.textureSets.size()));
        for (const std::string& name : stage.textureSets) {
            std::uint8_t field[32] = {};
            // Names fill fixed 32-byte fields padded with zeros. Longer ones are cut, and one of
            // 32 bytes or more leaves no terminating zero.
            std::memcpy(field, name.data(), name.size() < 32 ? name.size() : 32);
            out.insert(out.end(), field, field + 32);
        }
    }

    // The total size can be filled in only now, after the last block.
    patch32(out, kSizeField, static_cast<std::uint32_t>(out.size()));
    return out;
}

}  // namespace stage_builder
