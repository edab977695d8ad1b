// Whole plain PNG files, checked chunk by chunk and inflated in one call by libdeflate, several
// times as fast as zlib's streaming inflate on flat art.
#include "platform/d3d/d3dx_plain_png.h"

#include <libdeflate.h>

#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/d3d/d3dx_pixel_rows.h"
#include "platform/d3d/texture_memory.h"

namespace soft3d {
namespace {

// Decodes a narrow kind of PNG from a whole file in memory. A walk over the chunks fills a
// PlainPng and joins the compressed bytes, one libdeflate call inflates them, the row filters are
// undone in place, and the rows are then appended to the image as ARGB. The palette and alpha
// pointers point into the caller's file bytes, so they hold only while that data does. A step that
// meets something it does not handle returns false, and the output is first written after those
// steps have succeeded. The working buffers belong to a per-thread Inflater.
struct PlainPng {
    std::uint32_t width = 0, height = 0;
    bool paletted = false;
    const std::uint8_t* palette = nullptr;
    int paletteCount = 0;
    const std::uint8_t* alphas = nullptr;
    int alphaCount = 0;
};

std::uint32_t bigEndian(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// The length test stands first in the condition, so body[8] to body[12] are read only from a
// 13-byte chunk.
bool readIhdr(const std::uint8_t* body, std::uint32_t length, PlainPng* png) {
    // Bit depth 8, colour type 2 or 3, compression, filter method and interlace 0.
    if (length != 13 || body[8] != 8 || (body[9] != 2 && body[9] != 3) || body[10] != 0 ||
        body[11] != 0 || body[12] != 0) {
        return false;
    }
    png->width = bigEndian(body);
    png->height = bigEndian(body + 4);
    png->paletted = body[9] == 3;
    // These limits also bound the sizes worked out in decode: at most 4096 * (4096 * 3 + 1) =
    // 50,335,744 raw bytes.
    return png->width != 0 && png->height != 0 && png->width <= kMaxImageSide &&
           png->height <= kMaxImageSide;
}

// Walks the chunks, each with a correct CRC, joining the IDAT data into `compressed`.
bool readPlainChunks(const std::uint8_t* data, std::size_t size, PlainPng* png,
                     std::vector<std::uint8_t>* compressed) {
    compressed->clear();
    std::size_t at = 8;
    bool inImage = false;
    for (bool first = true;; first = false) {
        // A chunk takes at least 12 bytes: four each for length, type and CRC.
        if (size - at < 12)
            return false;
        const std::uint32_t length = bigEndian(data + at);
        // Subtracting on this side avoids length + 12, which in 32 bits would wrap: 0xFFFFFFFF +
        // 12 is 11.
        if (length > size - at - 12)
            return false;
        const std::uint8_t* type = data + at + 4;
        const std::uint8_t* body = type + 4;
        // The CRC covers the type and the body but not the length field, hence length + 4.
        if (libdeflate_crc32(0, type, std::size_t(length) + 4) != bigEndian(body + length))
            return false;
        at += std::size_t(length) + 12;
        const std::string_view name(reinterpret_cast<const char*>(type), 4);
        if (first) {
            if (name != "IHDR" || !readIhdr(body, length, png))
                return false;
        } else if (name == "IDAT") {
            inImage = true;
            compressed->insert(compressed->end(), body, body + length);
        } else if (name == "IEND") {
            return inImage && length == 0 && (!png->paletted || png->palette);
        } else {
            // Nothing but IEND may follow the image data, nothing come between its chunks.
            if (inImage)
                return false;
            // A palette has three bytes per entry, so 48 bytes give 16 colours. A second PLTE, or
            // one in an RGB file, ends in the refusal below.
            if (name == "PLTE" && png->paletted && !png->palette && length != 0 &&
                length % 3 == 0 && length <= 3 * 256) {
                png->palette = body;
                png->paletteCount = static_cast<int>(length / 3);
            } else if (name == "tRNS" && png->palette && !png->alphas &&
                       length <= std::uint32_t(png->paletteCount)) {
                png->alphas = body;
                png->alphaCount = static_cast<int>(length);
            } else {
                return false;
            }
        }
    }
}

// Picks the neighbour nearest to left + up - upLeft, ties going to left, then up. With 10, 20 and
// 15 the guess is 15 and the distances are 5, 5 and 0, so upLeft wins. The guess can leave the
// byte range, so it is kept as an int.
std::uint8_t paeth(int left, int up, int upLeft) {
    const int guess = left + up - upLeft;
    const int toLeft = std::abs(guess - left), toUp = std::abs(guess - up);
    const int toUpLeft = std::abs(guess - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft)
        return static_cast<std::uint8_t>(left);
    return static_cast<std::uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

// Undoes the row filters in place; rows are stride bytes, the filter type first.
bool unfilter(std::uint8_t* raw, std::size_t stride, std::uint32_t height, std::size_t bpp) {
    const std::size_t bytes = stride - 1;
    // Rows go top to bottom and bytes left to right, because the filters add neighbours that must
    // already be restored. Neighbours outside the image count as 0.
    for (std::uint32_t y = 0; y < height; ++y) {
        std::uint8_t* row = raw + std::size_t(y) * stride;
        std::uint8_t* cur = row + 1;
        const std::uint8_t* up = y == 0 ? nullptr : row - stride + 1;
        const auto above = [up](std::size_t i) { return up ? int(up[i]) : 0; };
        const auto left = [cur, bpp](std::size_t i) { return i >= bpp ? int(cur[i - bpp]) : 0; };
        switch (row[0]) {
            case 0:
                break;
            case 1:
                // The first bpp bytes have no left neighbour and stay as they are.
                for (std::size_t i = bpp; i < bytes; ++i)
                    cur[i] = static_cast<std::uint8_t>(cur[i] + cur[i - bpp]);
                break;
            case 2:
                for (std::size_t i = 0; up && i < bytes; ++i)
                    cur[i] = static_cast<std::uint8_t>(cur[i] + up[i]);
                break;
            case 3:
                // The sum is halved as an int: 255 and 255 give 255, where a byte sum would have
                // wrapped first.
                for (std::size_t i = 0; i < bytes; ++i)
                    cur[i] = static_cast<std::uint8_t>(cur[i] + (left(i) + above(i)) / 2);
                break;
            case 4:
                for (std::size_t i = 0; i < bytes; ++i) {
                    const int upLeft = up && i >= bpp ? up[i - bpp] : 0;
                    cur[i] = static_cast<std::uint8_t>(cur[i] + paeth(left(i), above(i), upLeft));
                }
                break;
            default:
                return false;
        }
    }
    return true;
}

// The decompressor and the buffers of the compressed and the inflated bytes, kept from image to
// image so that their pages stay warm; buffers above what our largest sheet needs are given back
// after each image, so a hostile file's huge declared size is not kept.
class Inflater {
  public:
    ~Inflater() { libdeflate_free_decompressor(decompressor_); }
    bool decode(const std::uint8_t* data, std::size_t size, std::uint32_t colorKey,
                DecodedImage* out);
    void trim() {
        // Swapping with an empty vector releases the memory; clear() would keep the capacity.
        if (compressed_.capacity() > kKept)
            std::vector<std::uint8_t>().swap(compressed_);
        if (raw_.capacity() > kKept)
            std::vector<std::uint8_t>().swap(raw_);
    }

  private:
    // 4 MB per buffer: a 1024 by 1024 RGB image inflates to 1024 * 3073 = 3,146,752 bytes and
    // fits.
    static constexpr std::size_t kKept = std::size_t(4) << 20;
    libdeflate_decompressor* decompressor_ = libdeflate_alloc_decompressor();
    std::vector<std::uint8_t> compressed_, raw_;
};

bool Inflater::decode(const std::uint8_t* data, std::size_t size, std::uint32_t colorKey,
                      DecodedImage* out) {
    PlainPng png;
    if (!decompressor_ || !readPlainChunks(data, size, &png, &compressed_))
        return false;
    const std::size_t bpp = png.paletted ? 1 : 3;
    const std::size_t stride = std::size_t(png.width) * bpp + 1;
    const std::uint64_t rawBytes = std::uint64_t(stride) * png.height;
    // Tested before the buffer is sized, so a small file cannot ask for a huge one: 1000 bytes
    // allow 1,036,096 raw bytes.
    if (rawBytes > std::uint64_t(size) * kDeflateRatio + kPngSlack)
        return false;
    // One spare byte for the four-byte load of the last RGB pixel.
    raw_.resize(static_cast<std::size_t>(rawBytes) + 1);
    std::size_t inflated = 0;
    // The spare byte is left out of the room offered. Too much data makes the call fail; too
    // little still succeeds, so the inflated size is compared as well.
    if (libdeflate_zlib_decompress(decompressor_, compressed_.data(), compressed_.size(),
                                   raw_.data(), static_cast<std::size_t>(rawBytes),
                                   &inflated) != LIBDEFLATE_SUCCESS ||
        inflated != rawBytes || !unfilter(raw_.data(), stride, png.height, bpp)) {
        return false;
    }
    out->width = png.width;
    out->height = png.height;
    reservePixels(out->pixels, std::size_t(png.width) * png.height);
    std::uint32_t table[256];
    if (png.paletted)
        paletteTable(png.palette, png.paletteCount, png.alphas, png.alphaCount, colorKey, table);
    for (std::uint32_t y = 0; y < png.height; ++y) {
        // The + 1 steps over the filter byte. The four-byte load of a row's last RGB pixel reaches
        // the next row's filter byte, or the spare byte after the last row.
        const std::uint8_t* row = raw_.data() + std::size_t(y) * stride + 1;
        if (png.paletted)
            appendPaletteRow(out->pixels, row, png.width, table);
        else
            appendRgbRow(out->pixels, row, png.width, colorKey);
    }
    return true;
}

}  // namespace

bool decodePlainPng(const std::uint8_t* data, std::size_t size, std::uint32_t colorKey,
                    DecodedImage* out) {
    thread_local Inflater inflater;
    const bool decoded = inflater.decode(data, size, colorKey, out);
    // Runs after failed decodes too, since they may have grown the buffers.
    inflater.trim();
    return decoded;
}

}  // namespace soft3d
