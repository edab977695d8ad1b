// Texel lines: the exact ratio of a pixel centre's texel position, found once by a division and
// then stepped with its remainder, as a line is drawn on a grid.
#include "platform/rasterizer/d3d_texel_line.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace soft3d {
namespace {

// A finite double as digits * 2^exponent, the digits odd or zero.
struct Dyadic {
    std::int64_t digits;
    int exponent;
};

bool dyadicOf(double v, Dyadic* out) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    if (biased == 0x7FF)
        return false;  // infinity or NaN
    std::uint64_t digits = bits & ((std::uint64_t(1) << 52) - 1);
    int exponent = -1074;
    if (biased != 0) {
        digits |= std::uint64_t(1) << 52;
        exponent = biased - 1075;
    }
    if (digits == 0) {
        *out = Dyadic{0, 0};
        return true;
    }
    const int zeros = __builtin_ctzll(digits);
    const auto magnitude = static_cast<std::int64_t>(digits >> zeros);
    *out = Dyadic{(bits >> 63) ? -magnitude : magnitude, exponent + zeros};
    return true;
}

// Bounds under which no product or sum below leaves 128 bits: scaled values below 2^45,
// fraction digits at most 40, texture sides and pixel indices at most 2^15.
constexpr int kMaxFractionBits = 40;
constexpr int kMaxScaledBits = 45;
constexpr int kMaxIndex = 1 << 15;

// d * 2^bits, a whole number where bits covers d's fraction digits; false where it is too large.
bool scaled(const Dyadic& d, int bits, __int128* out) {
    const int shift = d.exponent + bits;
    const std::uint64_t magnitude = d.digits < 0 ? -static_cast<std::uint64_t>(d.digits) : d.digits;
    if (magnitude != 0 && 64 - __builtin_clzll(magnitude) + shift > kMaxScaledBits)
        return false;
    const __int128 whole = static_cast<__int128>(magnitude) << shift;
    *out = d.digits < 0 ? -whole : whole;
    return true;
}

inline bool isWhole(double v) {
    return std::fabs(v) < 0x1p40 && static_cast<double>(static_cast<std::int64_t>(v)) == v;
}

inline double toDouble(__int128 v) {
    const auto low = static_cast<std::int64_t>(v);
    return low == v ? static_cast<double>(low) : static_cast<double>(v);
}

// floor(n / d) and its remainder, for d > 0: the quotient estimated in doubles (within one of
// the truth below 2^40) and corrected by the remainder's sign.
void divide(__int128 n, __int128 d, __int128* quotient, __int128* remainder) {
    const double estimate = toDouble(n) / toDouble(d);
    __int128 q = std::fabs(estimate) < 0x1p40 ? static_cast<std::int64_t>(estimate) : n / d;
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
    // Tiles and unscaled sprites: pixel i reads texel s0 + (i - a0) forwards, or
    // s0 + a0 - i - 1 backwards (the centres lie half a texel inside), all whole numbers.
    const double s0 = t0 * size, s1 = t1 * size;  // exact, size being a power of two
    if (isWhole(a0) && isWhole(a1) && isWhole(s0) && isWhole(s1) && a1 > a0 &&
        std::fabs(s1 - s0) == a1 - a0) {
        unitStep_ = s1 > s0 ? 1 : -1;
        unitBase_ = static_cast<std::int64_t>(unitStep_ == 1 ? s0 - a0 : s0 + a0 - 1);
        unitOnly_ = exact_ = true;
        return;
    }
    // Scaled by 2^positionBits the edges and the centres (i + 0.5) are whole, and the
    // coordinates by 2^coordinateBits: with A, T those whole numbers and C the centre's,
    // t(c) * size = size * (T0 * (A1 - A0) + (C - A0) * (T1 - T0)) / (2^coordinateBits * (A1 -
    // A0)), where C grows by 2^positionBits a pixel.
    Dyadic edges[2], coordinates[2];
    if (!dyadicOf(a0, &edges[0]) || !dyadicOf(a1, &edges[1]) || !dyadicOf(t0, &coordinates[0]) ||
        !dyadicOf(t1, &coordinates[1]) || size > kMaxIndex || std::abs(first) > kMaxIndex ||
        std::abs(end) > kMaxIndex) {
        return;
    }
    const int positionBits = std::max({1, -edges[0].exponent, -edges[1].exponent});
    const int coordinateBits = std::max({0, -coordinates[0].exponent, -coordinates[1].exponent});
    __int128 edge0, edge1, coordinate0, coordinate1;
    if (positionBits > kMaxFractionBits || coordinateBits > kMaxFractionBits ||
        !scaled(edges[0], positionBits, &edge0) || !scaled(edges[1], positionBits, &edge1) ||
        !scaled(coordinates[0], coordinateBits, &coordinate0) ||
        !scaled(coordinates[1], coordinateBits, &coordinate1) || edge1 <= edge0) {
        return;
    }
    const __int128 one = 1;
    const __int128 length = edge1 - edge0;
    const __int128 rise = coordinate1 - coordinate0;
    denominator_ = length << coordinateBits;
    base_ = size * (coordinate0 * length + ((one << (positionBits - 1)) - edge0) * rise);
    step_ = size * rise * (one << positionBits);
    unitStep_ = step_ == denominator_ ? 1 : step_ == -denominator_ ? -1 : 0;
    exact_ = true;
    if (unitStep_ != 0)
        return;  // texels() steps by one texel
    __int128 wholeStep;
    divide(step_, denominator_, &wholeStep, &stepRemainder_);
    wholeStep_ = static_cast<std::uint64_t>(wholeStep);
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
    if (unitOnly_)
        return static_cast<int>((unitBase_ + std::int64_t(unitStep_) * i) & mask_);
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
    Position p =
        unitOnly_
            ? Position{static_cast<std::uint64_t>(unitBase_ + std::int64_t(unitStep_) * first), 0}
            : position(first);
    if (unitStep_ != 0) {
        // The low 32 bits of the texel are all the wrap keeps.
        const auto start = static_cast<std::uint32_t>(p.texel);
        const auto step = static_cast<std::uint32_t>(unitStep_);
        for (int k = 0; k < count; ++k)
            out[k] = static_cast<std::int32_t>((start + step * k) & mask_);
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
