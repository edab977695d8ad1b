// The texels an axis-aligned quad reads along one axis: the column of each pixel of its rows, or
// the row of each of its pixel rows, worked out exactly. Platform-internal.
#pragma once

#include <cstdint>

namespace soft3d {

// The texture coordinate t runs linearly from t0 at edge a0 to t1 at edge a1 (a0 < a1); pixel i
// reads texel floor(t(i + 0.5) * size) wrapped into [0, size), size a power of two. The value is
// a ratio of integers when the edges and coordinates are scaled to whole numbers, and is worked
// out as one, so a centre that falls exactly on a texel's left edge reads that texel (rounding
// the step would read the one before it). Only where the scaled values would not fit the 128-bit
// arithmetic (edges far beyond any buffer, coordinates finer than 2^-40) does it fall back to
// doubles.
class TexelLine {
  public:
    TexelLine() = default;
    // For the pixels first .. end - 1.
    TexelLine(double a0, double a1, double t0, double t1, int size, int first, int end);

    // The texel of pixel i.
    int at(int i) const;
    // The texels of pixels first .. first + count - 1.
    void texels(int first, int count, std::int32_t* out) const;
    // +1 or -1 when each pixel reads the texel after or before the one of the pixel before it,
    // else 0.
    int unitStep() const { return unitStep_; }

  private:
    // Texel floor(numerator / denominator) and its remainder.
    struct Position {
        std::uint64_t texel;  // modulo 2^64, which the wrap into size keeps
        __int128 remainder;   // 0 <= remainder < denominator
    };
    Position position(int i) const;
    double inexact(int i) const;

    bool exact_ = false;
    // Whole edges over whole texels one texel a pixel: pixel i reads unitBase_ + unitStep_ * i.
    bool unitOnly_ = false;
    std::int64_t unitBase_ = 0;
    int mask_ = 0;
    int unitStep_ = 0;
    // Exact: pixel i reads floor((base_ + i * step_) / denominator_).
    __int128 base_ = 0, step_ = 0, denominator_ = 1;
    std::uint64_t wholeStep_ = 0;  // floor(step_ / denominator_)
    __int128 stepRemainder_ = 0;   // step_ - wholeStep_ * denominator_
    // Inexact: texel floor((t0 + (i + 0.5 - a0) * slope) * size).
    double a0_ = 0, t0_ = 0, slope_ = 0, size_ = 0;
};

}  // namespace soft3d
