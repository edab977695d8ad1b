// Rows of file pixels into the decoded image's ARGB: the colour key, palette tables and row
// appending shared by the PNG and JPEG decoders. Platform-internal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "platform/common/texel_store.h"

namespace soft3d {

// Deflate cannot shrink data by more than about 1032 to 1; a PNG declaring more raw bytes than
// that allows for its file size is a lie.
constexpr std::uint64_t kDeflateRatio = 1032;
constexpr std::uint64_t kPngSlack = 4096;

// One four-byte load, which the compiler turns into a byte shuffle: the row buffer holds a spare
// byte after its last pixel.
inline std::uint32_t argbOfRgb(const std::uint8_t* rgb) {
    std::uint32_t word;
    std::memcpy(&word, rgb, 4);
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    word = __builtin_bswap32(word);
#endif
    return 0xFF000000u | word >> 8;
}

// Pixels equal to the key become transparent black; a key of 0 changes nothing.
inline std::uint32_t keyed(std::uint32_t argb, std::uint32_t colorKey) {
    return argb == colorKey ? 0u : argb;
}

// ARGB of every index, keyed: count RGB triples, the first alphaCount of them with an alpha.
inline void paletteTable(const std::uint8_t* rgb, int count, const std::uint8_t* alphas,
                         int alphaCount, std::uint32_t colorKey, std::uint32_t* table) {
    for (int i = 0; i < 256; ++i) {
        std::uint32_t argb = 0xFF000000u;
        if (i < count) {
            const std::uint32_t alpha = i < alphaCount ? alphas[i] : 0xFFu;
            argb = alpha << 24 | std::uint32_t(rgb[3 * i]) << 16 |
                   std::uint32_t(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2];
        }
        table[i] = keyed(argb, colorKey);
    }
}

// The pixels of a row as the file stores them, Step bytes each, read as ARGB through
// convert(bytes): appending them to the image writes each one once, straight into its place,
// not over zeros.
template <std::size_t Step, class Convert>
class FilePixels {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::uint32_t;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::uint32_t*;
    using reference = std::uint32_t;

    FilePixels(const std::uint8_t* at, const Convert* convert) : at_(at), convert_(convert) {}
    std::uint32_t operator*() const { return (*convert_)(at_); }
    FilePixels& operator++() {
        at_ += Step;
        return *this;
    }
    FilePixels operator++(int) {
        FilePixels before = *this;
        at_ += Step;
        return before;
    }
    bool operator==(const FilePixels& other) const { return at_ == other.at_; }
    bool operator!=(const FilePixels& other) const { return at_ != other.at_; }

  private:
    const std::uint8_t* at_;
    const Convert* convert_;
};

template <std::size_t Step, class Convert>
inline void appendRow(TexelBuffer& pixels, const std::uint8_t* row, std::uint32_t width,
                      const Convert& convert) {
    pixels.insert(pixels.end(), FilePixels<Step, Convert>(row, &convert),
                  FilePixels<Step, Convert>(row + std::size_t(width) * Step, &convert));
}

inline void appendPaletteRow(TexelBuffer& pixels, const std::uint8_t* row, std::uint32_t width,
                             const std::uint32_t* table) {
    appendRow<1>(pixels, row, width, [table](const std::uint8_t* index) { return table[*index]; });
}

// Reads each pixel as four bytes: the row holds a spare byte after its last pixel.
inline void appendRgbRow(TexelBuffer& pixels, const std::uint8_t* row, std::uint32_t width,
                         std::uint32_t colorKey) {
    appendRow<3>(pixels, row, width,
                 [colorKey](const std::uint8_t* rgb) { return keyed(argbOfRgb(rgb), colorKey); });
}

}  // namespace soft3d
