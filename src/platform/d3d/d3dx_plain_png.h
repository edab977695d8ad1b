// The plain PNG files our tools write, decoded in one pass. Platform-internal.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/d3d/d3dx_image_decoder.h"

namespace soft3d {

// 8-bit palette or RGB files, not interlaced, with no chunks but IHDR, PLTE, tRNS with a palette,
// IDAT and IEND, each chunk's CRC correct: decoded into out (the colour key applied), true. Every
// other file, and every damaged one, gives false and is left to libpng, which then decodes or
// refuses it.
bool decodePlainPng(const std::uint8_t* data, std::size_t size, std::uint32_t colorKey,
                    DecodedImage* out);

}  // namespace soft3d
