// Fixed-point vector and box arithmetic with the game's rounding rules.
#include "maths/fixed_vec.h"

#include <cmath>
#include <limits>

namespace {

// Truncates toward zero into 32 bits; values beyond the range saturate instead of being
// undefined, NaN becomes 0. Inside the range this is a plain truncating conversion.
std::int32_t truncateToInt32(double value) {
    // NaN compares false with everything, so it would pass both range checks below and reach the
    // cast, where the conversion is undefined.
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 2147483647.0) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value <= -2147483648.0) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

// 32-bit two's-complement arithmetic that wraps instead of being undefined; play never reaches
// the wrap, but damaged stage files may put positions near it.
std::int32_t wrapAdd(std::int32_t a, std::int32_t b) {
    // Unsigned sums wrap by definition where signed overflow is undefined: 2147483647 + 1 comes
    // back as -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t wrapSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

std::int32_t fromPixels(std::int32_t n) {
    // The shift is done unsigned so that negative pixels are well defined: -3 becomes -3072.
    // Pixels outside -2097152 to 2097151 lose their high bits.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(n) << FixedVec::kFractionBits);
}

}  // namespace

// Widening to double first keeps the product exact. 1.5 gives 1536, and -0.0005 gives -0.512,
// which truncates to 0.
std::int32_t fixedFromFloat(float f) {
    return truncateToInt32(static_cast<double>(f) * 1024.0);
}

// The product is taken in float, not double, so values beyond 24 bits are rounded before the
// truncation: 16777217 times 1.0 gives 16777216.
std::int32_t scaleByFloat(std::int32_t value, float factor) {
    return truncateToInt32(static_cast<float>(value) * factor);
}

float fixedToFloat(const FixedVec& v) {
    return static_cast<float>(v.x) / 1024.0f;
}

// Equals kGravity / 1024 (640 / 1024), so the two must change together.
float gravityPerFrame() {
    return 0.625f;
}

FixedVec::FixedVec(float fx, float fy) : x(fixedFromFloat(fx)), y(fixedFromFloat(fy)) {}

FixedVec& FixedVec::clear() {
    x = 0;
    y = 0;
    return *this;
}

void FixedVec::setFloats(float fx, float fy) {
    x = fixedFromFloat(fx);
    y = fixedFromFloat(fy);
}

void FixedVec::setXf(float f) {
    x = fixedFromFloat(f);
}

void FixedVec::setYf(float f) {
    y = fixedFromFloat(f);
}

// The step is truncated before it is added, so steps under 1/1024 pixel never accumulate.
void FixedVec::addXf(float f) {
    x = wrapAdd(x, fixedFromFloat(f));
}

FixedVec& FixedVec::setPixels(std::int32_t px, std::int32_t py) {
    x = fromPixels(px);
    y = fromPixels(py);
    return *this;
}

void FixedVec::setPixelsXY(std::int32_t px, std::int32_t py) {
    setPixels(px, py);
}

void FixedVec::setPixelX(std::int32_t n) {
    x = fromPixels(n);
}

void FixedVec::setPixelY(std::int32_t n) {
    y = fromPixels(n);
}

void FixedVec::addPixelX(std::int32_t n) {
    x = wrapAdd(x, fromPixels(n));
}

void FixedVec::addPixelY(std::int32_t n) {
    y = wrapAdd(y, fromPixels(n));
}

void FixedVec::addPixels(std::int32_t nx, std::int32_t ny) {
    addPixelX(nx);
    addPixelY(ny);
}

void FixedVec::scaleX(float f) {
    x = scaleByFloat(x, f);
}

void FixedVec::scale(float f) {
    x = scaleByFloat(x, f);
    y = scaleByFloat(y, f);
}

FixedVec& FixedVec::add(const FixedVec& v) {
    x = wrapAdd(x, v.x);
    y = wrapAdd(y, v.y);
    return *this;
}

FixedVec FixedVec::sum(const FixedVec& v) const {
    FixedVec result = *this;
    return result.add(v);
}

FixedVec FixedVec::difference(const FixedVec& v) const {
    FixedVec result;
    result.x = wrapSub(x, v.x);
    result.y = wrapSub(y, v.y);
    return result;
}

void FixedVec::addX(const FixedVec& v) {
    x = wrapAdd(x, v.x);
}

void FixedVec::addY(const FixedVec& v) {
    y = wrapAdd(y, v.y);
}

// Sets no limit itself; clampSpeed does. From rest, 51 steps give 32640, and the 52nd gives 33280,
// which clampSpeed cuts to 32767.
void FixedVec::applyGravity() {
    y = wrapAdd(y, kGravity);
}

void FixedVec::assign(const FixedVec& v) {
    x = v.x;
    y = v.y;
}

FixedVec& FixedVec::negateX() {
    x = wrapSub(0, x);
    return *this;
}

FixedVec& FixedVec::negateY() {
    y = wrapSub(0, y);
    return *this;
}

// Each axis is limited on its own, so clamping can change the direction: (40000, -5000) becomes
// (32767, -5000). The limit is one unit short of 32 pixels.
void FixedVec::clampSpeed() {
    auto clampAxis = [](std::int32_t v) {
        if (v > kMaxSpeed) {
            return kMaxSpeed;
        }
        if (v < -kMaxSpeed) {
            return -kMaxSpeed;
        }
        return v;
    };
    x = clampAxis(x);
    y = clampAxis(y);
}

// The pixel getters shift right, which rounds down rather than toward zero: an x of -1 moves the
// box by a whole pixel to the left.
void Rect::offsetBy(const FixedVec& pos) {
    const std::int32_t px = pos.pixelX();
    const std::int32_t py = pos.pixelY();
    left += px;
    right += px;
    top += py;
    bottom += py;
}

Rect Rect::offsetCopy(const FixedVec& pos) const {
    Rect box = *this;
    box.offsetBy(pos);
    return box;
}

void Rect::scale(float f) {
    scaleXY(f, f);
}

// Each edge is scaled from the origin and truncated toward zero separately, so the width need not
// scale exactly: -5 to 5 times 0.5 gives -2 to 2, a width of 4.
void Rect::scaleXY(float fx, float fy) {
    left = scaleByFloat(left, fx);
    right = scaleByFloat(right, fx);
    top = scaleByFloat(top, fy);
    bottom = scaleByFloat(bottom, fy);
}

// The fraction is dropped before the test. Between left 0 and right 10, an x of 1023 is pixel 0
// and outside, while 1024 to 10239 are pixels 1 to 9 and inside.
bool Rect::contains(const FixedVec& pos) const {
    const std::int32_t px = pos.pixelX();
    const std::int32_t py = pos.pixelY();
    return left < px && px < right && top < py && py < bottom;
}

bool Rect::touches(const Rect& other) const {
    return right > other.left && left < other.right && bottom > other.top && top < other.bottom;
}

// Not the opposite of touches: boxes spanning 0 to 10 and 10 to 20 share an edge, so they neither
// touch nor lie outside each other.
bool Rect::isOutside(const Rect& bounds) const {
    return right < bounds.left || left > bounds.right || bottom < bounds.top || top > bounds.bottom;
}
