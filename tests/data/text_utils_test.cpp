// Shift-JIS byte classes, separator searches that step over double-byte characters, the
// upper-casing of set names and the small scanners.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "data/text_utils.h"

TEST(SjisByteClasses, BoundariesOfLeadAndTrailRanges) {
    for (int byte = 0; byte < 256; ++byte) {
        const bool lead = (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xF5);
        const bool trail = (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
        EXPECT_EQ(isSjisLeadByte(static_cast<std::uint8_t>(byte)), lead) << byte;
        EXPECT_EQ(isSjisTrailByte(static_cast<std::uint8_t>(byte)), trail) << byte;
    }
}

struct SearchCase {
    const char* text;
    char byte;
    int first;
    int last;
};

class SjisSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(SjisSearch, FindsOnlySingleBytes) {
    const SearchCase& c = GetParam();
    EXPECT_EQ(sjisIndexOf(c.text, c.byte), c.first);
    EXPECT_EQ(sjisLastIndexOf(c.text, c.byte), c.last);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SjisSearch,
    ::testing::Values(
        SearchCase{"abc", 'b', 1, 1}, SearchCase{"a\\b\\c", '\\', 1, 3},
        SearchCase{"nothing", '\\', -1, -1}, SearchCase{"", ',', -1, -1},
        // 0x95 0x5C is one character whose second byte looks like a backslash.
        SearchCase{"\x95\x5C", '\\', -1, -1}, SearchCase{"\x95\x5C\\x\x95\x5C", '\\', 2, 2},
        SearchCase{"dir\\\x95\x5C.png", '\\', 3, 3},
        // A comma is never a second byte, so after a lead byte it is a comma of its own.
        SearchCase{"\x81,x", ',', 1, 1}, SearchCase{"\x82\xA0,1", ',', 2, 2},
        // Searching for the terminator gives the length, also after a lone lead byte.
        SearchCase{"abc", '\0', 3, 3}, SearchCase{"ab\x81", '\0', 3, 3},
        SearchCase{"\x95\x5C", '\0', 2, 2}));

TEST(SjisSearch, LastSeparatorOfProgramPathIsBeforeFileName) {
    const char* path = "\\usr\\games\\zur\\ZUR";
    EXPECT_EQ(sjisLastIndexOf(path, '\\'), static_cast<int>(std::strlen("\\usr\\games\\zur")));
}

TEST(UpperCaseAscii, OnlyLettersAToZChangeAlsoAsSecondBytes) {
    EXPECT_EQ(upperCaseAscii("system.csv"), "SYSTEM.CSV");
    EXPECT_EQ(upperCaseAscii("SystemTitle.csv"), "SYSTEMTITLE.CSV");
    EXPECT_EQ(upperCaseAscii("a_z{`@[0"), "A_Z{`@[0");
    // 0x82 0x61 is a double-byte character; its second byte is upper-cased all the same.
    EXPECT_EQ(upperCaseAscii("\x82\x61\xE0z"), "\x82\x41\xE0Z");
}

TEST(RoundUpPowerOfTwo, SmallestPowerNotBelow) {
    const std::pair<int, int> cases[] = {
        {1, 1},     {2, 2}, {3, 4},  {64, 64},           {65, 128},         {128, 128},
        {129, 256}, {0, 1}, {-7, 1}, {1 << 30, 1 << 30}, {INT_MAX, 1 << 30}};
    for (const auto& [n, expected] : cases) {
        EXPECT_EQ(roundUpPowerOfTwo(n), expected) << n;
    }
}

TEST(Scanners, SkipWhitespaceAndBlanks) {
    const char* text = " \t\r\nx";
    EXPECT_EQ(skipWhitespace(text), text + 4);
    EXPECT_EQ(skipBlanks(text), text + 2);
    EXPECT_EQ(skipWhitespace(" \r\n\t"), nullptr);
    EXPECT_EQ(skipBlanks(" \t"), nullptr);
    const char* plain = "x";
    EXPECT_EQ(skipWhitespace(plain), plain);
}

TEST(Scanners, SkipToNextLine) {
    const char* text = "ab\r\n\r\ncd";
    EXPECT_EQ(skipToNextLine(text), text + 6);
    const char* trailing = "ab\n\r";
    const char* end = skipToNextLine(trailing);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(*end, '\0');
    EXPECT_EQ(skipToNextLine("no breaks"), nullptr);
    EXPECT_EQ(skipToNextLine(""), nullptr);
}
