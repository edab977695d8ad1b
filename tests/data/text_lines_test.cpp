// TextLines: the line-splitting rules, line access, saving and the comma fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/text_utils.h"
#include "support/temp_folder.h"

namespace {

// Stops below count(), because line() gives a null pointer at count() and a std::string can't be
// built from one. Copying the lines into strings lets a whole table be compared by content in one
// EXPECT_EQ.
std::vector<std::string> linesOf(const TextLines& lines) {
    std::vector<std::string> result;
    for (std::size_t i = 0; i < lines.count(); ++i) {
        result.emplace_back(lines.line(i));
    }
    return result;
}

}  // namespace

// The raw file content and the lines that loading it must give, in order and without their break
// characters.
struct SplitCase {
    std::string bytes;
    std::vector<std::string> lines;
};

class TextLinesSplit : public ::testing::TestWithParam<SplitCase> {};

// Goes through a real file, so the bytes reach load() exactly as written in the case.
TEST_P(TextLinesSplit, LoadsLinesWithoutBreaks) {
    TempFolder folder;
    const std::string path = folder.write("lines.txt", GetParam().bytes);
    TextLines lines;
    ASSERT_TRUE(lines.load(path.c_str()));
    EXPECT_EQ(linesOf(lines), GetParam().lines);
}

// A run of CR and LF characters ends one line, however long the run is, so blank lines vanish:
// "a\rb\n\nc\r\r" gives three lines. Only a break at the very start leaves an empty line: in
// "\n\r\nx" the first line ends at offset 0, the rest of the run is skipped, and "" and "x"
// remain. A break at the end adds no further line.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextLinesSplit,
    ::testing::Values(SplitCase{"a\r\n\r\nb", {"a", "b"}},
                      SplitCase{"\r\na\r\n\r\nb", {"", "a", "b"}}, SplitCase{"a", {"a"}},
                      SplitCase{"a\n", {"a"}}, SplitCase{"a\rb\n\nc\r\r", {"a", "b", "c"}},
                      SplitCase{"\n", {""}}, SplitCase{"\n\r\nx", {"", "x"}},
                      // Shift-JIS bytes stay undecoded.
                      SplitCase{"\x95\x5C,1\r\n\x82\xA0", {"\x95\x5C,1", "\x82\xA0"}}));

TEST(TextLines, MissingOrEmptyFileAppendsNothing) {
    TempFolder folder;
    const std::string empty = folder.write("empty.txt", "");
    TextLines lines;
    EXPECT_FALSE(lines.load(empty.c_str()));
    EXPECT_FALSE(lines.load(folder.path("missing.txt").c_str()));
    EXPECT_EQ(lines.count(), 0u);
}

// A second load() continues the list instead of replacing it, so line numbers from the first file
// stay valid.
TEST(TextLines, LoadAppendsToLinesAlreadyHeld) {
    TempFolder folder;
    const std::string first = folder.write("one.txt", "a\n");
    const std::string second = folder.write("two.txt", "b\nc");
    TextLines lines;
    ASSERT_TRUE(lines.load(first.c_str()));
    ASSERT_TRUE(lines.load(second.c_str()));
    EXPECT_EQ(linesOf(lines), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(TextLines, LineAtCountIsNone) {
    TextLines lines;
    const std::string bytes = "a\nb";
    lines.appendLines(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    ASSERT_EQ(lines.count(), 2u);
    EXPECT_STREQ(lines.line(1), "b");
    EXPECT_EQ(lines.line(2), nullptr);
}

// Saving does not reproduce the source bytes: the CR LF after "a" becomes a lone LF, and "b",
// which had no break, gains one.
TEST(TextLines, SaveWritesLineFeedAfterEveryLine) {
    TempFolder folder;
    TextLines lines;
    const std::string bytes = "a\r\nb";
    lines.appendLines(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    ASSERT_TRUE(lines.save(folder.path("out.txt").c_str()));
    EXPECT_EQ(folder.read("out.txt"), "a\nb\n");

    // Having no lines is no failure: the file is still created. Only the path through a folder
    // that does not exist gives false.
    TextLines none;
    ASSERT_TRUE(none.save(folder.path("none.txt").c_str()));
    EXPECT_TRUE(std::filesystem::exists(folder.path("none.txt")));
    EXPECT_EQ(folder.read("none.txt"), "");
    EXPECT_FALSE(none.save(folder.path("no-such-folder/out.txt").c_str()));
}

// Fields count from 0 after the first comma, so field 0 of "name,1,2.5,x" is "1". When found is
// false, text is what out held before the call.
struct FieldCase {
    const char* line;
    std::size_t field;
    bool found;
    const char* text;
};

class TextLinesField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(TextLinesField, SkipsLeadingColumn) {
    const FieldCase& c = GetParam();
    TextLines lines;
    const std::string bytes = c.line;
    lines.appendLines(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    // A preset value shows whether a failed field() wrote to its output.
    std::string out = "unchanged";
    EXPECT_EQ(lines.field(0, c.field, out), c.found);
    EXPECT_EQ(out, c.text);
}

// An empty field differs from a missing one: "name,,x" has a field 0 that is found and empty,
// while "no commas" has none.
INSTANTIATE_TEST_SUITE_P(Cases, TextLinesField,
                         ::testing::Values(FieldCase{"name,1,2.5,x", 0, true, "1"},
                                           FieldCase{"name,1,2.5,x", 2, true, "x"},
                                           FieldCase{"name,1,2.5,x", 3, false, "unchanged"},
                                           FieldCase{"name,,x", 0, true, ""},
                                           FieldCase{"a,\x95\x5C\\b,c", 0, true, "\x95\x5C\\b"},
                                           FieldCase{"no commas", 0, false, "unchanged"}));

TEST(TextLinesField, MissingLineLeavesOutUnchanged) {
    TextLines lines;
    std::string out = "unchanged";
    EXPECT_FALSE(lines.field(0, 0, out));
    EXPECT_EQ(out, "unchanged");
}
