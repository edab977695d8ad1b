// The stage files as a player meets them: no bottomless column, the hero starts over a floor,
// and the far end of every map can be reached by walking and jumping from the start.
#include <gtest/gtest.h>

#include <cstring>

#include "content_reader.h"

using namespace content_test;

namespace {

// Rows a jump rises (14 px a frame against 0.625 px a frame of gravity: about 157 px) and
// columns it crosses at walking speed, with a margin; a spring throws the hero 320 px up.
constexpr int kJumpRows = 4;
constexpr int kSpringRows = 9;
constexpr int kJumpColumns = 6;
constexpr int kFloorBit = 2;
constexpr int kWall = 3;
constexpr int kSpringEffect = 3;

struct Layout {
    int width = 0, height = 0;
    std::vector<std::uint8_t> tiles;
    std::uint8_t attributes[256][4] = {};
    int heroX = 0, heroY = 0;

    int collision(int row, int col) const { return attributes[tiles[row * width + col]][1] & 3; }
    int effect(int row, int col) const { return attributes[tiles[row * width + col]][2] & 3; }
    // The highest row of the column the hero can stand on, or -1.
    int surface(int col) const {
        for (int row = 0; row < height; ++row)
            if (collision(row, col) & kFloorBit)
                return row;
        return -1;
    }
};

bool parse(const std::vector<std::uint8_t>& file, Layout& layout) {
    auto u32 = [&](std::size_t at) {
        return static_cast<std::int32_t>(file[at] | (file[at + 1] << 8) | (file[at + 2] << 16) |
                                         (static_cast<std::uint32_t>(file[at + 3]) << 24));
    };
    if (file.size() < 1076)
        return false;
    std::size_t layer = static_cast<std::size_t>(u32(12)),
                attributes = static_cast<std::size_t>(u32(16)),
                objects = static_cast<std::size_t>(u32(20));
    if (layer + 8 > file.size() || attributes + 1024 > file.size() || objects + 16 > file.size())
        return false;
    layout.width = u32(layer);
    layout.height = u32(layer + 4);
    std::size_t cells =
        static_cast<std::size_t>(layout.width) * static_cast<std::size_t>(layout.height);
    if (layout.width <= 0 || layout.height <= 0 || layer + 8 + cells > file.size())
        return false;
    layout.tiles.assign(file.begin() + static_cast<long>(layer) + 8,
                        file.begin() + static_cast<long>(layer + 8 + cells));
    std::memcpy(layout.attributes, file.data() + attributes, 1024);
    layout.heroX = u32(objects + 4);
    layout.heroY = u32(objects + 8);
    return true;
}

class StageLayout : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(StageLayout, CanBeCrossedFromTheStartToTheFarEnd) {
    Archive stages;
    ASSERT_EQ(stages.open(gamePath("ZUR.stg").c_str()), Archive::Ok);
    ByteBuffer buffer;
    ASSERT_EQ(stages.read(GetParam().c_str(), buffer), Archive::Ok);
    Layout map;
    ASSERT_TRUE(parse({buffer.begin(), buffer.end()}, map));

    for (int col = 0; col < map.width; ++col)
        EXPECT_GE(map.surface(col), 0) << "bottomless column " << col;
    int startCol = map.heroX / 32;
    ASSERT_GE(map.surface(startCol), 0);
    EXPECT_LT(map.heroY / 32, map.surface(startCol)) << "the hero starts inside the floor";

    std::vector<bool> reached(static_cast<std::size_t>(map.width), false);
    reached[static_cast<std::size_t>(startCol)] = true;
    // Rightward from the start, then leftward once, since a column may be reached from beyond it.
    for (int pass = 0; pass < 2; ++pass)
        for (int col = 0; col < map.width; ++col) {
            if (reached[static_cast<std::size_t>(col)] || map.surface(col) < 0)
                continue;
            for (int from = std::max(0, col - kJumpColumns);
                 from <= std::min(map.width - 1, col + kJumpColumns); ++from) {
                if (from == col || !reached[static_cast<std::size_t>(from)])
                    continue;
                int rise = map.surface(from) - map.surface(col);
                bool spring = map.effect(map.surface(from), from) == kSpringEffect &&
                              std::abs(from - col) == 1;
                if (rise <= kJumpRows || (spring && rise <= kSpringRows)) {
                    reached[static_cast<std::size_t>(col)] = true;
                    break;
                }
            }
        }
    // The last column is the wall that closes the map.
    for (int col = startCol; col < map.width - 1; ++col)
        ASSERT_TRUE(reached[static_cast<std::size_t>(col)])
            << "column " << col << " cannot be reached";
}

// An enemy that walks or jumps out at a side is dropped without dying; were all to leave, the
// stage would count as cleared without a fight.
TEST_P(StageLayout, BothEndsAreWallsFromTopToBottom) {
    Archive stages;
    ASSERT_EQ(stages.open(gamePath("ZUR.stg").c_str()), Archive::Ok);
    ByteBuffer buffer;
    ASSERT_EQ(stages.read(GetParam().c_str(), buffer), Archive::Ok);
    Layout map;
    ASSERT_TRUE(parse({buffer.begin(), buffer.end()}, map));
    for (int row = 0; row < map.height; ++row) {
        EXPECT_EQ(map.collision(row, 0), kWall) << "row " << row << " open on the left";
        EXPECT_EQ(map.collision(row, map.width - 1), kWall)
            << "row " << row << " open on the right";
    }
}

INSTANTIATE_TEST_SUITE_P(AllStages, StageLayout, ::testing::ValuesIn(stageNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param.substr(5, 5);
                         });
