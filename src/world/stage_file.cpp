// Reading the stage file format. Every offset and count is checked in 64-bit arithmetic against
// the bytes present; nothing is read outside them.
#include "world/stage_file.h"

#include <cstring>

namespace {

constexpr std::uint32_t kAttributeEntrySize = 4;
// Tile numbers are single bytes, so a table of this size covers any number a layer can hold.
constexpr std::uint32_t kAttributeTableSize = 256 * kAttributeEntrySize;
constexpr std::uint32_t kObjectRecordSize = 16;
// Whole-pixel coordinates whose fixed-point form fits 32 bits.
constexpr std::int32_t kMinPixelCoordinate = INT32_MIN / FixedVec::kOnePixel;
// The range is -2097152 to 2097151. The lower division is exact and the upper one truncates, so
// both limits times 1024 still fit.
constexpr std::int32_t kMaxPixelCoordinate = INT32_MAX / FixedVec::kOnePixel;

std::uint32_t readU32(const std::uint8_t* p) {
    // Assembled byte by byte, lowest first, so neither the block's alignment nor the machine's
    // byte order matters.
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::int32_t readI32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(readU32(p));
}

// A block of `length` bytes at `offset` lies within a file of `size` bytes.
bool fits(std::uint64_t offset, std::uint64_t length, std::uint64_t size) {
    // The first test keeps size - offset from wrapping, and the sum offset + length is never
    // formed. With size 100 and offset 96, a length of 4 passes and 5 fails.
    return offset <= size && length <= size - offset;
}

bool isPixelCoordinate(std::int32_t v) {
    return v >= kMinPixelCoordinate && v <= kMaxPixelCoordinate;
}

}  // namespace

// Codes 40 to 43 and 1000 to 1003 give the same boss kinds 0 to 3, so 42 and 1002 both mean kind
// 2. On false, spawn is left as it was.
bool stageSpawnFor(std::int32_t code, StageSpawn& spawn) {
    if (code >= 0 && code <= 23) {
        spawn = {ActorCategory::Enemy, code, false};
    } else if (code >= 40 && code <= 43) {
        spawn = {ActorCategory::Boss, code - 40, true};
    } else if (code == 44) {
        // The walker boss is placed among the enemies.
        spawn = {ActorCategory::Boss, 4, false};
    } else if (code >= 1000 && code <= 1004) {
        spawn = {ActorCategory::Boss, code - 1000, true};
    } else {
        return false;
    }
    return true;
}

// Fills a local copy and assigns it only after the last check, so a failed read leaves an empty
// object, not a half-filled one.
bool StageFile::read(const std::uint8_t* bytes, std::uint32_t size) {
    *this = StageFile();
    static_assert(kSmallestSize >= 28, "the longer header lies within the smallest file");
    // The size test comes before the first header read; the fixed offsets used below end at byte
    // 27.
    if (!bytes || size < kSmallestSize || readU32(bytes + 4) != size) {
        return false;
    }
    const bool isImpdFile = std::memcmp(bytes, "IMPD", 4) == 0;
    if (!isImpdFile && std::memcmp(bytes, "IMPC", 4) != 0) {
        return false;
    }
    StageFile file;
    file.impd = isImpdFile;

    const std::uint32_t imageOffset = readU32(bytes + 8);
    if (!fits(imageOffset, 4, size)) {
        return false;
    }
    file.imageLength = readU32(bytes + imageOffset);
    if (!fits(std::uint64_t{imageOffset} + 4, file.imageLength, size)) {
        return false;
    }
    file.image = bytes + imageOffset + 4;

    const std::uint32_t layerOffset = readU32(bytes + 12);
    if (!fits(layerOffset, 8, size)) {
        return false;
    }
    file.layerWidth = readI32(bytes + layerOffset);
    file.layerHeight = readI32(bytes + layerOffset + 4);
    // Negative sides must go before the unsigned multiplication below, where they would become
    // huge. The largest side, 65535 tiles of 32 pixels, is 2097120 pixels, just under the
    // coordinate limit of 2097151.
    if (file.layerWidth < 0 || file.layerHeight < 0 || file.layerWidth > kMaxTilesPerSide ||
        file.layerHeight > kMaxTilesPerSide) {
        return false;
    }
    const std::uint64_t tileCount =
        std::uint64_t(file.layerWidth) * std::uint64_t(file.layerHeight);
    if (!fits(std::uint64_t{layerOffset} + 8, tileCount, size)) {
        return false;
    }
    file.layerTiles = bytes + layerOffset + 8;

    const std::uint32_t attributeOffset = readU32(bytes + 16);
    if (!fits(attributeOffset, kAttributeTableSize, size)) {
        return false;
    }
    file.attributeTable = bytes + attributeOffset;

    // The count is the first integer of the hero's record, so the block holds at least that.
    const std::uint32_t objectOffset = readU32(bytes + 20);
    if (!fits(objectOffset, kObjectRecordSize, size)) {
        return false;
    }
    const std::int32_t objectCount = readI32(bytes + objectOffset);
    // At least one record is required because the hero's start is taken from record 0 without a
    // further check.
    if (objectCount < 1 ||
        !fits(objectOffset, std::uint64_t(objectCount) * kObjectRecordSize, size)) {
        return false;
    }
    file.objectBlock = bytes + objectOffset;
    file.objects = static_cast<std::uint32_t>(objectCount);
    for (std::uint32_t i = 0; i < file.objects; ++i) {
        const StageObject object = file.object(i);
        StageSpawn spawn;
        // Record 0 counts as placed whatever its code, since that field holds the object count. A
        // record with an unknown code is skipped later, so its coordinates cannot reject the file.
        const bool placed = i == 0 || stageSpawnFor(object.code, spawn);
        if (placed && (!isPixelCoordinate(object.x) || !isPixelCoordinate(object.y))) {
            return false;
        }
    }

    // Offset 0 means there is no name list; an IMPC file is treated the same way without reading
    // this field.
    const std::uint32_t namesOffset = file.impd ? readU32(bytes + 24) : 0;
    if (namesOffset != 0) {
        if (!fits(namesOffset, 4, size)) {
            return false;
        }
        file.names = readU32(bytes + namesOffset);
        if (!fits(std::uint64_t{namesOffset} + 4, std::uint64_t{file.names} * kTextureSetNameSize,
                  size)) {
            return false;
        }
        file.nameList = bytes + namesOffset + 4;
    }
    *this = file;
    return true;
}

// Needs a successful read and a tile from 0 to 255; neither is checked here.
TileInfo StageFile::tileInfo(int tile) const {
    const std::uint8_t* entry = attributeTable + tile * kAttributeEntrySize;
    TileInfo info;
    info.visible = entry[0] == 0 ? 1 : 0;
    // Collision goes to bits 0-1, effect to bits 2-3 and damage to bits 4-7; the masks keep each
    // out of its neighbours. Entry bytes 0, 2, 1, 5 give 80 | 4 | 2 = 86: a visible floor,
    // conveyor to the left, damage 5.
    info.attributes = static_cast<std::uint8_t>((entry[3] & 15) << TileAttribute::DamageShift |
                                                (entry[2] & 3) << 2 | (entry[1] & 3));
    return info;
}

// The index must be below objectCount(), whose records read() has checked.
StageObject StageFile::object(std::uint32_t i) const {
    const std::uint8_t* p = objectBlock + std::uint64_t{i} * kObjectRecordSize;
    return {readI32(p), readI32(p + 4), readI32(p + 8), readI32(p + 12)};
}

std::string StageFile::textureSetName(std::uint32_t i) const {
    const char* field =
        reinterpret_cast<const char*>(nameList) + std::uint64_t{i} * kTextureSetNameSize;
    // The bounded length stops at the end of the field when no NUL is found.
    return std::string(field, strnlen(field, kTextureSetNameSize));
}
