// The converter's input: "TextureInfoCSV" text tables, one texture set each. Lines are
// "texture name,id,left,top,right,bottom"; lines that do not give all of it are skipped.
#include <cstdlib>
#include <cstring>

#include "data/text_utils.h"
#include "data/texture_info_table.h"

namespace {

constexpr char kCsvSignature[] = "TextureInfoCSV";
constexpr std::size_t kMaxPathLength = 259;
constexpr std::size_t kFirstSpriteLine = 2;

// A signed decimal as "%d" reads it, kept as its 32-bit two's complement value.
bool scanId(const char*& text, std::uint32_t& id) {
    char* end = nullptr;
    // Parsed in 64 bits and then narrowed, so both signed and unsigned spellings keep their low 32
    // bits: "-1" and "4294967295" both become 0xFFFFFFFF.
    const long long value = std::strtoll(text, &end, 10);
    // strtoll leaves `end` at the start when it finds no number; `text` then stays where it was.
    if (end == text) {
        return false;
    }
    text = end;
    id = static_cast<std::uint32_t>(value);
    return true;
}

bool scanFloat(const char*& text, float& value) {
    char* end = nullptr;
    value = std::strtof(text, &end);
    if (end == text) {
        return false;
    }
    text = end;
    return true;
}

// The comma must follow the number directly. "7 ,0" fails, as strtoll stops at the blank, while
// "7, 0" passes because the number scanners skip leading blanks.
bool scanComma(const char*& text) {
    if (*text != ',') {
        return false;
    }
    ++text;
    return true;
}

// "%d,%f,%f,%f,%f": true only when all five values are read and finite ("nan", "inf" and
// values beyond a float's range would not load back).
bool scanSprite(const char* text, std::uint32_t& id, SpriteRect& rect) {
    return scanId(text, id) && scanComma(text) && scanFloat(text, rect.left) && scanComma(text) &&
           scanFloat(text, rect.top) && scanComma(text) && scanFloat(text, rect.right) &&
           scanComma(text) && scanFloat(text, rect.bottom) && isFinite(rect);
}

}  // namespace

bool TextureSetInfo::readCsv(const char* path) {
    TextLines lines;
    if (!lines.load(path)) {
        return false;
    }
    const char* first = lines.line(0);
    // A prefix test: the - 1 leaves out the array's terminator, so more text may follow the
    // signature on the line.
    if (first == nullptr || std::strncmp(first, kCsvSignature, sizeof kCsvSignature - 1) != 0) {
        return false;
    }
    for (std::size_t index = kFirstSpriteLine; index < lines.count(); ++index) {
        const char* line = lines.line(index);
        const int comma = sjisIndexOf(line, ',');
        // Drops lines with no comma (-1) and lines with an empty texture name (0).
        if (comma <= 0) {
            continue;
        }
        std::uint32_t id = 0;
        SpriteRect rect;
        if (!scanSprite(line + comma + 1, id, rect)) {
            continue;
        }
        const std::string textureName(line, static_cast<std::size_t>(comma));
        // Finds the texture or creates it at first mention, so the lines of one texture need not
        // be adjacent. It comes after the scan so that a skipped line leaves no texture without
        // sprites behind.
        TextureFileInfo& texture = textures[textureName];
        texture.name = textureName;
        texture.addRect(id, rect);
    }
    return true;
}

bool TextureInfoTable::addCsv(const char* path) {
    if (std::strlen(path) > kMaxPathLength) {
        return false;
    }
    // The upper-cased path serves as key, set name and the path that is opened, so paths differing
    // only in ASCII case are the same set and the second is refused.
    const std::string name = upperCaseAscii(path);
    if (sets_.count(name) != 0) {
        return false;
    }
    // Filled apart from the table, so a file that fails to read adds nothing to it.
    TextureSetInfo set;
    set.name = name;
    if (!set.readCsv(name.c_str())) {
        return false;
    }
    sets_.emplace(name, std::move(set));
    return true;
}
