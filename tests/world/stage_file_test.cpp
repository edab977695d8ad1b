// Reading stage files: the smallest valid file, the magic and size checks, attributes, object
// codes, texture-set names, and every kind of damaged block refused before anything changes.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "support/stage_builder.h"
#include "test_actors.h"
#include "world/actor_manager.h"
#include "world/stage_file.h"
#include "world/stage_map.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using stage_builder::patch32;
using stage_builder::read32;

// Each call uses a fresh StageFile, so a second read in one test sees nothing of the first. The
// length passed is the vector's own; the size field inside the bytes is a separate value that
// tests patch.
bool readFile(const Bytes& bytes) {
    StageFile file;
    return file.read(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

// 24 header bytes, a 4-byte image length, 8 bytes of layer width and height, 1024 attribute bytes
// and one 16-byte object record make 1076.
TEST(StageFile, SmallestValidFileIs1076Bytes) {
    const Bytes bytes = stage_builder::build(stage_builder::Stage());
    ASSERT_EQ(bytes.size(), 1076u);
    EXPECT_TRUE(readFile(bytes));
    const Bytes shorter(bytes.begin(), bytes.end() - 1);
    Bytes patched = shorter;
    // The size field is brought into line with the shortened data, so the refusal comes from a
    // block that no longer fits and not from a size mismatch.
    patch32(patched, stage_builder::kSizeField, 1075);
    EXPECT_FALSE(readFile(patched));
}

// The field has to equal the length given to read: 10 too many is refused, and writing the real
// length back makes the same bytes valid.
TEST(StageFile, SizeFieldMustMatchTheBytesRead) {
    stage_builder::Stage stage(10, 50);
    Bytes bytes = stage_builder::build(stage);
    patch32(bytes, stage_builder::kSizeField, static_cast<std::uint32_t>(bytes.size() + 10));
    EXPECT_FALSE(readFile(bytes));
    patch32(bytes, stage_builder::kSizeField, static_cast<std::uint32_t>(bytes.size()));
    EXPECT_TRUE(readFile(bytes));
    EXPECT_FALSE(StageFile().read(nullptr, 2000));
}

class Magic : public testing::TestWithParam<std::tuple<std::string, bool>> {};

TEST_P(Magic, OnlyTheTwoFormats) {
    const auto [magic, accepted] = GetParam();
    Bytes bytes = stage_builder::build(stage_builder::Stage());
    // Overwrites just the first four bytes; the rest stays a valid file, so the magic alone
    // decides the result.
    std::copy(magic.begin(), magic.end(), bytes.begin());
    EXPECT_EQ(readFile(bytes), accepted);
}

// The match is exact in case and in all four bytes. The entry with a NUL needs the explicit length
// 4: a string built from the literal alone would end at the NUL and leave the file's fourth byte
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Values, Magic,
    testing::Values(std::make_tuple("IMPC", true), std::make_tuple("IMPD", true),
                    std::make_tuple("IMPE", false), std::make_tuple("IMPc", false),
                    std::make_tuple("impc", false), std::make_tuple("XMPD", false),
                    std::make_tuple(std::string("IMP\0", 4), false)));

// A nonzero first byte hides the tile. The other three are packed into one byte: the second in
// bits 0 and 1, the third in bits 2 and 3, the fourth in bits 4 to 7. For {0, 3, 2, 5} that is 3 +
// 2 * 4 + 5 * 16 = 91, or 0x5B.
TEST(StageFile, AttributeBytesBecomeVisibilityAndBits) {
    stage_builder::Stage stage;
    stage.attributes[4] = {0, 3, 2, 5};
    stage.attributes[9] = {7, 0, 0, 0};
    stage.attributes[200] = {0, 0xFF, 0xFF, 0xFF};
    const Bytes bytes = stage_builder::build(stage);
    StageFile file;
    ASSERT_TRUE(file.read(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    EXPECT_EQ(file.tileInfo(4).visible, 1);
    EXPECT_EQ(file.tileInfo(4).attributes, 0x5B);
    EXPECT_EQ(file.tileInfo(9).visible, 0);
    EXPECT_EQ(file.tileInfo(9).attributes, 0);
    EXPECT_EQ(file.tileInfo(200).attributes, 0xFF);
    EXPECT_EQ(file.tileInfo(0).visible, 1);
}

// For a code that spawns nothing, the last three fields are fillers that the test does not
// compare.
struct CodeCase {
    std::int32_t code;
    bool spawns;
    ActorCategory category;
    std::int32_t kind;
    bool intoBossList;
};

class ObjectCode : public testing::TestWithParam<CodeCase> {};

TEST_P(ObjectCode, SpawnsItsActorIntoItsList) {
    const CodeCase& c = GetParam();
    StageSpawn spawn;
    ASSERT_EQ(stageSpawnFor(c.code, spawn), c.spawns);
    if (c.spawns) {
        EXPECT_EQ(spawn.category, c.category);
        EXPECT_EQ(spawn.kind, c.kind);
        EXPECT_EQ(spawn.intoBossList, c.intoBossList);
    }
}

constexpr auto kEnemy = ActorCategory::Enemy;
constexpr auto kBoss = ActorCategory::Boss;

// The table pins the ends of the ranges: 0 to 23 are enemies with the code as kind, 40 to 44 and
// 1000 to 1004 are bosses with kind code - 40 or code - 1000. Codes 44 and 1004 both give boss
// kind 4, but only 1004 goes into the boss list.
INSTANTIATE_TEST_SUITE_P(
    Codes, ObjectCode,
    testing::Values(CodeCase{0, true, kEnemy, 0, false}, CodeCase{23, true, kEnemy, 23, false},
                    CodeCase{40, true, kBoss, 0, true}, CodeCase{43, true, kBoss, 3, true},
                    CodeCase{44, true, kBoss, 4, false}, CodeCase{1000, true, kBoss, 0, true},
                    CodeCase{1004, true, kBoss, 4, true}, CodeCase{24, false, kEnemy, 0, false},
                    CodeCase{39, false, kEnemy, 0, false}, CodeCase{45, false, kEnemy, 0, false},
                    CodeCase{999, false, kEnemy, 0, false}, CodeCase{1005, false, kEnemy, 0, false},
                    CodeCase{-1, false, kEnemy, 0, false}));

// The hero is record 0, so two objects give a count of 3. Code 999 spawns nothing but still keeps
// its record and its place. Positions are signed, as -32 shows.
TEST(StageFile, ObjectRecordsInFileOrder) {
    stage_builder::Stage stage;
    stage.heroX = 64;
    stage.heroY = -32;
    stage.heroFacing = 0;
    stage.objects = {{3, 100, 200, 1}, {999, 1, 2, 0}};
    const Bytes bytes = stage_builder::build(stage);
    StageFile file;
    ASSERT_TRUE(file.read(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    ASSERT_EQ(file.objectCount(), 3u);
    EXPECT_EQ(file.object(0).x, 64);
    EXPECT_EQ(file.object(0).y, -32);
    EXPECT_EQ(file.object(0).facing, 0);
    EXPECT_EQ(file.object(1).code, 3);
    EXPECT_EQ(file.object(2).code, 999);
}

TEST(StageFile, TextureSetNames) {
    stage_builder::Stage stage;
    stage.magic = "IMPD";
    stage.textureSets = {"enemy01.csv", std::string(32, 'A')};
    const Bytes bytes = stage_builder::build(stage);
    StageFile file;
    ASSERT_TRUE(file.read(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    EXPECT_TRUE(file.isImpd());
    ASSERT_EQ(file.textureSetCount(), 2u);
    EXPECT_EQ(file.textureSetName(0), "enemy01.csv");
    // No NUL within the field: all 32 bytes, nothing beyond.
    EXPECT_EQ(file.textureSetName(1), std::string(32, 'A'));
}

TEST(StageFile, ImpdWithoutNameListReadsLikeImpc) {
    stage_builder::Stage stage(3, 2);
    stage.magic = "IMPD";
    const Bytes bytes = stage_builder::build(stage);
    StageFile file;
    ASSERT_TRUE(file.read(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    EXPECT_EQ(file.textureSetCount(), 0u);
    EXPECT_EQ(file.width(), 3);
}

TEST(StageFile, EmptyTileImageIsNoFault) {
    stage_builder::Stage stage(2, 2);
    const Bytes bytes = stage_builder::build(stage);
    StageFile file;
    ASSERT_TRUE(file.read(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    EXPECT_EQ(file.tileImageLength(), 0u);
}

// A valid file of 4 by 3 tiles with one object and two names, damaged by each case.
Bytes validFile() {
    stage_builder::Stage stage(4, 3);
    stage.magic = "IMPD";
    stage.image = {1, 2, 3, 4, 5};
    stage.objects = {{1, 10, 10, 1}};
    stage.textureSets = {"a.csv", "b.csv"};
    return stage_builder::build(stage);
}

// GoogleTest takes `name` as the case's suffix, so it must be unique and made of letters, digits
// and underscores.
struct Damage {
    const char* name;
    std::function<void(Bytes&)> apply;
};

class DamagedFile : public testing::TestWithParam<Damage> {};

TEST_P(DamagedFile, IsRefused) {
    Bytes bytes = validFile();
    // Shows the bytes to be valid before the damage, so the refusal below can only come from the
    // patch.
    ASSERT_TRUE(readFile(bytes));
    GetParam().apply(bytes);
    EXPECT_FALSE(readFile(bytes));
}

// Reads a block's offset from the header, so a case can patch inside the block wherever the
// builder placed it.
std::size_t field(const Bytes& b, std::size_t headerField) {
    return read32(b, headerField);
}

// Adding 16 or more to this offset passes 2^32, so a 32-bit sum of offset and size would come out
// small.
const std::uint32_t kHuge = 0xFFFFFFF0u;

// Header fields: 4 total size, 8 image, 12 layer, 16 attributes, 20 objects, 24 names. The cases
// for offsets at the end leave a block one byte short of its least size, such as 3 bytes for the
// 4-byte image length or 1023 for the attributes. NameCountWraps uses 0x08000000 because 32 times
// that is 2^32, zero in 32 bits. 3000000 pixels times 1024 exceeds the signed 32-bit range.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFile,
    testing::Values(
        Damage{"ImageOffsetAtEnd",
               [](Bytes& b) { patch32(b, 8, static_cast<std::uint32_t>(b.size() - 3)); }},
        Damage{"ImageOffsetHuge", [](Bytes& b) { patch32(b, 8, kHuge); }},
        Damage{"ImageLengthPastEnd",
               [](Bytes& b) { patch32(b, field(b, 8), static_cast<std::uint32_t>(b.size())); }},
        Damage{"ImageLengthWraps", [](Bytes& b) { patch32(b, field(b, 8), 0xFFFFFFFFu); }},
        Damage{"LayerOffsetPastEnd",
               [](Bytes& b) { patch32(b, 12, static_cast<std::uint32_t>(b.size() - 7)); }},
        Damage{"NegativeWidth", [](Bytes& b) { patch32(b, field(b, 12), 0xFFFFFFFFu); }},
        Damage{"NegativeHeight", [](Bytes& b) { patch32(b, field(b, 12) + 4, 0x80000000u); }},
        Damage{"LayerBeyondBytes", [](Bytes& b) { patch32(b, field(b, 12) + 4, 400); }},
        Damage{"WidthTimesHeightOverflows32Bits",
               [](Bytes& b) {
                   // 65536 * 65536 is 2^32; as a 32-bit product it would be 0, and the layer would
                   // seem to need no bytes.
                   patch32(b, field(b, 12), 65536);
                   patch32(b, field(b, 12) + 4, 65536);
               }},
        Damage{"WidthBeyondFixedPointRange",
               [](Bytes& b) {
                   // With height 0 the layer needs no tile bytes, so its size fits the file and
                   // the width itself has to be refused.
                   patch32(b, field(b, 12), 0x7FFFFFFF);
                   patch32(b, field(b, 12) + 4, 0);
               }},
        Damage{"AttributesPastEnd",
               [](Bytes& b) { patch32(b, 16, static_cast<std::uint32_t>(b.size() - 1023)); }},
        Damage{"ObjectOffsetPastEnd",
               [](Bytes& b) { patch32(b, 20, static_cast<std::uint32_t>(b.size() - 15)); }},
        Damage{"ObjectCountLargerThanFile",
               [](Bytes& b) { patch32(b, field(b, 20), 0x10000000u); }},
        Damage{"ObjectCountOneTooMany",
               [](Bytes& b) {
                   // The count fills the first 4 bytes of the hero's record and includes the hero,
                   // so records start at `at` itself and the rest of the file holds at most (size
                   // - at) / 16 of them.
                   const std::size_t at = field(b, 20);
                   patch32(b, at, static_cast<std::uint32_t>((b.size() - at) / 16 + 1));
               }},
        Damage{"ObjectCountZero", [](Bytes& b) { patch32(b, field(b, 20), 0); }},
        Damage{"ObjectCountNegative", [](Bytes& b) { patch32(b, field(b, 20), 0xFFFFFFFEu); }},
        Damage{"HeroBeyondFixedPointRange",
               [](Bytes& b) { patch32(b, field(b, 20) + 4, 3000000); }},
        Damage{"EnemyBeyondFixedPointRange",
               [](Bytes& b) { patch32(b, field(b, 20) + 16 + 8, 0x80000000u); }},
        Damage{"NameListOffsetPastEnd",
               [](Bytes& b) { patch32(b, 24, static_cast<std::uint32_t>(b.size() - 3)); }},
        Damage{"NameCountLargerThanFile", [](Bytes& b) { patch32(b, field(b, 24), 3); }},
        Damage{"NameCountWraps", [](Bytes& b) { patch32(b, field(b, 24), 0x08000000u); }},
        Damage{"TotalSizeShort", [](Bytes& b) { patch32(b, 4, 1076); }}),
    [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// Code 999 spawns nothing, so its position is not held to the fixed-point range;
// EnemyBeyondFixedPointRange has INT32_MIN refused for code 1, which does spawn.
TEST(StageFile, SkippedCodesMayHoldAnyPosition) {
    stage_builder::Stage stage;
    stage.objects = {{999, INT32_MIN, INT32_MAX, 0}};
    EXPECT_TRUE(readFile(stage_builder::build(stage)));
}

TEST(StageFile, BlocksMayOverlapAndComeInAnyOrder) {
    // Point the tile layer at the attribute table: 0 by 0 tiles read from its first bytes.
    Bytes bytes = stage_builder::build(stage_builder::Stage());
    patch32(bytes, stage_builder::kLayerOffsetField, read32(bytes, 16));
    EXPECT_TRUE(readFile(bytes));
}

}  // namespace
