// The angle tables and the shared geometry. Intermediate products are 64-bit so that far-apart
// positions give the right angle and distance; inside the usual ranges the results equal the
// 32-bit forms bit for bit.
#include "maths/geometry.h"

#include <cmath>

std::int32_t sineTable[kSineTableSize];
std::uint8_t arctanTable[kArctanTableSize];

namespace {

constexpr double kAngleStepRadians = 0.006135923151542565;   // 2 pi / 1024
constexpr double kRadiansToAngleSteps = 162.97466172610083;  // 512 / pi

// at[(num << 8) / den] for 0 <= num <= den, den > 0.
std::int32_t arctanOfRatio(std::int64_t num, std::int64_t den) {
    return arctanTable[(num << 8) / den];
}

// The octant rules of vectorAngle on 64-bit components, so differences of any two 32-bit
// positions stay exact.
std::int32_t angleOf(std::int64_t x, std::int64_t y) {
    if (y > 0) {
        if (x > 0) {
            return x > y ? arctanOfRatio(y, x) : 256 - arctanOfRatio(x, y);
        }
        return -x < y ? arctanOfRatio(-x, y) + 256 : 512 - arctanOfRatio(y, -x);
    }
    if (x < 0) {
        return -x > -y ? arctanOfRatio(-y, -x) + 512 : 768 - arctanOfRatio(-x, -y);
    }
    if (x < -y) {
        return arctanOfRatio(x, -y) + 768;
    }
    if (x == 0) {
        return 768;
    }
    return 1024 - arctanOfRatio(-y, x);
}

}  // namespace

void buildTrigTables() {
    for (int i = 0; i < kArctanTableSize; ++i) {
        arctanTable[i] = static_cast<std::uint8_t>(std::atan(i / 256.0) * kRadiansToAngleSteps);
    }
    for (int i = 0; i < kSineTableSize; ++i) {
        sineTable[i] = static_cast<std::int32_t>(std::sin(i * kAngleStepRadians) * 1024.0);
    }
}

std::int32_t vectorAngle(std::int32_t x, std::int32_t y) {
    return angleOf(x, y);
}

void rotatePoint(std::int32_t& x, std::int32_t& y, std::int32_t a) {
    const std::int64_t s = sine(a);
    const std::int64_t c = cosine(a);
    const std::int64_t oldX = x;
    const std::int64_t oldY = y;
    x = static_cast<std::int32_t>((oldX * c - oldY * s) >> 10);
    y = static_cast<std::int32_t>((oldX * s + oldY * c) >> 10);
}

void rotateVector(FixedVec& v, std::int32_t a) {
    rotatePoint(v.x, v.y, a);
}

FixedVec& aimVelocityAndAngle(FixedVec& out, const FixedVec& from, const FixedVec& to,
                              std::int32_t& angleOut, std::int32_t speed) {
    const std::int64_t dx = static_cast<std::int64_t>(to.x) - from.x;
    const std::int64_t dy = static_cast<std::int64_t>(to.y) - from.y;
    const std::int32_t angle = angleOf(dx, dy);
    angleOut = angle;
    out.x = static_cast<std::int32_t>(static_cast<std::int64_t>(cosine(angle)) * speed);
    out.y = static_cast<std::int32_t>(static_cast<std::int64_t>(sine(angle)) * speed);
    return out;
}

FixedVec& aimVelocity(FixedVec& out, const FixedVec& from, const FixedVec& to, std::int32_t speed) {
    std::int32_t angle;
    return aimVelocityAndAngle(out, from, to, angle, speed);
}

std::int32_t pixelDistance(const FixedVec& a, const FixedVec& b) {
    const std::int64_t dx = static_cast<std::int64_t>(a.pixelX()) - b.pixelX();
    const std::int64_t dy = static_cast<std::int64_t>(a.pixelY()) - b.pixelY();
    const std::int64_t squared = dx * dx + dy * dy;
    return static_cast<std::int32_t>(std::sqrt(static_cast<double>(squared)));
}
