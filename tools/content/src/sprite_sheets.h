// The sprite list: parsed from sprites.txt, drawn, packed onto texture sheets per texture set,
// and written as PNG sheets plus one "TextureInfoCSV" table per set.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "art.h"

namespace content {

struct SpriteEntry {
    int id = 0;
    std::string set;  // texture-set file name, e.g. "hero.csv"
    int width = 0, height = 0;
    Recipe recipe;
    int line = 0;
};

// Reads the list; false with messages when a line is malformed or an id repeats within a set.
bool parseSpriteList(const std::string& path, std::vector<SpriteEntry>& sprites,
                     std::vector<std::string>& errors);

// Draws and packs every set, writes "<stem>_<n>.png" sheets into sheetDir and one "<set>" table
// into tableDir, and appends every written file name (sheets to `sheets`, tables to `tables`).
bool writeSpriteSheets(const std::vector<SpriteEntry>& sprites, const std::string& sheetDir,
                       const std::string& tableDir, std::vector<std::string>& sheets,
                       std::vector<std::string>& tables, std::vector<std::string>& errors);

}  // namespace content
