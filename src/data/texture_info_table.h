// The texture-information table "ZUR.TIP": texture sets by name, each with its texture sheets
// and the sprite rectangles on them; and the converter side that builds it from text tables.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "data/binary_file.h"

// A sprite's rectangle as fractions (0 to 1) of the image's width and height.
struct SpriteRect {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

// True when no edge is NaN or infinite; the reader and the converter refuse other rectangles.
bool isFinite(const SpriteRect& rect);

// Names sort in descending byte order (unsigned bytes; a prefix counts as smaller).
struct DescendingNameOrder {
    bool operator()(const std::string& a, const std::string& b) const { return a > b; }
};

struct TextureFileInfo {
    std::string name;                             // texture sheet in "ZUR.pack"
    std::map<std::uint32_t, SpriteRect> sprites;  // by sprite id, ascending

    // Reads one texture record; false when the file ends inside it.
    bool read(BinaryFile& file);
    // Writes the record; writes nothing and gives false for an empty name or no sprites.
    bool write(BinaryFile& file) const;
    // Adds the sprite unless its id is present (the first rectangle stays).
    bool addRect(std::uint32_t spriteId, const SpriteRect& rect);
};

struct TextureSetInfo {
    std::string name;  // upper-cased file name of the text table the set was made from
    std::map<std::string, TextureFileInfo, DescendingNameOrder> textures;

    bool read(BinaryFile& file);
    bool write(BinaryFile& file) const;
    // Fills the set from a "TextureInfoCSV" text table.
    bool readCsv(const char* path);
};

class TextureInfoTable {
  public:
    TextureInfoTable();
    ~TextureInfoTable();

    // Reads a "ZUR.TIP" file; false only when it cannot be opened. A damaged file keeps the
    // records read whole before the damage.
    bool load(const char* path);
    // The set whose name equals `name` byte for byte, or nullptr.
    const TextureSetInfo* findSet(const std::string& name) const;

    // Converter: makes a set named by the upper-cased path from one text table.
    bool addCsv(const char* path);
    // Converter: writes the table as a "ZUR.TIP" file.
    bool save(const char* path) const;

    const std::map<std::string, TextureSetInfo, DescendingNameOrder>& sets() const { return sets_; }

  private:
    std::map<std::string, TextureSetInfo, DescendingNameOrder> sets_;
};
