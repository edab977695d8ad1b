// TextureInfoTable: "ZUR.TIP" reading (also of damaged files), the text-table rules of the
// converter, the name orders and the round trip through save and load.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "data/package_bytes.h"
#include "data/texture_info_table.h"
#include "platform/common/test_hooks.h"

namespace {

// The bits are copied to an integer so that u32le fixes the byte order; 0.5f is 0x3F000000 and is
// written as 00 00 00 3F. memcpy is the well-defined way to read a float's bits.
std::string f32le(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return u32le(bits);
}

// The head shared by set and texture records: name length, number of children, then the name
// without a terminator. The count is written as given and not compared with what follows, which
// lets a test claim more children than it supplies. For "SET.CSV" the head takes 4 + 4 + 7 = 15
// bytes.
std::string counted(const std::string& name, std::uint32_t count) {
    return u32le(static_cast<std::uint32_t>(name.size())) + u32le(count) + name;
}

// A sprite record is 20 bytes: the id, then the left, top, right and bottom edges as floats.
std::string sprite(std::uint32_t id, float l, float t, float r, float b) {
    return u32le(id) + f32le(l) + f32le(t) + f32le(r) + f32le(b);
}

// One set "SET.CSV" with one texture "tex.png" holding sprites 1 and 2.
const std::string oneSetFile = u32le(1) + counted("SET.CSV", 1) + counted("tex.png", 2) +
                               sprite(1, 0, 0, 0.5f, 0.5f) + sprite(2, 0.5f, 0, 1, 0.5f);

// Compares exactly, without a tolerance: the edges must come through parsing, saving and loading
// bit for bit. An edge that is not a number would never match, not even itself.
bool sameRect(const SpriteRect& a, const SpriteRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

class TextureInfoTableFiles : public ::testing::Test {
  protected:
    TempFolder folder;
    // Declared after folder because it is built from folder.root(); members are destroyed in
    // reverse order, so it also goes before the folder does. The tests can then use bare file
    // names such as "ZUR.TIP".
    WorkingDirectory inFolder{folder.root()};
    TextureInfoTable table;
};

// A file of no bytes is accepted even though it lacks the set count. From one byte on, the count
// must be complete.
TEST_F(TextureInfoTableFiles, EmptyFileIsAnEmptyTable) {
    folder.write("ZUR.TIP", "");
    EXPECT_TRUE(table.load("ZUR.TIP"));
    EXPECT_TRUE(table.sets().empty());
    EXPECT_EQ(table.findSet("SYSTEM.CSV"), nullptr);
}

TEST_F(TextureInfoTableFiles, MissingFileGivesFalse) {
    EXPECT_FALSE(table.load("ZUR.TIP"));
}

// Loading keeps names as stored and findSet() compares them exactly, so "set.csv" does not find
// "SET.CSV". Upper-casing belongs to addCsv().
TEST_F(TextureInfoTableFiles, LoadsSetsTexturesAndSprites) {
    folder.write("ZUR.TIP", oneSetFile);
    ASSERT_TRUE(table.load("ZUR.TIP"));
    const TextureSetInfo* set = table.findSet("SET.CSV");
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(table.findSet("set.csv"), nullptr);
    ASSERT_EQ(set->textures.count("tex.png"), 1u);
    const TextureFileInfo& texture = set->textures.at("tex.png");
    ASSERT_EQ(texture.sprites.size(), 2u);
    EXPECT_TRUE(sameRect(texture.sprites.at(2), SpriteRect{0.5f, 0, 1, 0.5f}));
}

// A repeated record is dropped whole and not merged into the first. The second "t" brings the new
// id 6 and the second "A" the new texture "u", yet neither appears. The reader must still step
// through the dropped records to find where the next one begins. Within "t", sprite 5 keeps the
// edges of its first record.
TEST_F(TextureInfoTableFiles, RepeatedNamesAndIdsKeepTheFirst) {
    const std::string file = u32le(2) + counted("A", 2) + counted("t", 2) + sprite(5, 1, 1, 1, 1) +
                             sprite(5, 2, 2, 2, 2) + counted("t", 1) + sprite(6, 3, 3, 3, 3) +
                             counted("A", 1) + counted("u", 1) + sprite(7, 4, 4, 4, 4);
    folder.write("ZUR.TIP", file);
    ASSERT_TRUE(table.load("ZUR.TIP"));
    ASSERT_EQ(table.sets().size(), 1u);
    const TextureSetInfo& set = *table.findSet("A");
    ASSERT_EQ(set.textures.size(), 1u);
    const TextureFileInfo& texture = set.textures.at("t");
    ASSERT_EQ(texture.sprites.size(), 1u);
    EXPECT_EQ(texture.sprites.at(5).left, 1.0f);
}

// The stored length still decides how far the reader moves, while the name stops at the first
// zero: 8 bytes are consumed for "SET\0junk" but the set is called "SET". The explicit lengths 8
// and 6 are needed because a std::string made from a bare literal would end at that zero too.
TEST_F(TextureInfoTableFiles, NameEndsAtAZeroByte) {
    const std::string file = u32le(1) + counted(std::string("SET\0junk", 8), 1) +
                             counted(std::string("t.png\0", 6), 1) + sprite(1, 0, 0, 1, 1);
    folder.write("ZUR.TIP", file);
    ASSERT_TRUE(table.load("ZUR.TIP"));
    ASSERT_NE(table.findSet("SET"), nullptr);
    EXPECT_EQ(table.findSet("SET")->textures.count("t.png"), 1u);
}

// oneSetFile is 4 + 15 + 15 + 2 * 20 = 74 bytes, so the cuts run from 1 to 73; length 0 is left
// out because it is a valid empty table. Cuts beyond byte 54 hold sprite 1 complete, and the table
// must still end up empty: a load succeeds as a whole or leaves no sets.
TEST_F(TextureInfoTableFiles, EveryTruncationFailsCleanly) {
    for (std::size_t length = 1; length < oneSetFile.size(); ++length) {
        folder.write("ZUR.TIP", oneSetFile.substr(0, length));
        // A new table for each cut, so nothing held from an earlier length can affect the check.
        TextureInfoTable cut;
        EXPECT_FALSE(cut.load("ZUR.TIP")) << length;
        EXPECT_TRUE(cut.sets().empty()) << length;
    }
}

// The label becomes part of the test's name, so it may hold only letters, digits and underscores.
struct HostileTable {
    const char* label;
    std::string bytes;
};

class TextureInfoTableHostile : public ::testing::TestWithParam<HostileTable> {};

// Uses the full path returned by write(), so this test needs no change of working directory.
TEST_P(TextureInfoTableHostile, FailsWithoutReadingPastTheFile) {
    TempFolder folder;
    const std::string path = folder.write("ZUR.TIP", GetParam().bytes);
    TextureInfoTable table;
    EXPECT_FALSE(table.load(path.c_str()));
    EXPECT_TRUE(table.sets().empty());
}

// Counts and lengths here exceed what the file can hold, so they have to be checked against the
// bytes left before they are used. Adding 0xFFFFFFFF to an offset in 32 bits would wrap to a
// smaller offset and slip past a plain end check. The other cases have plausible sizes but still
// fail: one byte left over after the last record, an edge that is not finite, or a set count of
// only two bytes.
INSTANTIATE_TEST_SUITE_P(
    Files, TextureInfoTableHostile,
    ::testing::Values(
        HostileTable{"SetCountOfFourThousandMillion", u32le(4000000000u)},
        HostileTable{"SetNameLengthPastEnd", u32le(1) + u32le(0xFFFFFFFFu) + u32le(0) + "abc"},
        HostileTable{"TextureCountPastEnd", u32le(1) + counted("S", 0xFFFFFFFFu)},
        HostileTable{"TextureNameLengthPastEnd",
                     u32le(1) + counted("S", 1) + u32le(0x7FFFFFFFu) + u32le(1) + "t"},
        HostileTable{"SpriteCountPastEnd", u32le(1) + counted("S", 1) + counted("t", 4000000000u) +
                                               sprite(1, 0, 0, 1, 1)},
        HostileTable{"TrailingBytes", oneSetFile + "x"},
        HostileTable{"NotANumberEdge", u32le(1) + counted("S", 1) + counted("t", 1) +
                                           sprite(1, 0, 0, std::nanf(""), 1)},
        HostileTable{"InfiniteEdge",
                     u32le(1) + counted("S", 1) + counted("t", 1) + sprite(1, -HUGE_VALF, 0, 1, 1)},
        HostileTable{"ShortSetCount", std::string("\1\0", 2)}),
    [](const auto& info) { return info.param.label; });

class TextureInfoCsv : public ::testing::Test {
  protected:
    TempFolder folder;
    WorkingDirectory inFolder{folder.root()};
    TextureInfoTable table;

    // Expects the set name in its stored, upper-cased form. Presence is tested first because at()
    // throws for a missing key; the null result lets a test assert absence as well. The pointer
    // refers into the table and is not a copy.
    const TextureFileInfo* texture(const std::string& set, const std::string& name) const {
        const TextureSetInfo* found = table.findSet(set);
        if (found == nullptr || found->textures.count(name) == 0) {
            return nullptr;
        }
        return &found->textures.at(name);
    }
};

// The name is upper-cased before it is stored, so spellings that differ only in case mean the same
// set. Adding it again gives false, which here means already held and not unreadable.
TEST_F(TextureInfoCsv, SetNameIsTheUpperCasedPath) {
    folder.write("system.csv", "TextureInfoCSV\nname,id,l,t,r,b\nsys.png,20,0,0,0.1,0.1\n");
    ASSERT_TRUE(table.addCsv("system.csv"));
    EXPECT_EQ(table.findSet("system.csv"), nullptr);
    ASSERT_NE(table.findSet("SYSTEM.CSV"), nullptr);
    EXPECT_EQ(table.findSet("SYSTEM.CSV")->name, "SYSTEM.CSV");
    EXPECT_NE(texture("SYSTEM.CSV", "sys.png"), nullptr);
    // The same table again, in any case, is one set already held.
    EXPECT_FALSE(table.addCsv("System.csv"));
    EXPECT_EQ(table.sets().size(), 1u);
}

// Each line with a fault carries its own id, so the list of ids at the end shows exactly which
// lines were taken. A refused line is skipped without ending the table, and addCsv() still gives
// true.
TEST_F(TextureInfoCsv, SpriteLineRules) {
    const std::string lines[] = {
        "TextureInfoCSV",
        "tex.png,99,0,0,1,1",  // the heading line is never read
        "tex.png,1,0,0,0.5,0.25",
        "tex.png 2 0 0 1 1",      // no comma
        ",3,0,0,1,1",             // leading comma
        "tex.png,4,0,0,1",        // four values
        "tex.png,5 ,0,0,1,1",     // the id must be followed by its comma
        "tex.png,-1,0,0,1,1",     // stored as 0xFFFFFFFF
        "tex.png,1,0.9,0.9,1,1",  // id already present: the first rectangle stays
        "tex.png,6, 0.1,0.2,0.3,0.4,more",
        "\x81,7,0,0,1,1",          // a comma after a lead byte is a comma
        "\x95\x5C.png,8,0,0,1,1",  // 0x5C is this character's second byte, not a separator
        "tex.png,9,nan,0,1,1",     // not finite: refused by the reader, so never written
        "tex.png,10,0,0,inf,1",
        "tex.png,11,0,0,1,1e39",  // beyond a float
        "tex.png,12,0,0,1e38,1",  // huge but finite: kept
    };
    std::string text;
    for (const std::string& line : lines) {
        // Two breaks after every line also check that blank lines between sprites do no harm.
        text += line + "\r\n\r\n";
    }
    folder.write("SPRITES.CSV", text);
    ASSERT_TRUE(table.addCsv("sprites.csv"));
    const TextureSetInfo* set = table.findSet("SPRITES.CSV");
    ASSERT_NE(set, nullptr);
    // The three are "tex.png", the lone byte 0x81 and the name that starts with 0x95 0x5C. A line
    // with a leading comma must not create a texture with an empty name.
    EXPECT_EQ(set->textures.size(), 3u);

    const TextureFileInfo* tex = texture("SPRITES.CSV", "tex.png");
    ASSERT_NE(tex, nullptr);
    std::vector<std::uint32_t> ids;
    for (const auto& entry : tex->sprites) {
        ids.push_back(entry.first);
    }
    // Ids are ordered as unsigned numbers, so the -1 of the table comes last as 0xFFFFFFFF.
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{1, 6, 12, 0xFFFFFFFFu}));
    EXPECT_TRUE(sameRect(tex->sprites.at(1), SpriteRect{0, 0, 0.5f, 0.25f}));
    // A blank before a value is accepted, and whatever follows the comma after the fourth value is
    // ignored.
    EXPECT_TRUE(sameRect(tex->sprites.at(6), SpriteRect{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_NE(texture("SPRITES.CSV", "\x81"), nullptr);
    ASSERT_NE(texture("SPRITES.CSV", "\x95\x5C.png"), nullptr);
    EXPECT_EQ(texture("SPRITES.CSV", "\x95\x5C.png")->sprites.count(8), 1u);
}

struct FirstLineCase {
    const char* label;
    std::string text;
    bool accepted;
};

class TextureInfoCsvFirstLine : public ::testing::TestWithParam<FirstLineCase> {};

// The return value and the presence of the set must agree: a refused table leaves no empty set
// behind that would block a later attempt under the same name.
TEST_P(TextureInfoCsvFirstLine, MustBeginWithTheSignature) {
    TempFolder folder;
    const WorkingDirectory inFolder(folder.root());
    folder.write("T.CSV", GetParam().text);
    TextureInfoTable table;
    EXPECT_EQ(table.addCsv("t.csv"), GetParam().accepted);
    EXPECT_EQ(table.findSet("T.CSV") != nullptr, GetParam().accepted);
}

// The signature is compared as a case-sensitive prefix of the first line, so text after it is
// allowed. A break at the start makes that first line empty and the file is refused. The signature
// alone is enough for a set without textures.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextureInfoCsvFirstLine,
    ::testing::Values(FirstLineCase{"Plain", "TextureInfoCSV\nh\nt.png,1,0,0,1,1", true},
                      FirstLineCase{"MoreText", "TextureInfoCSV,version 2\n", true},
                      FirstLineCase{"NoSpriteLines", "TextureInfoCSV", true},
                      FirstLineCase{"LeadingEmptyLine", "\nTextureInfoCSV\n", false},
                      FirstLineCase{"OtherCase", "textureinfocsv\n", false},
                      FirstLineCase{"Shorter", "TextureInfo\n", false},
                      FirstLineCase{"EmptyFile", "", false}),
    [](const auto& info) { return info.param.label; });

TEST_F(TextureInfoCsv, MissingTableGivesFalse) {
    EXPECT_FALSE(table.addCsv("missing.csv"));
    EXPECT_TRUE(table.sets().empty());
}

// The tables are added as A then B, yet B is written first, so the order comes from the names and
// not from the order of adding. Within A, "b.png" precedes "a.png" and its ids 3 and 1 are written
// as 1, 3. The id -2 is stored as 0xFFFFFFFE.
TEST_F(TextureInfoCsv, SaveWritesDescendingNamesAndAscendingIds) {
    folder.write("A.CSV",
                 "TextureInfoCSV\nh\nb.png,3,0,0,1,1\na.png,2,0,0,1,1\nb.png,1,0,0,.5,1\n");
    folder.write("B.CSV", "TextureInfoCSV\nh\nc.png,-2,0.25,0,1,1\n");
    ASSERT_TRUE(table.addCsv("a.csv"));
    ASSERT_TRUE(table.addCsv("b.csv"));
    ASSERT_TRUE(table.save("ZUR.TIP"));
    const std::string expected =
        u32le(2) + counted("B.CSV", 1) + counted("c.png", 1) + sprite(0xFFFFFFFEu, 0.25f, 0, 1, 1) +
        counted("A.CSV", 2) + counted("b.png", 2) + sprite(1, 0, 0, 0.5f, 1) +
        sprite(3, 0, 0, 1, 1) + counted("a.png", 1) + sprite(2, 0, 0, 1, 1);
    EXPECT_EQ(folder.read("ZUR.TIP"), expected);
}

TEST_F(TextureInfoCsv, RoundTripThroughSaveAndLoad) {
    folder.write("SYSTEM.CSV",
                 "TextureInfoCSV\nh\nsys.png,20,0,0,0.125,0.25\nsys.png,21,0.125,0,0.25,0.25\n"
                 "font.png,-5,0.5,0.5,1,1\n");
    folder.write("HERO.CSV", "TextureInfoCSV\nh\nhero.png,100,0.1,0.2,0.3,0.4\n");
    folder.write("EMPTY.CSV", "TextureInfoCSV\nheading only\n");
    ASSERT_TRUE(table.addCsv("system.csv"));
    ASSERT_TRUE(table.addCsv("hero.csv"));
    ASSERT_TRUE(table.addCsv("empty.csv"));
    ASSERT_TRUE(table.save("ZUR.TIP"));

    TextureInfoTable loaded;
    ASSERT_TRUE(loaded.load("ZUR.TIP"));
    // A set without textures has no record to write, so it is left out of the file entirely.
    EXPECT_EQ(loaded.findSet("EMPTY.CSV"), nullptr);
    // Equal sizes here and at each level below, together with a lookup of every loaded name and
    // id, prove that both tables hold the same entries without walking them twice.
    ASSERT_EQ(loaded.sets().size(), 2u);
    for (const auto& [name, set] : loaded.sets()) {
        const TextureSetInfo* original = table.findSet(name);
        ASSERT_NE(original, nullptr) << name;
        ASSERT_EQ(set.textures.size(), original->textures.size());
        for (const auto& [textureName, texture] : set.textures) {
            const TextureFileInfo& before = original->textures.at(textureName);
            ASSERT_EQ(texture.sprites.size(), before.sprites.size());
            for (const auto& [id, rect] : texture.sprites) {
                ASSERT_EQ(before.sprites.count(id), 1u);
                EXPECT_TRUE(sameRect(rect, before.sprites.at(id))) << id;
            }
        }
    }
}

// The second save() uses the same table, so a failed write must not consume or damage its content.
TEST_F(TextureInfoCsv, WriteFailureIsReported) {
    folder.write("T.CSV", "TextureInfoCSV\nh\nt.png,1,0,0,1,1\n");
    ASSERT_TRUE(table.addCsv("t.csv"));
    platform_hooks::failCall("WriteFile", FALSE);
    EXPECT_FALSE(table.save("ZUR.TIP"));
    platform_hooks::clearFailures();
    EXPECT_TRUE(table.save("ZUR.TIP"));
}

// The result is false both for a table without sets and for a path that can't be created, so
// callers can't tell the two apart by it.
TEST_F(TextureInfoCsv, EmptyTableIsNotSaved) {
    EXPECT_FALSE(table.save("ZUR.TIP"));
    EXPECT_EQ(folder.read("ZUR.TIP"), "");
    EXPECT_FALSE(table.save("no-such-folder\\ZUR.TIP"));
}

// before(x, y) is true when x sorts ahead, that is, when it is the larger name. Bytes count as
// unsigned: 0x95 is 149 and beats 'z' at 122, whereas a signed char would make it negative and
// reverse the order. Case is not folded, so 'a' (97) comes before 'B' (66). Equal names must give
// false, as an ordered container requires of its comparison.
TEST(DescendingNameOrder, ComparesUnsignedBytesWithPrefixSmaller) {
    const DescendingNameOrder before;
    EXPECT_TRUE(before("b", "a"));
    EXPECT_TRUE(before("ab", "a"));
    EXPECT_FALSE(before("a", "ab"));
    EXPECT_TRUE(before("\x95", "z"));
    EXPECT_TRUE(before("a", "B"));
    EXPECT_FALSE(before("a", "a"));
}
