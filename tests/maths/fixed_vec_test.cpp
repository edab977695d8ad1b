// Rounding rules of the fixed-point vector and the box tests, with their edge cases.
#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>

#include "maths/fixed_vec.h"

namespace {

// Checks the fixed-point vector and the integer box against exact results, where one pixel is 1024
// units. Two small helpers build the values, box from its four sides and fixed from raw units, and
// the tests compare whole objects or single axes with them. Two roundings run side by side:
// reading whole pixels rounds down, while converting or scaling with floats cuts toward zero. Most
// cases therefore use negative or fractional values, where the two differ.
Rect box(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
    Rect result;
    return result.set(l, t, r, b);
}

// Takes raw units, not pixels: fixed(1024, 0) is one pixel to the right.
FixedVec fixed(std::int32_t x, std::int32_t y) {
    FixedVec v;
    v.x = x;
    v.y = y;
    return v;
}

// -1 unit is pixel -1 and -1025 is pixel -2. Dividing by 1024 would give 0 and -1, making pixel 0
// twice as wide as the others.
class PixelPart : public testing::TestWithParam<std::tuple<std::int32_t, std::int32_t>> {};

TEST_P(PixelPart, RoundsTowardMinusInfinity) {
    const auto [value, pixels] = GetParam();
    EXPECT_EQ(fixed(value, value).pixelX(), pixels);
    EXPECT_EQ(fixed(value, value).pixelY(), pixels);
}

INSTANTIATE_TEST_SUITE_P(Values, PixelPart,
                         testing::Values(std::make_tuple(-1, -1), std::make_tuple(1023, 0),
                                         std::make_tuple(-1024, -1), std::make_tuple(-1025, -2),
                                         std::make_tuple(1024, 1), std::make_tuple(0, 0)));

class FromFloat : public testing::TestWithParam<std::tuple<float, std::int32_t>> {};

// 2.9999 * 1024 = 3071.9 becomes 3071, and the negative value becomes -3071, not -3072. The float
// constructor has to agree with the setters.
TEST_P(FromFloat, TruncatesTowardZero) {
    const auto [pixels, expected] = GetParam();
    FixedVec v;
    v.setXf(pixels);
    v.setYf(pixels);
    EXPECT_EQ(v.x, expected);
    EXPECT_EQ(v.y, expected);
    EXPECT_EQ(FixedVec(pixels, 0.0f).x, expected);
}

INSTANTIATE_TEST_SUITE_P(Values, FromFloat,
                         testing::Values(std::make_tuple(-0.5f, -512), std::make_tuple(0.0009f, 0),
                                         std::make_tuple(2.9999f, 3071),
                                         std::make_tuple(-2.9999f, -3071),
                                         std::make_tuple(0.625f, 640)));

TEST(FixedVec, StartsAtZero) {
    const FixedVec v;
    EXPECT_EQ(v.x, 0);
    EXPECT_EQ(v.y, 0);
}

// 3 * 1024 = 3072, and one more pixel makes 4096. The single-axis calls leave the other axis as it
// was.
TEST(FixedVec, WholePixelsAreShiftedByTen) {
    FixedVec v;
    EXPECT_EQ(v.setPixels(3, -2), fixed(3072, -2048));
    v.addPixels(1, 1);
    EXPECT_EQ(v, fixed(4096, -1024));
    v.setPixelX(-20);
    EXPECT_EQ(v.x, -20480);
    v.addPixelY(-1);
    EXPECT_EQ(v.y, -2048);
}

TEST(FixedVec, AddXfTruncatesTheAddendNotTheSum) {
    FixedVec v = fixed(100, 0);
    // 0.0009 pixels are 0.92 units, which become 0 before the addition. -0.5 pixels are -512
    // units, and 100 - 512 = -412.
    v.addXf(0.0009f);
    EXPECT_EQ(v.x, 100);
    v.addXf(-0.5f);
    EXPECT_EQ(v.x, -412);
}

TEST(FixedVec, ScalingTruncatesEachAxis) {
    FixedVec v = fixed(1000, -1000);
    v.scale(0.7f);
    EXPECT_EQ(v, fixed(700, -700));
    v.scaleX(0.5f);
    EXPECT_EQ(v, fixed(350, -700));
    // -1.5 becomes -1 and 1.5 becomes 1, so opposite speeds stay mirror images after scaling.
    FixedVec odd = fixed(-3, 3);
    odd.scale(0.5f);
    EXPECT_EQ(odd, fixed(-1, 1));
}

// sum and difference leave a unchanged, as the result of add shows. The calls after them modify a
// in place, so each expectation builds on the one before.
TEST(FixedVec, ArithmeticOnBothAxes) {
    FixedVec a = fixed(10, 20);
    const FixedVec b = fixed(1, -2);
    EXPECT_EQ(a.sum(b), fixed(11, 18));
    EXPECT_EQ(a.difference(b), fixed(9, 22));
    EXPECT_EQ(a.add(b), fixed(11, 18));
    EXPECT_EQ(a.negateX(), fixed(-11, 18));
    EXPECT_EQ(a.negateY(), fixed(-11, -18));
    a.copyX(b);
    EXPECT_EQ(a, fixed(1, -18));
    a.addY(b);
    EXPECT_EQ(a, fixed(1, -20));
    EXPECT_EQ(a.clear(), fixed(0, 0));
}

// 32 pixels are 32768 units and the limit is 32767 both ways, so even -32768 is pulled in by one.
TEST(FixedVec, ClampSpeedStopsJustUnder32Pixels) {
    FixedVec v = fixed(-40000, 40000);
    v.clampSpeed();
    EXPECT_EQ(v, fixed(-32767, 32767));
    v = fixed(-32767, 32767);
    v.clampSpeed();
    EXPECT_EQ(v, fixed(-32767, 32767));
    v = fixed(-32768, 0);
    v.clampSpeed();
    EXPECT_EQ(v.x, -32767);
}

// 5/8 of 1024 is 640, so a rise of 640 units per frame is cancelled in one step.
TEST(FixedVec, GravityIsFiveEighthsOfAPixel) {
    FixedVec v = fixed(5, -640);
    v.applyGravity();
    EXPECT_EQ(v, fixed(5, 0));
    EXPECT_FLOAT_EQ(gravityPerFrame() * 1024.0f, 640.0f);
}

TEST(FixedVec, ToFloatReadsTheXPosition) {
    EXPECT_FLOAT_EQ(fixedToFloat(fixed(-512, 99)), -0.5f);
}

// These products do not fit in 32 bits, and a plain cast of such a float is undefined in C++.
TEST(FixedVec, FloatsBeyondTheRangeSaturate) {
    EXPECT_EQ(fixedFromFloat(1.0e12f), INT32_MAX);
    EXPECT_EQ(fixedFromFloat(-1.0e12f), INT32_MIN);
}

// Half of 5 is cut to 2, so the box spans -2 to 2 and is 4 wide.
TEST(Rect, CentredOddSizesLoseAPixel) {
    EXPECT_EQ(Rect::centred(5, 3), box(-2, -1, 2, 1));
    EXPECT_EQ(Rect::centredSquare(4), box(-2, -2, 2, 2));
    EXPECT_EQ(Rect::centred(250, 127), box(-125, -63, 125, 63));
}

// Each side is negated and the two change places, which keeps left below right.
TEST(Rect, MirroredAboutTheVerticalAxis) {
    EXPECT_EQ(box(-15, -63, 25, 63).mirrored(), box(-25, -63, 15, 63));
}

TEST(Rect, OffsetUsesWholePixelsOfThePosition) {
    Rect r = box(-10, -20, 10, 20);
    const FixedVec pos = fixed(-1, 2047);  // pixels (-1, 1)
    EXPECT_EQ(r.offsetCopy(pos), box(-11, -19, 9, 21));
    r.offsetBy(pos);
    EXPECT_EQ(r, box(-11, -19, 9, 21));
}

TEST(Rect, ScalingTruncatesEachSide) {
    Rect r = box(-15, -15, 15, 15);
    r.scale(0.5f);
    EXPECT_EQ(r, box(-7, -7, 7, 7));
    Rect s = box(-10, -10, 10, 10);
    s.scaleXY(2.0f, 0.25f);
    EXPECT_EQ(s, box(-20, -2, 20, 2));
}

// Both boxes and the expected answer, which must hold whichever box is asked.
struct TouchCase {
    Rect a;
    Rect b;
    bool touches;
};

class Touches : public testing::TestWithParam<TouchCase> {};

TEST_P(Touches, IsStrictAndSymmetric) {
    const TouchCase& c = GetParam();
    EXPECT_EQ(c.a.touches(c.b), c.touches);
    EXPECT_EQ(c.b.touches(c.a), c.touches);
}

// A shared edge does not count as touching. An empty box strictly inside another one touches it,
// but two empty boxes at the same point do not, since 0 < 0 is false.
INSTANTIATE_TEST_SUITE_P(Boxes, Touches,
                         testing::Values(TouchCase{box(0, 0, 10, 10), box(10, 0, 20, 10), false},
                                         TouchCase{box(0, 0, 10, 10), box(9, 9, 20, 20), true},
                                         TouchCase{box(0, 0, 10, 10), box(0, 10, 10, 20), false},
                                         TouchCase{box(0, 0, 10, 10), box(2, 2, 3, 3), true},
                                         TouchCase{box(0, 0, 0, 0), box(-5, -5, 5, 5), true},
                                         TouchCase{box(0, 0, 0, 0), box(0, 0, 0, 0), false}));

TEST(Rect, ContainsNoPointOnAnEdge) {
    const Rect r = box(0, 0, 10, 10);
    FixedVec p;
    EXPECT_TRUE(r.contains(p.setPixels(5, 5)));
    EXPECT_FALSE(r.contains(p.setPixels(0, 5)));
    EXPECT_FALSE(r.contains(p.setPixels(10, 5)));
    EXPECT_FALSE(r.contains(p.setPixels(5, 0)));
    EXPECT_FALSE(r.contains(p.setPixels(5, 10)));
    // 9.99 pixels reads as 9: inside.
    EXPECT_TRUE(r.contains(fixed(10239, 5 * 1024)));
}

// Here a shared edge keeps the box in: a right side of 20 meets the left bound of 20 and is not
// outside, while 101 is past 100.
TEST(Rect, IsOutsideOnlyWhenWhollyBeyondTheBounds) {
    const Rect bounds = box(20, -50, 100, 100);
    EXPECT_TRUE(box(0, 0, 10, 10).isOutside(bounds));
    EXPECT_FALSE(box(0, 0, 20, 10).isOutside(bounds));     // touches the left side
    EXPECT_FALSE(box(100, 0, 120, 10).isOutside(bounds));  // touches the right side
    EXPECT_FALSE(box(30, 30, 40, 40).isOutside(bounds));
    EXPECT_TRUE(box(101, 0, 120, 10).isOutside(bounds));
    EXPECT_TRUE(box(30, -80, 40, -51).isOutside(bounds));
    EXPECT_TRUE(box(30, 101, 40, 120).isOutside(bounds));
}

}  // namespace
