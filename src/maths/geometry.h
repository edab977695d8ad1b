// Angles of 1024 steps a turn (0 right, 256 down, clockwise on screen), the sine and arctangent
// tables built once at start-up, and the geometry operations the behaviours share.
#pragma once

#include <cstdint>

#include "maths/fixed_vec.h"

constexpr std::int32_t kAngleSteps = 1024;
constexpr std::int32_t kAngleMask = kAngleSteps - 1;
constexpr int kSineTableSize = 1024;
constexpr int kArctanTableSize = 257;

// Filled by buildTrigTables, read-only afterwards.
extern std::int32_t sineTable[kSineTableSize];
extern std::uint8_t arctanTable[kArctanTableSize];

void buildTrigTables();

inline std::int32_t sine(std::int32_t a) {
    return sineTable[a & kAngleMask];
}
inline std::int32_t cosine(std::int32_t a) {
    return sineTable[(a + 256) & kAngleMask];
}

// The angle of (x, y), 0 to 1024 (the +x axis gives 1024, the zero vector 768).
std::int32_t vectorAngle(std::int32_t x, std::int32_t y);
// Rotates the pair in place by angle a (clockwise on screen for positive a).
void rotatePoint(std::int32_t& x, std::int32_t& y, std::int32_t a);
void rotateVector(FixedVec& v, std::int32_t a);
// out = speed whole pixels per frame from `from` toward `to`; returns out.
FixedVec& aimVelocity(FixedVec& out, const FixedVec& from, const FixedVec& to, std::int32_t speed);
FixedVec& aimVelocityAndAngle(FixedVec& out, const FixedVec& from, const FixedVec& to,
                              std::int32_t& angleOut, std::int32_t speed);
// Distance between two positions in whole pixels, truncated.
std::int32_t pixelDistance(const FixedVec& a, const FixedVec& b);
