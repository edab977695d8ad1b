// Damage done to the game's files on purpose, reproducibly: truncation, seeded bit flips, and
// length or count fields found by walking each file format and set to hostile values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/package_file.h"

namespace damage {

using Bytes = std::vector<std::uint8_t>;

// A length or count stored in the file: little-endian, or big-endian as PNG and MIDI keep them.
struct Field {
    std::size_t offset;
    int width;  // 1, 2 or 4 bytes
    bool bigEndian = false;
};

void setField(Bytes& bytes, const Field& field, std::uint32_t value);

// Keeps the first `fraction` of the bytes (0 leaves an empty file).
void truncate(Bytes& bytes, double fraction);
// Flips `count` bits at offsets drawn from the seed.
void flipBits(Bytes& bytes, std::uint32_t seed, int count);

// The length and count fields of each format, in file order; a field the bytes do not hold is
// left out.
std::vector<Field> packageFields(const Bytes& package);
std::vector<Field> textureTableFields(const Bytes& table);
std::vector<Field> stageFields(const Bytes& stage);
std::vector<Field> pngFields(const Bytes& png);
std::vector<Field> wavFields(const Bytes& wav);
std::vector<Field> midiFields(const Bytes& midi);
std::vector<Field> saveFields(const Bytes& save);

// The offsets of every sprite rectangle (four floats: left, top, right, bottom) in "ZUR.TIP".
std::vector<std::size_t> textureTableRects(const Bytes& table);
void setRect(Bytes& table, std::size_t offset, float left, float top, float right, float bottom);
void invertRect(Bytes& table, std::size_t offset);

// The offsets of the stage file's object records ({code, x, y, facing}; the hero's first).
std::vector<std::size_t> stageObjects(const Bytes& stage);

// Changes the tile image a stage file holds, moving the blocks after it and fixing the image
// length, the file size and the block offsets to match.
void changeStageTileImage(Bytes& stage, const std::function<void(Bytes&)>& change);

// Recomputes the CRC of every whole chunk of a PNG file, so that damage inside a chunk reaches
// the decoder instead of stopping at the checksum.
void fixPngChecksums(Bytes& png);

// A package's stored files (test_package::packFile writes them back).
std::vector<test_package::PackEntry> unpack(const Bytes& package);

}  // namespace damage
