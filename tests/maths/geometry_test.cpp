// The angle tables and the shared geometry: the listed table entries, the octants of
// vectorAngle, rotation, aiming and distances, including far-apart positions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <tuple>

#include "maths/geometry.h"

namespace {

// Checks the integer geometry in three ways: against listed values, against a 32-bit restatement
// of the octant rules, and against doubles where positions lie far apart. A full turn is 1024
// steps, sines are scaled by 1024, and the arctangent table turns a ratio of 0 to 256 into 0 to
// 128 steps. The tables have to be built before anything reads them, including the restated rules,
// so the tests run on a shared fixture. The random tests use fixed seeds and repeat the same
// sequence of generator values on each run.
constexpr double kPi = 3.14159265358979323846;

class Geometry : public testing::Test {
  protected:
    // Runs before the first test of each suite on this fixture, VectorAngle included. A plain TEST
    // would read tables that nothing here had built.
    static void SetUpTestSuite() { buildTrigTables(); }
};

FixedVec fixed(std::int32_t x, std::int32_t y) {
    FixedVec v;
    v.x = x;
    v.y = y;
    return v;
}

FixedVec pixels(std::int32_t x, std::int32_t y) {
    FixedVec v;
    return v.setPixels(x, y);
}

// The octant rules on 32-bit arithmetic, for components below 2^23 where they cannot overflow.
std::int32_t narrowVectorAngle(std::int32_t x, std::int32_t y) {
    // The index stays within 0 to 256, because each branch divides the smaller component, times
    // 256, by the larger one.
    const auto at = [](std::int32_t i) { return static_cast<std::int32_t>(arctanTable[i]); };
    if (y > 0 && x > 0) {
        // For (1, 2) the index is 256 / 2 = 128, the table gives 75, and the angle is 256 - 75 =
        // 181.
        return x > y ? at((y << 8) / x) : 256 - at((x << 8) / y);
    }
    if (y > 0) {
        return -x < y ? at((-x << 8) / y) + 256 : 512 - at((y << 8) / -x);
    }
    if (x < 0) {
        return -x > -y ? at((-y << 8) / -x) + 512 : 768 - at((-x << 8) / -y);
    }
    if (x < -y) {
        return at((x << 8) / -y) + 768;
    }
    // x is at least -y here, so x = 0 means both are zero, and 768 is returned without dividing.
    // Pointing right with y = 0 gives 1024, not 0.
    return x == 0 ? 768 : 1024 - at((-y << 8) / x);
}

// Angle steps between two angles the short way round.
std::int32_t angleGap(std::int32_t a, std::int32_t b) {
    // The mask brings a negative difference into one turn. Angles 1020 and 4 differ by 1016, which
    // is 8 the short way, and 1024 and 0 count as equal.
    const std::int32_t d = (a - b) & kAngleMask;
    return d > 512 ? 1024 - d : d;
}

TEST_F(Geometry, SineTableEntries) {
    EXPECT_EQ(sineTable[0], 0);
    EXPECT_EQ(sineTable[1], 6);
    EXPECT_EQ(sineTable[256], 1024);
    EXPECT_EQ(sineTable[512], 0);
    EXPECT_EQ(sineTable[768], -1024);
    // sin(45 degrees) * 1024 = 724.077
    EXPECT_EQ(sineTable[128], 724);
    EXPECT_EQ(sineTable[640], -724);
    for (int i = 0; i < kSineTableSize; ++i) {
        ASSERT_GE(sineTable[i], -1024);
        ASSERT_LE(sineTable[i], 1024);
    }
}

TEST_F(Geometry, ArctanTableEntries) {
    EXPECT_EQ(arctanTable[0], 0);
    // atan(128 / 256) is 26.565 degrees, or 75.56 steps, cut to 75.
    EXPECT_EQ(arctanTable[128], 75);
    EXPECT_EQ(arctanTable[256], 128);
    for (int i = 1; i < kArctanTableSize; ++i) {
        ASSERT_LE(arctanTable[i - 1], arctanTable[i]) << i;
    }
}

// The cosine is the sine a quarter turn on: cosine(1280) looks up 1536 modulo 1024 = 512.
TEST_F(Geometry, LookupsTakeTheAngleModulo1024) {
    EXPECT_EQ(sine(256 + 1024), 1024);
    EXPECT_EQ(sine(-256), -1024);
    EXPECT_EQ(cosine(0), 1024);
    EXPECT_EQ(cosine(512), -1024);
    EXPECT_EQ(cosine(1024 + 256), sineTable[512]);
}

class VectorAngle : public Geometry,
                    public testing::WithParamInterface<std::tuple<int, int, int>> {};

TEST_P(VectorAngle, ListedDirections) {
    const auto [x, y, angle] = GetParam();
    EXPECT_EQ(vectorAngle(x, y), angle);
}

INSTANTIATE_TEST_SUITE_P(
    Octants, VectorAngle,
    testing::Values(std::make_tuple(1, 0, 1024), std::make_tuple(0, 0, 768),
                    std::make_tuple(0, 5, 256), std::make_tuple(-5, 0, 512),
                    std::make_tuple(0, -5, 768), std::make_tuple(3, 3, 128),
                    std::make_tuple(-3, 3, 384), std::make_tuple(-3, -3, 640),
                    std::make_tuple(3, -3, 896), std::make_tuple(2, 1, 75),
                    // One of each octant row off the diagonals.
                    std::make_tuple(1, 2, 256 - 75), std::make_tuple(-1, 2, 256 + 75),
                    std::make_tuple(-2, 1, 512 - 75), std::make_tuple(-2, -1, 512 + 75),
                    std::make_tuple(-1, -2, 768 - 75), std::make_tuple(1, -2, 768 + 75),
                    std::make_tuple(2, -1, 1024 - 75)));

TEST_F(Geometry, VectorAngleMatchesThe32BitRulesWithinTheirRange) {
    std::mt19937 random(6101);
    // Below 2^23 a component times 256 stays under 2^31, which the restated rules need.
    std::uniform_int_distribution<std::int32_t> component(-(1 << 23) + 1, (1 << 23) - 1);
    for (int i = 0; i < 20000; ++i) {
        // The shifts vary the size from millions down to about one, and the differing shift for y
        // mixes large with small components.
        const std::int32_t x = component(random) >> (i % 23);
        const std::int32_t y = component(random) >> ((i * 7) % 23);
        ASSERT_EQ(vectorAngle(x, y), narrowVectorAngle(x, y)) << x << ", " << y;
    }
}

TEST_F(Geometry, VectorAngleFarApartAgreesWithDoubles) {
    // Differences of 20,000 pixels in fixed point are far beyond 2^23.
    std::mt19937 random(10);
    std::uniform_int_distribution<std::int32_t> component(-20000 * 1024, 20000 * 1024);
    for (int i = 0; i < 5000; ++i) {
        const std::int32_t x = component(random);
        const std::int32_t y = component(random);
        if (x == 0 && y == 0) {
            continue;
        }
        // atan2 spans -pi to pi, which becomes -512 to 512 steps. The negative half is then moved
        // up by a full turn.
        double reference = std::atan2(double(y), double(x)) * 512.0 / kPi;
        if (reference < 0) {
            reference += 1024.0;
        }
        const std::int32_t angle = vectorAngle(x, y);
        ASSERT_GE(angle, 0);
        ASSERT_LE(angle, 1024);
        // The ratio and the table entry are both truncated, so two steps of difference are
        // allowed.
        ASSERT_LE(angleGap(angle, static_cast<std::int32_t>(std::lround(reference))), 2)
            << x << ", " << y;
    }
    EXPECT_EQ(vectorAngle(20000 * 1024, 20000 * 1024), 128);
    // INT32_MIN has no positive counterpart in 32 bits, so negating it needs a wider type.
    EXPECT_EQ(vectorAngle(INT32_MIN, 0), 512);
    // atan(255 / 256) * 512 / pi = 127.68, truncated.
    EXPECT_EQ(vectorAngle(INT32_MAX, INT32_MIN), 768 + 127);
}

TEST_F(Geometry, RotatePoint) {
    std::int32_t x = 1024;
    std::int32_t y = 0;
    rotatePoint(x, y, 256);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 1024);

    x = 1024;
    y = 0;
    // 1280 is one full turn plus 256, so the result matches the quarter turn above.
    rotatePoint(x, y, 1280);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 1024);

    for (const auto& [px, py] : {std::make_pair(7, -3), std::make_pair(-100000, 55555)}) {
        x = px;
        y = py;
        // At angle 0 the cosine is exactly 1024, which the shift by 10 undoes without loss.
        rotatePoint(x, y, 0);
        EXPECT_EQ(x, px);
        EXPECT_EQ(y, py);
    }

    // (x, y) to (-y, x) a quarter turn on; the shift rounds toward minus infinity.
    x = 3;
    y = 5;
    rotatePoint(x, y, 256);
    EXPECT_EQ(x, -5);
    EXPECT_EQ(y, 3);
    // 45 degrees: (1000 * 724) >> 10 = 707.03, (-1000 * 724) >> 10 = -707.03 -> -708.
    x = 1000;
    y = 0;
    rotatePoint(x, y, 128);
    EXPECT_EQ(x, 707);
    EXPECT_EQ(y, 707);
    x = -1000;
    y = 0;
    rotatePoint(x, y, 128);
    EXPECT_EQ(x, -708);
    EXPECT_EQ(y, -708);
}

TEST_F(Geometry, RotateVectorRotatesBothAxes) {
    FixedVec v = fixed(0, -2048);
    rotateVector(v, 512);
    EXPECT_EQ(v, fixed(0, 2048));
}

TEST_F(Geometry, AimVelocity) {
    FixedVec out = fixed(99, 99);
    // The target lies straight to the right, so the speed is 1024 * 3 = 3072 on x. The returned
    // reference is the output argument itself.
    EXPECT_EQ(&aimVelocity(out, fixed(0, 0), fixed(10240, 0), 3), &out);
    EXPECT_EQ(out, fixed(3072, 0));

    std::int32_t angle = -1;
    // With no distance the angle is 768, which is straight up: 0 on x and -1024 * 4 on y.
    aimVelocityAndAngle(out, pixels(5, 5), pixels(5, 5), angle, 4);
    EXPECT_EQ(angle, 768);
    EXPECT_EQ(out, fixed(sineTable[(768 + 256) & 1023] * 4, -4096));

    aimVelocityAndAngle(out, pixels(0, 0), pixels(-10, 10), angle, 2);
    EXPECT_EQ(angle, 384);
    EXPECT_EQ(out, fixed(-724 * 2, 724 * 2));
}

TEST_F(Geometry, AimVelocityAcrossTheWholeRange) {
    FixedVec out;
    std::int32_t angle = 0;
    // Each difference is 2^32 - 1, too large for 32 bits. Both are equal, so the direction is 45
    // degrees, or 128 steps.
    aimVelocityAndAngle(out, fixed(INT32_MIN, INT32_MIN), fixed(INT32_MAX, INT32_MAX), angle, 1);
    EXPECT_EQ(angle, 128);
    aimVelocityAndAngle(out, pixels(0, 0), pixels(20000, -20000), angle, 1);
    EXPECT_EQ(angle, 896);
}

TEST_F(Geometry, PixelDistance) {
    EXPECT_EQ(pixelDistance(pixels(0, 0), pixels(3, 4)), 5);
    EXPECT_EQ(pixelDistance(pixels(3, 4), pixels(0, 0)), 5);
    // The square root of 2 is cut to 1.
    EXPECT_EQ(pixelDistance(pixels(0, 0), pixels(1, 1)), 1);
    // Pixel parts: -1 pixel for a position of -1/1024.
    EXPECT_EQ(pixelDistance(fixed(-1, 0), fixed(0, 0)), 1);
}

TEST_F(Geometry, PixelDistanceFarApartAgreesWithDoubles) {
    // 60,000 and 45,000 pixels: the squares alone pass 2^31.
    EXPECT_EQ(pixelDistance(pixels(0, 0), pixels(60000, 45000)), 75000);
    EXPECT_EQ(pixelDistance(pixels(-30000, 0), pixels(30000, 0)), 60000);
    std::mt19937 random(60000);
    // 2,000,000 pixels are 2,048,000,000 units, still below the 32-bit limit of 2,147,483,647.
    std::uniform_int_distribution<std::int32_t> coordinate(-2000000, 2000000);
    for (int i = 0; i < 5000; ++i) {
        const std::int32_t ax = coordinate(random), ay = coordinate(random);
        const std::int32_t bx = coordinate(random), by = coordinate(random);
        const double dx = double(ax) - double(bx);
        const double dy = double(ay) - double(by);
        const auto reference = static_cast<std::int32_t>(std::sqrt(dx * dx + dy * dy));
        ASSERT_EQ(pixelDistance(pixels(ax, ay), pixels(bx, by)), reference);
    }
}

}  // namespace
