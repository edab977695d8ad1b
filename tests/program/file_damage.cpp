// Damage done to the game's files on purpose. The format walkers stop at the first record the
// bytes do not hold, so they also work on files damaged before.
#include "file_damage.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <random>

namespace damage {
namespace {

// Finds the sizes and counts in a game file held in memory and overwrites them, or cuts or flips
// its bytes. The walkers follow the lengths stored in the data and return positions, which a
// caller passes to setField or setRect; those two write without a bounds check, so within drops
// the fields that would run past the end. Positions go stale once the buffer changes size and must
// then be collected again. Damage inside a container needs a further step: fixPngChecksums for PNG
// chunks, changeStageTileImage for the image in a stage, unpack for the files in a package.
std::uint32_t readField(const Bytes& bytes, const Field& field) {
    std::uint32_t value = 0;
    for (int i = 0; i < field.width; ++i) {
        const int shift = field.bigEndian ? 8 * (field.width - 1 - i) : 8 * i;
        value |= static_cast<std::uint32_t>(bytes[field.offset + i]) << shift;
    }
    return value;
}

// The offset is compared first so that the subtraction cannot wrap below zero. With 10 bytes,
// offset 8 and length 4 fail because 4 > 2, while offset 10 with length 0 passes.
bool holds(const Bytes& bytes, std::size_t offset, std::size_t length) {
    return offset <= bytes.size() && length <= bytes.size() - offset;
}

std::uint32_t u32(const Bytes& bytes, std::size_t offset) {
    return readField(bytes, {offset, 4});
}

std::uint32_t be32(const Bytes& bytes, std::size_t offset) {
    return readField(bytes, {offset, 4, true});
}

// Keeps the fields the bytes hold whole.
std::vector<Field> within(const Bytes& bytes, std::vector<Field> fields) {
    // remove_if keeps the order of the fields that stay, but a dropped field shifts the index of
    // those behind it. Tests that pick a field by index therefore count on an intact file.
    fields.erase(std::remove_if(fields.begin(), fields.end(),
                                [&](const Field& f) { return !holds(bytes, f.offset, f.width); }),
                 fields.end());
    return fields;
}

}  // namespace

// Bytes of the value above the field's width are dropped. Writing 0x0102 to a two-byte field
// stores 01 02 when bigEndian is set and 02 01 otherwise. The field must lie inside the bytes.
void setField(Bytes& bytes, const Field& field, std::uint32_t value) {
    for (int i = 0; i < field.width; ++i) {
        const int shift = field.bigEndian ? 8 * (field.width - 1 - i) : 8 * i;
        bytes[field.offset + i] = static_cast<std::uint8_t>(value >> shift);
    }
}

void truncate(Bytes& bytes, double fraction) {
    // The cast rounds down: half of 5 bytes keeps 2, and 0.02 of a 328-byte file keeps 6.
    bytes.resize(static_cast<std::size_t>(static_cast<double>(bytes.size()) * fraction));
}

void flipBits(Bytes& bytes, std::uint32_t seed, int count) {
    // An empty file has no offset to draw, and size() - 1 would wrap to a huge upper bound.
    if (bytes.empty()) {
        return;
    }
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::size_t> offset(0, bytes.size() - 1);
    std::uniform_int_distribution<int> bit(0, 7);
    for (int i = 0; i < count; ++i) {
        // Offset and bit are drawn with repetition. A pair drawn twice flips back, so fewer than
        // count bits may differ in the end.
        bytes[offset(random)] ^= static_cast<std::uint8_t>(1u << bit(random));
    }
}

std::vector<Field> packageFields(const Bytes& package) {
    // Total size, entry count, then the first two entries' sizes.
    std::vector<Field> fields = {{0, 4}, {4, 4}, {12, 4}};
    // An entry is a 40-byte header, with its size at +4, followed by its data. The first starts at
    // 8, so with a size of 100 the second starts at 148 and its size field is at 152.
    if (holds(package, 8, 8)) {
        fields.push_back({8 + 40 + std::size_t{u32(package, 12)} + 4, 4});
    }
    return within(package, fields);
}

std::vector<Field> textureTableFields(const Bytes& table) {
    // Set count; the first set's name length and texture count; its first texture's name
    // length and sprite count.
    std::vector<Field> fields = {{0, 4}, {4, 4}, {8, 4}};
    if (holds(table, 4, 4)) {
        // The first texture follows the 12 bytes of counts and lengths and the set's name. A name
        // of 6 bytes puts it at 18, with its sprite count at 22.
        const std::size_t texture = 12 + std::size_t{u32(table, 4)};
        fields.push_back({texture, 4});
        fields.push_back({texture + 4, 4});
    }
    return within(table, fields);
}

std::vector<std::size_t> textureTableRects(const Bytes& table) {
    std::vector<std::size_t> rects;
    if (!holds(table, 0, 4)) {
        return rects;
    }
    std::size_t at = 4;
    for (std::uint32_t set = u32(table, 0); set > 0 && holds(table, at, 8); --set) {
        // The count is read before at moves on, because both it and the name length are found
        // relative to the start of the record.
        std::uint32_t textures = u32(table, at + 4);
        at += 8 + std::size_t{u32(table, at)};
        for (; textures > 0 && holds(table, at, 8); --textures) {
            std::uint32_t sprites = u32(table, at + 4);
            at += 8 + std::size_t{u32(table, at)};
            for (; sprites > 0 && holds(table, at, 20); --sprites) {
                // A sprite record takes 20 bytes: four bytes that are skipped here, then the four
                // floats of the rectangle.
                rects.push_back(at + 4);
                at += 20;
            }
        }
    }
    return rects;
}

void setRect(Bytes& table, std::size_t offset, float left, float top, float right, float bottom) {
    for (const float edge : {left, top, right, bottom}) {
        // The float is copied bytewise because names of any length come before it, so the offset
        // need not be aligned for a float.
        std::memcpy(&table[offset], &edge, sizeof edge);
        offset += sizeof edge;
    }
}

void invertRect(Bytes& table, std::size_t offset) {
    float edges[4];
    std::memcpy(edges, &table[offset], sizeof edges);
    // Opposite edges change places: left 0, top 0, right 32, bottom 48 becomes 32, 48, 0, 0. Width
    // and height turn negative while the values stay ordinary.
    setRect(table, offset, edges[2], edges[3], edges[0], edges[1]);
}

std::vector<Field> stageFields(const Bytes& stage) {
    // The file size and the block offsets of the header, then the counts inside the blocks.
    std::vector<Field> fields = {{4, 4}, {8, 4}, {12, 4}, {16, 4}, {20, 4}};
    if (holds(stage, 24, 4)) {
        fields.push_back({u32(stage, 8), 4});       // tile image length
        fields.push_back({u32(stage, 12), 4});      // layer width
        fields.push_back({u32(stage, 12) + 4, 4});  // layer height
        fields.push_back({u32(stage, 20), 4});      // object count
        // The offset at 24 is used just for files whose fourth byte is 'D', and zero there means
        // no such block. For the demo stage this is the tenth field the tests expect.
        if (stage[3] == 'D' && u32(stage, 24) != 0) {
            fields.push_back({u32(stage, 24), 4});  // texture-set name count
        }
    }
    return within(stage, fields);
}

std::vector<std::size_t> stageObjects(const Bytes& stage) {
    std::vector<std::size_t> objects;
    if (!holds(stage, 20, 4)) {
        return objects;
    }
    const std::size_t block = u32(stage, 20);
    if (!holds(stage, block, 4)) {
        return objects;
    }
    for (std::size_t i = 0, count = u32(stage, block);
         i < count && holds(stage, block + 16 * i, 16); ++i) {
        objects.push_back(block + 16 * i);
    }
    return objects;
}

void changeStageTileImage(Bytes& stage, const std::function<void(Bytes&)>& change) {
    if (!holds(stage, 0, 28) || !holds(stage, u32(stage, 8), 4)) {
        return;
    }
    const std::size_t imageOffset = u32(stage, 8);
    const std::size_t length = u32(stage, imageOffset);
    const auto first = stage.begin() + static_cast<std::ptrdiff_t>(imageOffset + 4);
    if (!holds(stage, imageOffset + 4, length)) {
        return;
    }
    // The image is copied out so that the change may make it longer or shorter without touching
    // the blocks behind it.
    Bytes image(first, first + static_cast<std::ptrdiff_t>(length));
    change(image);
    // erase returns the place where the new image goes in. From here on first is no longer valid,
    // so the header is updated through offsets.
    stage.insert(stage.erase(first, first + static_cast<std::ptrdiff_t>(length)), image.begin(),
                 image.end());
    // A shrinking image makes this wrap, and the later 32-bit addition wraps back. From 1000 to
    // 400 bytes, moved is 2^32 - 600, and a block at 5000 ends up at 4400.
    const std::uint32_t moved = static_cast<std::uint32_t>(image.size() - length);
    setField(stage, {imageOffset, 4}, static_cast<std::uint32_t>(image.size()));
    setField(stage, {4, 4}, static_cast<std::uint32_t>(stage.size()));
    const bool hasNames = stage[3] == 'D';
    for (const std::size_t header : {12, 16, 20, 24}) {
        // Blocks in front of the image have not moved and keep their offsets. A zero offset also
        // fails the comparison, so an absent block stays marked as absent.
        if ((header != 24 || hasNames) && u32(stage, header) > imageOffset) {
            setField(stage, {header, 4}, u32(stage, header) + moved);
        }
    }
}

std::vector<Field> pngFields(const Bytes& png) {
    // The header chunk's length, width and height, and the first data chunk's length.
    std::vector<Field> fields = {{8, 4, true}, {16, 4, true}, {20, 4, true}};
    // Chunks start after the 8-byte signature. The 12 bytes are length, type and CRC, so even a
    // chunk with no data moves the walk forward.
    for (std::size_t at = 8; holds(png, at, 12); at += 12 + std::size_t{be32(png, at)}) {
        if (std::memcmp(&png[at + 4], "IDAT", 4) == 0) {
            fields.push_back({at, 4, true});
            break;
        }
    }
    return within(png, fields);
}

void fixPngChecksums(Bytes& png) {
    for (std::size_t at = 8; holds(png, at, 12); at += 12 + std::size_t{be32(png, at)}) {
        const std::size_t length = be32(png, at);
        // Data and CRC must both be there. A damaged length that points past the end stops the
        // walk, and that chunk keeps its old checksum.
        if (!holds(png, at + 8, length + 4)) {
            return;
        }
        // A PNG CRC covers the chunk's type and data but not its length, so it starts at +4 and
        // runs over length + 4 bytes.
        const auto crc =
            static_cast<std::uint32_t>(crc32(0, &png[at + 4], static_cast<uInt>(length + 4)));
        setField(png, {at + 8 + length, 4, true}, crc);
    }
}

std::vector<Field> wavFields(const Bytes& wav) {
    // The RIFF size, each chunk's size, and the format's channel count, block size and sample
    // width.
    std::vector<Field> fields = {{4, 4}};
    // RIFF chunks are padded to an even size that their size field leaves out: a chunk of 5 bytes
    // moves the walk by 8 + 6, one of 6 bytes by the same.
    for (std::size_t at = 12; holds(wav, at, 8);
         at += 8 + ((std::size_t{u32(wav, at + 4)} + 1) & ~std::size_t{1})) {
        fields.push_back({at + 4, 4});
        if (std::memcmp(&wav[at], "fmt ", 4) == 0) {
            fields.push_back({at + 8 + 2, 2});
            fields.push_back({at + 8 + 12, 2});
            fields.push_back({at + 8 + 14, 2});
        }
    }
    return within(wav, fields);
}

std::vector<Field> midiFields(const Bytes& midi) {
    // The header's length, track count and time division, then each track's length and the
    // length of a meta event (a tempo in the demo's music) that opens it.
    std::vector<Field> fields = {{4, 4, true}, {10, 2, true}, {12, 2, true}};
    for (std::size_t at = 14; holds(midi, at, 8); at += 8 + std::size_t{be32(midi, at + 4)}) {
        fields.push_back({at + 4, 4, true});
        // A track that opens with delta time 0 and 0xFF starts with a meta event: its type is at
        // +10 and its length at +11. The one-byte field assumes a length below 128.
        if (holds(midi, at + 8, 4) && midi[at + 8] == 0 && midi[at + 9] == 0xFF) {
            fields.push_back({at + 11, 1});
        }
    }
    return within(midi, fields);
}

std::vector<Field> saveFields(const Bytes& save) {
    // The first controller binding's device and code, and the last binding's device.
    return within(save, {{256, 4}, {260, 4}, {256 + 7 * 8, 4}});
}

std::vector<test_package::PackEntry> unpack(const Bytes& package) {
    std::vector<test_package::PackEntry> files;
    std::size_t at = 8;
    for (std::uint32_t count = holds(package, 4, 4) ? u32(package, 4) : 0;
         count > 0 && holds(package, at, 40); --count) {
        const std::size_t size = u32(package, at + 4);
        // An entry cut short ends the list, so the files in front of it are still returned.
        if (!holds(package, at + 40, size)) {
            break;
        }
        const char* name = reinterpret_cast<const char*>(&package[at + 8]);
        // A name that fills its 32 bytes has no terminator, so strnlen sets the limit.
        files.push_back({std::string(name, strnlen(name, 32)),
                         Bytes(package.begin() + at + 40, package.begin() + at + 40 + size)});
        at += 40 + size;
    }
    return files;
}

}  // namespace damage
