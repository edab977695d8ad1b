// Texel fetches of the software rasteriser: the texels of one span gathered into a run that a
// span function shades, with AVX2 loops where the processor has them. Platform-internal.
#pragma once

#include <cstdint>

#include "platform/d3d_rasterizer.h"

namespace soft3d {

// Every fetch writes out[i] = texel | orBits; orBits is kOpaque when the run goes straight to
// the screen (blending off, colour from the texture), else 0.

// out[i] = last[-i]: a mirrored row read backwards.
void fetchReversed(std::uint32_t* out, const std::uint32_t* last, int count, std::uint32_t orBits);

// out[i] = row[columns[i]]: a stretched or shrunk row whose columns were worked out once;
// every column lies below rowLength.
void fetchColumns(std::uint32_t* out, const std::uint32_t* row, int rowLength,
                  const std::int32_t* columns, int count, std::uint32_t orBits);

// out[i] = the texel at 32.32 fixed-point position (tu + i * stepU, tv + i * stepV), wrapping.
void fetchStepped(std::uint32_t* out, const Image& texture, std::int64_t tu, std::int64_t tv,
                  std::int64_t stepU, std::int64_t stepV, int count, std::uint32_t orBits);

}  // namespace soft3d
