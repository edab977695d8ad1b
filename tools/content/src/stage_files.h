// Stage sources (an ASCII tile map plus an object list, see stages/*.txt and tiles.txt) turned
// into "IMPD" stage files carrying their world's tile set.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace content {

struct TileKind {
    char symbol = '.';
    int tile = 0;
    bool hidden = false;
    int collision = 0, effect = 0, damage = 0;
};

struct StageObject {
    int code = 0, x = 0, y = 0;
    bool facingRight = true;
};

struct StageSource {
    std::vector<std::string> rows;
    int heroX = 0, heroY = 0;
    bool heroFacingRight = true;
    std::vector<StageObject> objects;
    std::vector<std::string> textureSets;
};

bool parseTileLegend(const std::string& path, std::vector<TileKind>& legend, std::string& error);
bool parseStageSource(const std::string& path, StageSource& stage, std::string& error);
// Codes and ranges ("0-23") of the objects whose behaviours the game has, one entry a line.
bool parseEnabledObjects(const std::string& path, std::set<int>& codes, std::string& error);

// The stage file bytes. Objects whose code is not in `enabled` are left out.
std::vector<std::uint8_t> buildStageFile(const StageSource& stage,
                                         const std::vector<TileKind>& legend,
                                         const std::vector<std::uint8_t>& tilesetPng,
                                         const std::set<int>& enabled, std::string& error);

}  // namespace content
