// A small game folder built by the tests: texture sheets of solid-colour sprites, the texture
// table, the image and stage packages and hand-made stage files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace scenes_test {

// Every sprite of the test content is a 16 x 16 cell of one opaque colour, 0xRRGGBB.
std::uint32_t spriteColour(int spriteId);
constexpr int kSpriteSize = 16;

// An RGBA image of one colour written as a PNG file.
std::vector<std::uint8_t> solidPng(int width, int height, std::uint32_t rgb);
// A PNG sheet whose cells (16 x 16, `columns` per row) take the given colours, in order.
std::vector<std::uint8_t> sheetPng(int columns, int rows, const std::vector<std::uint32_t>& cells);

constexpr std::uint32_t kBackgroundColour = 0x2060A0;
constexpr std::uint32_t kTileColour = 0x40A040;
constexpr std::uint32_t kPictureColour = 0xC08020;
constexpr std::uint8_t kFloorTile = 1;
constexpr std::uint8_t kSpikeTile = 2;  // drawn, no collision, hurts the hero

struct StageObject {
    std::int32_t code;
    std::int32_t x;
    std::int32_t y;
    std::int32_t facing;
};

struct StageLayout {
    std::int32_t width = 25;
    std::int32_t height = 19;
    // Row by row; empty means a floor row at the bottom and air above it.
    std::vector<std::uint8_t> tiles;
    std::int32_t heroX = 100;
    std::int32_t heroY = 540;
    std::vector<StageObject> objects;
    std::uint8_t spikeDamage = 15;
};

// The bytes of an "IMPC" stage file with a 512 x 512 tile set.
std::string stageFile(const StageLayout& layout);
// A layout whose hero stands on spikes over the floor: it dies within a few hundred frames.
StageLayout spikeLayout();

// Writes a 328-byte "savedata.dat" with the given Events and WorldsCleared flags set and the
// default controller bindings.
void writeSaveFile(const std::filesystem::path& folder, const std::vector<int>& events,
                   const std::vector<int>& worldsCleared);

// Writes ZUR.TIP, ZUR.pack (sheets, backgrounds, event pictures) into the folder, and ZUR.stg
// with the given stage files unless `stages` is empty. Names are the game's ("stage01_01.stage").
void buildGameFolder(const std::filesystem::path& folder,
                     const std::map<std::string, std::string>& stages);

// The packages, the texture table and the sound folder of a built game folder copied into
// another, so that a run there changes nothing in the build's own folder.
void copyGameContent(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace scenes_test
