// Texel lines: the exact ratio of a pixel centre's texel position, found once by a division and
// then stepped with its remainder, as a line is drawn on a grid.
#include "platform/d3d_texel_line.h"

#include <cmath>

namespace soft3d {
namespace {

// Raises *bits to the number of binary fraction digits of v, if fewer; false for infinities and
// NaN.
bool widenFraction(double v, int* bits) {
    if (!std::isfinite(v))
        return false;
    if (v == 0)
        return true;
    int exponent = 0;
    const double mantissa = std::frexp(v, &exponent);  // v = mantissa * 2^exponent
    const auto digits = static_cast<std::int64_t>(std::ldexp(mantissa, 53));
    const int lowestDigit = exponent - 53 + __builtin_ctzll(static_cast<std::uint64_t>(digits));
    if (-lowestDigit > *bits)
        *bits = -lowestDigit;
    return true;
}

// v * 2^bits, a whole number by the choice of bits; false where it is too large for the
// products below to stay within 128 bits.
bool scaled(double v, int bits, __int128* out) {
    const double whole = std::ldexp(v, bits);
    if (!(std::fabs(whole) < 0x1p60))
        return false;
    *out = static_cast<std::int64_t>(whole);
    return true;
}

// Products and sums stay below 2^125, so that a remainder plus a step never overflows.
constexpr __int128 kLimit = static_cast<__int128>(1) << 125;

bool multiply(__int128 a, __int128 b, __int128* out) {
    return !__builtin_mul_overflow(a, b, out) && *out<kLimit&& * out> - kLimit;
}
bool add(__int128 a, __int128 b, __int128* out) {
    return !__builtin_add_overflow(a, b, out) && *out<kLimit&& * out> - kLimit;
}

// floor(n / d) and its remainder, for d > 0: the quotient estimated in doubles (within one of
// the truth below 2^40) and corrected by the remainder's sign.
void divide(__int128 n, __int128 d, __int128* quotient, __int128* remainder) {
    const double estimate = std::floor(static_cast<double>(n) / static_cast<double>(d));
    __int128 q = std::fabs(estimate) < 0x1p40 ? static_cast<__int128>(estimate) : n / d;
    __int128 r = n - q * d;
    while (r < 0) {
        --q;
        r += d;
    }
    while (r >= d) {
        ++q;
        r -= d;
    }
    *quotient = q;
    *remainder = r;
}

}  // namespace

TexelLine::TexelLine(double a0, double a1, double t0, double t1, int size, int first, int end)
    : mask_(size - 1), a0_(a0), t0_(t0), slope_((t1 - t0) / (a1 - a0)), size_(size) {
    // Scaled by 2^positionBits the edges and the centres (i + 0.5) are whole, and the
    // coordinates by 2^coordinateBits: with A, T those whole numbers and C the centre's,
    // t(c) * size = size * (T0 * (A1 - A0) + (C - A0) * (T1 - T0)) / (2^coordinateBits * (A1 -
    // A0)), where C grows by 2^positionBits a pixel.
    int positionBits = 1;
    int coordinateBits = 0;
    __int128 edge0, edge1, coordinate0, coordinate1;
    if (!(widenFraction(a0, &positionBits) && widenFraction(a1, &positionBits) &&
          widenFraction(t0, &coordinateBits) && widenFraction(t1, &coordinateBits)) ||
        positionBits > 60 || coordinateBits > 60 || !scaled(a0, positionBits, &edge0) ||
        !scaled(a1, positionBits, &edge1) || !scaled(t0, coordinateBits, &coordinate0) ||
        !scaled(t1, coordinateBits, &coordinate1) || edge1 <= edge0) {
        return;
    }
    const __int128 one = 1;
    const __int128 length = edge1 - edge0;
    const __int128 rise = coordinate1 - coordinate0;
    __int128 start, offset, scaledStart, scaledStep, last, firstNumerator, lastNumerator;
    if (!multiply(one << coordinateBits, length, &denominator_) ||
        !multiply(coordinate0, length, &start) ||
        !multiply((one << (positionBits - 1)) - edge0, rise, &offset) ||
        !add(start, offset, &scaledStart) || !multiply(scaledStart, size, &base_) ||
        !multiply(rise, one << positionBits, &scaledStep) || !multiply(scaledStep, size, &step_) ||
        !multiply(step_, first, &firstNumerator) || !add(base_, firstNumerator, &firstNumerator) ||
        !multiply(step_, end - 1, &last) || !add(base_, last, &lastNumerator)) {
        return;
    }
    __int128 wholeStep;
    divide(step_, denominator_, &wholeStep, &stepRemainder_);
    wholeStep_ = static_cast<std::uint64_t>(wholeStep);
    unitStep_ = step_ == denominator_ ? 1 : step_ == -denominator_ ? -1 : 0;
    exact_ = true;
}

TexelLine::Position TexelLine::position(int i) const {
    __int128 texel, remainder;
    divide(base_ + step_ * i, denominator_, &texel, &remainder);
    return Position{static_cast<std::uint64_t>(texel), remainder};
}

double TexelLine::inexact(int i) const {
    return (t0_ + (i + 0.5 - a0_) * slope_) * size_;
}

int TexelLine::at(int i) const {
    if (exact_)
        return static_cast<int>(position(i).texel & static_cast<std::uint64_t>(mask_));
    const double texels = inexact(i);
    if (!std::isfinite(texels))
        return 0;
    // Whole multiples of 2^62 leave the wrapped texel as it is.
    const double floored = std::floor(std::fmod(texels, 0x1p62));
    return static_cast<int>(static_cast<std::int64_t>(floored) & mask_);
}

void TexelLine::texels(int first, int count, std::int32_t* out) const {
    if (!exact_) {
        for (int k = 0; k < count; ++k)
            out[k] = at(first + k);
        return;
    }
    Position p = position(first);
    if (unitStep_ != 0) {
        for (int k = 0; k < count; ++k, p.texel += unitStep_)
            out[k] = static_cast<std::int32_t>(p.texel & static_cast<std::uint64_t>(mask_));
        return;
    }
    for (int k = 0; k < count; ++k) {
        out[k] = static_cast<std::int32_t>(p.texel & static_cast<std::uint64_t>(mask_));
        p.texel += wholeStep_;
        p.remainder += stepRemainder_;
        if (p.remainder >= denominator_) {
            p.remainder -= denominator_;
            ++p.texel;
        }
    }
}

}  // namespace soft3d
