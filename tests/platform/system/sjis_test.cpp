// Shift-JIS conversion at the text edges.
#include <gtest/gtest.h>

#include <string>

#include "platform/system/sjis.h"

namespace {

// Runs pairs of UTF-8 and Shift-JIS text through both converters, then covers damaged input and
// characters without a Shift-JIS form. The lenient calls put a replacement in the result, while
// utf8ToSjisExactly reports the loss through its return value.
struct SjisCase {
    const char* utf8;
    const char* sjis;
};

class SjisRoundTrip : public testing::TestWithParam<SjisCase> {};

TEST_P(SjisRoundTrip, ConvertsBothWays) {
    EXPECT_EQ(utf8ToSjis(GetParam().utf8), GetParam().sjis);
    EXPECT_EQ(sjisToUtf8(GetParam().sjis), GetParam().utf8);
    std::string exact;
    EXPECT_TRUE(utf8ToSjisExactly(GetParam().utf8, exact));
    EXPECT_EQ(exact, GetParam().sjis);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SjisRoundTrip,
    testing::Values(SjisCase{"ZUR.TIP", "ZUR.TIP"},
                    // The window title: two words joined by an ideographic space.
                    SjisCase{"ゾルカ　体験版",
                             "\x83\x5d\x83\x8b\x83\x4a\x81\x40\x91\xcc\x8c\xb1\x94\xc5"},
                    // A second byte equal to a backslash.
                    SjisCase{"ソ", "\x83\x5c"}));

TEST(Sjis, DamagedInputIsReplacedNotDropped) {
    // A lead byte with nothing after it becomes one U+FFFD, whose UTF-8 bytes are EF BF BD.
    EXPECT_EQ(sjisToUtf8("A\x83"), "A\xEF\xBF\xBD");
    EXPECT_EQ(utf8ToSjis("A\xE2\x98"), "A?");
}

TEST(Sjis, ExactConversionRefusesWhatHasNoShiftJisForm) {
    for (const char* utf8 : {"\xC3\xA9.txt", "a\xF0\x9F\x8E\xAE", "A\xE2\x98"}) {
        std::string sjis;
        EXPECT_FALSE(utf8ToSjisExactly(utf8, sjis)) << utf8;
        // A refusal still fills the output with the lenient result, so callers must test the
        // return value.
        EXPECT_EQ(sjis, utf8ToSjis(utf8));
    }
}

}  // namespace
