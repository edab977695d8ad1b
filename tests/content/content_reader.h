// Shared helpers of the content tests: the generated files as the game finds them.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "data/archive.h"
#include "data/texture_info_table.h"

namespace content_test {

std::string gamePath(const std::string& name);
std::vector<std::uint8_t> readLooseFile(const std::string& path);

// The stage file names of all five worlds ("stage01_01.stage" ...).
std::vector<std::string> stageNames();

// The texture-set names a stage file lists, read from its "IMPD" name block; empty when the
// file has none or is damaged.
std::vector<std::string> stageTextureSets(const std::vector<std::uint8_t>& stage);

// Sprite ids of a line-based list "label ids..." where ids are numbers or first-last ranges.
std::set<int> parseIds(const std::string& text);

// A TextureInfoTable loaded from the game folder's "ZUR.TIP".
const TextureInfoTable& gameTextureTable();

}  // namespace content_test
