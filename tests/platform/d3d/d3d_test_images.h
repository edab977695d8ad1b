// Small PNG and JPEG files built in memory for the texture-loader and rendering tests, and the
// chunk helpers to damage them on purpose.
#pragma once

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace test_images {

using Bytes = std::vector<std::uint8_t>;

// ARGB pixels, row after row, to an RGBA PNG file.
inline Bytes encodePng(int width, int height, const std::vector<std::uint32_t>& argb) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_BGRA;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, argb.data(), width * 4, nullptr);
    Bytes bytes(size);
    png_image_write_to_memory(&image, bytes.data(), &size, 0, argb.data(), width * 4, nullptr);
    bytes.resize(size);
    return bytes;
}

// ARGB pixels (alpha ignored) to an 8-bit RGB PNG, as our content tools write them; optionally
// interlaced, with a tRNS chunk naming one colour transparent, or with only some row filters.
struct RgbPngOptions {
    bool interlaced = false;
    bool transparentColour = false;
    std::uint32_t transparent = 0;  // RGB of the tRNS colour
    int filters = PNG_ALL_FILTERS;  // the row filters the writer may choose from
};

inline Bytes encodeRgbPng(int width, int height, const std::vector<std::uint32_t>& argb,
                          RgbPngOptions options = {}) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return Bytes();
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t size) {
            auto* bytes = static_cast<Bytes*>(png_get_io_ptr(p));
            bytes->insert(bytes->end(), data, data + size);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, options.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, options.filters);
    if (options.transparentColour) {
        png_color_16 colour{};
        colour.red = (options.transparent >> 16) & 0xFF;
        colour.green = (options.transparent >> 8) & 0xFF;
        colour.blue = options.transparent & 0xFF;
        png_set_tRNS(png, info, nullptr, 0, &colour);
    }
    std::vector<std::uint8_t> rgb(std::size_t(width) * height * 3);
    for (std::size_t i = 0; i < argb.size(); ++i) {
        rgb[3 * i] = (argb[i] >> 16) & 0xFF;
        rgb[3 * i + 1] = (argb[i] >> 8) & 0xFF;
        rgb[3 * i + 2] = argb[i] & 0xFF;
    }
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[static_cast<std::size_t>(y)] = rgb.data() + std::size_t(y) * width * 3;
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

inline Bytes solidPng(int width, int height, std::uint32_t argb) {
    return encodePng(width, height, std::vector<std::uint32_t>(std::size_t(width) * height, argb));
}

// A JPEG of rows with `components` samples in `space`, each row written by fillRow(y, row);
// tune(cinfo) adjusts the settings after the defaults.
template <class Tune, class FillRow>
inline Bytes compressJpeg(int width, int height, J_COLOR_SPACE space, int components, Tune tune,
                          FillRow fillRow) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = components;
    cinfo.in_color_space = space;
    jpeg_set_defaults(&cinfo);
    tune(cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<std::uint8_t> row(std::size_t(width) * components);
    while (cinfo.next_scanline < cinfo.image_height) {
        fillRow(std::size_t(cinfo.next_scanline), row.data());
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    Bytes bytes(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return bytes;
}

// ARGB pixels (alpha ignored) to a baseline (or progressive) JPEG of the given quality.
inline Bytes encodeJpeg(int width, int height, const std::vector<std::uint32_t>& argb,
                        int quality = 95, bool progressive = false) {
    const auto tune = [&](jpeg_compress_struct& cinfo) {
        jpeg_set_quality(&cinfo, quality, TRUE);
        if (progressive)
            jpeg_simple_progression(&cinfo);
    };
    const auto fillRow = [&](std::size_t y, std::uint8_t* row) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = argb[y * width + x];
            row[x * 3] = (p >> 16) & 0xFF;
            row[x * 3 + 1] = (p >> 8) & 0xFF;
            row[x * 3 + 2] = p & 0xFF;
        }
    };
    return compressJpeg(width, height, JCS_RGB, 3, tune, fillRow);
}

// ARGB pixels (alpha ignored) to a four-channel CMYK JPEG. With `adobe`, the file carries
// Adobe's marker and the inverted values that Photoshop and ImageMagick store (255 is no ink);
// without, plain values and no marker.
inline Bytes encodeCmykJpeg(int width, int height, const std::vector<std::uint32_t>& argb,
                            bool adobe = true) {
    const auto tune = [&](jpeg_compress_struct& cinfo) {
        jpeg_set_quality(&cinfo, 95, TRUE);
        cinfo.write_Adobe_marker = adobe ? TRUE : FALSE;
    };
    const auto fillRow = [&](std::size_t y, std::uint8_t* row) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = argb[y * width + x];
            const std::uint32_t rgb[3] = {(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF};
            const std::uint32_t brightest = std::max({rgb[0], rgb[1], rgb[2], 1u});
            // Ink left per channel: each colour is brightest x channel / brightest.
            for (int i = 0; i < 3; ++i) {
                const std::uint32_t left = (rgb[i] * 255 + brightest / 2) / brightest;
                row[x * 4 + i] = static_cast<std::uint8_t>(adobe ? left : 255 - left);
            }
            row[x * 4 + 3] = static_cast<std::uint8_t>(adobe ? brightest : 255 - brightest);
        }
    };
    return compressJpeg(width, height, JCS_CMYK, 4, tune, fillRow);
}

inline void putBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back((value >> shift) & 0xFF);
}

// One PNG chunk with its length and a correct CRC.
inline Bytes chunk(const char* type, const Bytes& data) {
    Bytes out;
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    putBigEndian(out, static_cast<std::uint32_t>(crc32(0, typed.data(), typed.size())));
    return out;
}

inline Bytes pngSignature() {
    return Bytes{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
}

inline Bytes ihdr(std::uint32_t width, std::uint32_t height, std::uint8_t bitDepth = 8,
                  std::uint8_t colourType = 6) {
    Bytes data;
    putBigEndian(data, width);
    putBigEndian(data, height);
    data.insert(data.end(), {bitDepth, colourType, 0, 0, 0});
    return chunk("IHDR", data);
}

// zlib-compressed image data: the rows as stored, each with its filter byte.
inline Bytes idat(const Bytes& raw) {
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(packedSize);
    compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()));
    packed.resize(packedSize);
    return chunk("IDAT", packed);
}

// zlib-compressed image data of `rawSize` zero bytes (filter 0, black transparent pixels).
inline Bytes idatOfZeros(std::size_t rawSize) {
    return idat(Bytes(rawSize, 0));
}

inline Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// A palette PNG: the RGB colours (0xRRGGBB), their alphas when given (a tRNS chunk, which may
// be shorter than the palette) and the rows of indexes packed at bitDepth bits, unfiltered.
inline Bytes palettePng(std::uint32_t width, const std::vector<std::uint32_t>& colours,
                        const Bytes& alphas, const std::vector<Bytes>& rows,
                        std::uint8_t bitDepth = 8) {
    Bytes palette;
    for (std::uint32_t c : colours)
        palette.insert(palette.end(),
                       {std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c)});
    Bytes raw;
    for (const Bytes& indexes : rows) {
        raw.push_back(0);
        const std::size_t rowBytes = (std::size_t(width) * bitDepth + 7) / 8;
        Bytes packed(rowBytes, 0);
        for (std::size_t x = 0; x < width; ++x) {
            const std::size_t bit = x * bitDepth;
            packed[bit / 8] |= std::uint8_t(indexes[x] << (8 - bitDepth - bit % 8));
        }
        raw.insert(raw.end(), packed.begin(), packed.end());
    }
    Bytes head = concat({pngSignature(), ihdr(width, std::uint32_t(rows.size()), bitDepth, 3),
                         chunk("PLTE", palette)});
    if (!alphas.empty())
        head = concat({head, chunk("tRNS", alphas)});
    return concat({head, idat(raw), chunk("IEND", {})});
}

}  // namespace test_images
