// Texel fetches of the software rasteriser: the texels of one span gathered into a run that a
// span function shades, with AVX2 loops where the processor has them. Platform-internal.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/rasterizer/d3d_texel_line.h"

namespace soft3d {

struct Image;

// Every fetch writes out[i] = texel | orBits; orBits is kOpaque when the run goes straight to
// the screen (blending off, colour from the texture), else 0.

// out[i] = last[-i]: a mirrored row read backwards.
void fetchReversed(std::uint32_t* out, const std::uint32_t* last, int count, std::uint32_t orBits);

// The rows of a stretched or shrunk quad, which all read the same columns: out[i] =
// row[column i], the columns worked out once, and for the wide loops in groups (of eight for
// AVX2, sixteen for AVX-512) with the offsets of each from its first and whether they lie
// within a window of twice the group's size.
struct ColumnGroup {
    alignas(64) std::int32_t offsets[16];  // of each column from the first (8 or 16 used)
    std::int32_t first;
    bool inWindow;  // all within a window of twice the group's size from first, inside the row
};

class ColumnTexels {
  public:
    // The columns of pixels first .. first + count - 1 on the line, in rows of rowLength.
    void prepare(const TexelLine& line, int first, int count, int rowLength);
    void fetch(std::uint32_t* out, const std::uint32_t* row, std::uint32_t orBits) const;

  private:
    std::vector<std::int32_t> columns_;
    std::vector<ColumnGroup> groups_;
    int groupSize_ = 8;
    int count_ = 0;
};

// The 32.32 position k steps along, wrapping as the positions of a long span do (a far texture
// coordinate's steps may pass the ends of an int64).
inline std::int64_t steppedBy(std::int64_t position, std::int64_t step, int k) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(position) +
                                     static_cast<std::uint64_t>(step) * static_cast<unsigned>(k));
}

// out[i] = the texel at 32.32 fixed-point position (tu + i * stepU, tv + i * stepV), wrapping.
void fetchStepped(std::uint32_t* out, const Image& texture, std::int64_t tu, std::int64_t tv,
                  std::int64_t stepU, std::int64_t stepV, int count, std::uint32_t orBits);

// Texture sides are powers of two, so row * width is row << rowShift and never carries into
// the column bits.
struct TexelAddress {
    const std::uint32_t* pixels;
    std::int64_t maskU;
    std::int64_t maskV;
    int rowShift;
};

// Texels are fetched in groups of this many (a power of two).
constexpr int kFetchGroup = 8;

// fetchStepped for many spans of one texture and steps (the rows of a triangle), with what the
// AVX2 loop needs of them worked out once.
class SteppedTexels {
  public:
    SteppedTexels(const Image& texture, std::int64_t stepU, std::int64_t stepV);

    void fetch(std::uint32_t* out, std::int64_t tu, std::int64_t tv, int count,
               std::uint32_t orBits) const;
    // Into a scratch run (orBits 0) in whole groups: out has room for count rounded up to a
    // group, and what lands past count is left for the caller to overwrite or ignore.
    void fetchGroups(std::uint32_t* out, std::int64_t tu, std::int64_t tv, int count) const;

    // The offsets of the even and then the odd positions of a group from its first, and the
    // steps from one position and from one group to the next.
    struct GroupSteps {
        alignas(32) std::int64_t u[8];
        alignas(32) std::int64_t v[8];
        std::int64_t pixelU, pixelV;
        std::int64_t groupU, groupV;
    };

  private:
    TexelAddress address_;
    bool wide_;
    GroupSteps steps_;
};

}  // namespace soft3d
