// TextureInfoTable: reading and writing "ZUR.TIP". Counts and lengths come from outside, so each
// record is read only as far as the file holds bytes for it.
#include "data/texture_info_table.h"

#include <cmath>
#include <cstring>

#include "data/file_utils.h"

namespace {

// Bytes still unread in the file, or -1 when the position or length cannot be found.
std::int64_t bytesLeft(BinaryFile& file) {
    const std::int64_t position = file.position();
    const std::int64_t length = fileLength(file);
    // A position past the end counts as a failure too. Since -1 is below any name length, readName
    // then refuses even a length of 0.
    return position < 0 || length < position ? -1 : length - position;
}

// A counted name; a zero byte ends it. The length is checked against the bytes left first, so
// a hostile length never reaches the allocator.
bool readName(BinaryFile& file, std::uint32_t length, std::string& name) {
    // The comparison is made in signed 64 bits: with 10 bytes left, a length of 4294967295 is
    // refused before the resize.
    if (bytesLeft(file) < std::int64_t{length}) {
        return false;
    }
    name.resize(length);
    if (file.read(name.data(), length) != length) {
        return false;
    }
    // Cuts the name at its first zero byte: the three bytes 'A', 0, 'B' leave "A". The file
    // position has still moved by the full length, so the next field is read from the right place.
    name.resize(std::strlen(name.c_str()));
    return true;
}

bool writeName(BinaryFile& file, const std::string& name) {
    return file.write(name.data(), name.size()) == name.size();
}

bool readFloat(BinaryFile& file, float& value) {
    std::uint32_t bits = 0;
    if (!file.readU32(bits)) {
        return false;
    }
    // Copies the bit pattern and converts nothing: 0x3F800000 becomes 1.0.
    std::memcpy(&value, &bits, sizeof value);
    return true;
}

bool writeFloat(BinaryFile& file, float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return file.writeU32(bits);
}

// A rectangle that is not finite is damage: no image has a NaN or infinite edge.
bool readSprite(BinaryFile& file, std::uint32_t& id, SpriteRect& rect) {
    // The order of this chain is the order in the file, 20 bytes a sprite with the id first.
    // writeSprite has to keep the same order.
    return file.readU32(id) && readFloat(file, rect.left) && readFloat(file, rect.top) &&
           readFloat(file, rect.right) && readFloat(file, rect.bottom) && isFinite(rect);
}

bool writeSprite(BinaryFile& file, std::uint32_t id, const SpriteRect& rect) {
    return file.writeU32(id) && writeFloat(file, rect.left) && writeFloat(file, rect.top) &&
           writeFloat(file, rect.right) && writeFloat(file, rect.bottom);
}

bool isWritable(const TextureFileInfo& texture) {
    return !texture.name.empty() && !texture.sprites.empty();
}

// Counts just the textures that TextureSetInfo::write puts out. The reader loops by this number,
// so counting a skipped texture would make it take the following bytes for one more texture.
std::uint32_t writableTextureCount(const TextureSetInfo& set) {
    std::uint32_t count = 0;
    for (const auto& entry : set.textures) {
        count += isWritable(entry.second) ? 1 : 0;
    }
    return count;
}

bool isWritable(const TextureSetInfo& set) {
    return !set.name.empty() && writableTextureCount(set) > 0;
}

}  // namespace

// The CSV scanner and readSprite share this test, so the converter skips the values that would
// make a later load fail.
bool isFinite(const SpriteRect& rect) {
    return std::isfinite(rect.left) && std::isfinite(rect.top) && std::isfinite(rect.right) &&
           std::isfinite(rect.bottom);
}

bool TextureFileInfo::addRect(std::uint32_t spriteId, const SpriteRect& rect) {
    sprites.emplace(spriteId, rect);
    return true;
}

// A record is the name length, the sprite count, the name, then the sprites. On failure the object
// stays partly filled, and the set reader drops it.
bool TextureFileInfo::read(BinaryFile& file) {
    std::uint32_t nameLength = 0;
    std::uint32_t spriteCount = 0;
    if (!file.readU32(nameLength) || !file.readU32(spriteCount) ||
        !readName(file, nameLength, name)) {
        return false;
    }
    // The count is not compared with the file size: one that is too large ends at the first sprite
    // that cannot be read whole.
    for (std::uint32_t i = 0; i < spriteCount; ++i) {
        std::uint32_t id = 0;
        SpriteRect rect;
        if (!readSprite(file, id, rect)) {
            return false;
        }
        addRect(id, rect);
    }
    return true;
}

bool TextureFileInfo::write(BinaryFile& file) const {
    if (!isWritable(*this)) {
        return false;
    }
    bool written = file.writeU32(static_cast<std::uint32_t>(name.size())) &&
                   file.writeU32(static_cast<std::uint32_t>(sprites.size())) &&
                   writeName(file, name);
    for (const auto& [id, rect] : sprites) {
        written = written && writeSprite(file, id, rect);
    }
    return written;
}

// Laid out like a texture record, except that the count is of textures and each one is a whole
// record of its own.
bool TextureSetInfo::read(BinaryFile& file) {
    std::uint32_t nameLength = 0;
    std::uint32_t textureCount = 0;
    if (!file.readU32(nameLength) || !file.readU32(textureCount) ||
        !readName(file, nameLength, name)) {
        return false;
    }
    for (std::uint32_t i = 0; i < textureCount; ++i) {
        TextureFileInfo texture;
        if (!texture.read(file)) {
            return false;
        }
        textures.emplace(texture.name, std::move(texture));
    }
    return true;
}

bool TextureSetInfo::write(BinaryFile& file) const {
    if (!isWritable(*this)) {
        return false;
    }
    // The count leaves out textures without a name or sprites, and the loop below skips them by
    // the same isWritable test; the two must change together.
    bool written = file.writeU32(static_cast<std::uint32_t>(name.size())) &&
                   file.writeU32(writableTextureCount(*this)) && writeName(file, name);
    for (const auto& entry : textures) {
        if (isWritable(entry.second)) {
            written = written && entry.second.write(file);
        }
    }
    return written;
}

TextureInfoTable::TextureInfoTable() = default;

TextureInfoTable::~TextureInfoTable() = default;

// Adds to the sets already in the table. A failed open or an unreadable count leaves those in
// place, but damage found later empties the whole table, earlier sets included.
bool TextureInfoTable::load(const char* path) {
    BinaryFile file;
    if (!file.open(path, BinaryFile::Mode::Read)) {
        return false;
    }
    std::uint32_t setCount = 0;
    if (!file.readU32(setCount)) {
        // Too short to hold a count: an empty file is an empty table, a shorter count is damage.
        return fileLength(file) == 0;
    }
    for (std::uint32_t i = 0; i < setCount; ++i) {
        TextureSetInfo set;
        if (!set.read(file)) {
            sets_.clear();
            return false;
        }
        sets_.emplace(set.name, std::move(set));
    }
    // The sets must end exactly at the end of the file. Bytes left over mean that a count was
    // wrong, and a result of -1 is refused by the same test.
    if (bytesLeft(file) != 0) {
        sets_.clear();
        return false;
    }
    return true;
}

// The name must match exactly. addCsv stores sets under upper-cased paths, so a lower-case name
// does not find them. The pointer leads into the table and must not be used after the table is
// cleared.
const TextureSetInfo* TextureInfoTable::findSet(const std::string& name) const {
    const auto found = sets_.find(name);
    return found == sets_.end() ? nullptr : &found->second;
}

bool TextureInfoTable::save(const char* path) const {
    BinaryFile file;
    if (!file.open(path, BinaryFile::Mode::Create)) {
        return false;
    }
    // Create has already cut the file to nothing, so an empty table leaves a file of length 0,
    // which load accepts as an empty table, although the result here is false.
    if (sets_.empty()) {
        return false;
    }
    std::uint32_t setCount = 0;
    // The count comes before the sets in the file, so it is found in a first pass. With three sets
    // of which one has no writable texture, 2 is written and two records follow.
    for (const auto& entry : sets_) {
        setCount += isWritable(entry.second) ? 1 : 0;
    }
    bool written = file.writeU32(setCount);
    for (const auto& entry : sets_) {
        if (isWritable(entry.second)) {
            written = written && entry.second.write(file);
        }
    }
    return written;
}
