// Image decoding behind the D3DX loaders. libpng and libjpeg report errors by longjmp, so the
// frames that call setjmp hold only plain data; every C++ object lives in their callers.
#include "platform/d3d/d3dx_image_decoder.h"

#include "platform/common/hook_point.h"
#include "platform/common/unsupported.h"
#include "platform/d3d/d3dx_pixel_rows.h"
#include "platform/d3d/d3dx_plain_png.h"
#include "platform/d3d/texture_memory.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

namespace soft3d {
namespace {

// A JPEG needs some bits per 8x8 block in practice; progressive end-of-band runs stretch this,
// so the bound is generous.
constexpr std::uint64_t kJpegPixelsPerByte = 2048;
constexpr std::uint64_t kJpegSlack = 64 * 64;
constexpr long kJpegMemoryLimit = 256L * 1024 * 1024;

struct PngSource {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t offset;
};

void readPngBytes(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (count > source->size - source->offset)
        png_error(png, "truncated file");
    std::memcpy(out, source->data + source->offset, count);
    source->offset += count;
}

void ignorePngWarning(png_structp, png_const_charp) {}

void pngError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

struct PngJob {
    PngSource source;
    std::uint32_t colorKey;
    DecodedImage* out;
    std::vector<png_bytep>* rows;
    std::vector<std::uint8_t>* fileRow;
};

// 8-bit RGB without interlacing or a transparent colour, what our own tools write: converted to
// ARGB here in one pass instead of libpng's two transforms over every row.
bool isPlainRgb(png_structp png, png_infop info) {
    return png_get_bit_depth(png, info) == 8 &&
           png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB &&
           png_get_interlace_type(png, info) == PNG_INTERLACE_NONE &&
           !png_get_valid(png, info, PNG_INFO_tRNS);
}

// 8-bit palette indexes without interlacing: each row goes through a table of the palette's
// ARGB colours, keyed, in one pass. Indexes past the palette read opaque black, as libpng's own
// expansion gives them.
bool isPlainPalette(png_structp png, png_infop info) {
    return png_get_bit_depth(png, info) == 8 &&
           png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE &&
           png_get_interlace_type(png, info) == PNG_INTERLACE_NONE;
}

// Reads the rows as the file stores them (fileRowBytes each) and appends each one's pixels with
// append(pixels, row).
template <class AppendRow>
void readRows(png_structp png, PngJob* job, std::size_t fileRowBytes, const AppendRow& append) {
    const std::uint32_t width = job->out->width;
    const std::uint32_t height = job->out->height;
    reservePixels(job->out->pixels, std::size_t(width) * height);
    job->fileRow->assign(fileRowBytes, 0);
    for (std::uint32_t y = 0; y < height; ++y) {
        png_read_row(png, job->fileRow->data(), nullptr);
        append(job->out->pixels, job->fileRow->data());
    }
}

void readPaletteRows(png_structp png, png_infop info, PngJob* job) {
    png_colorp colours = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &colours, &count);
    png_bytep alphas = nullptr;
    int alphaCount = 0;
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_get_tRNS(png, info, &alphas, &alphaCount, nullptr);
    static_assert(sizeof(png_color) == 3, "png_color is three bytes");
    std::uint32_t table[256];
    paletteTable(reinterpret_cast<const std::uint8_t*>(colours), count, alphas, alphaCount,
                 job->colorKey, table);
    const std::uint32_t width = job->out->width;
    readRows(png, job, width, [&](TexelBuffer& pixels, const std::uint8_t* row) {
        appendPaletteRow(pixels, row, width, table);
    });
}

void readRgbRows(png_structp png, PngJob* job) {
    const std::uint32_t width = job->out->width;
    const std::uint32_t colorKey = job->colorKey;
    readRows(png, job, std::size_t(width) * 3 + 1,
             [&](TexelBuffer& pixels, const std::uint8_t* row) {
                 appendRgbRow(pixels, row, width, colorKey);
             });
}

// A texture needs only the header, palette, transparency and image data. libpng treats an
// ancillary chunk longer than its allocation limit as a mere warning and allocates the declared
// length before reading it, so a few hostile bytes could ask for gigabytes; skipped chunks are
// read through in small pieces instead.
void skipUnusedChunks(png_structp png) {
    // A negative count means every chunk but IHDR, PLTE, tRNS, IDAT and IEND.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
}

bool runPng(png_structp png, png_infop info, PngJob* job) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, &job->source, readPngBytes);
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    png_set_chunk_cache_max(png, 256);
    png_set_chunk_malloc_max(png, 8 * 1024 * 1024);
    png_set_crc_action(png, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
    // Every chunk's CRC-32 already guards the compressed data; zlib's Adler-32 over the
    // inflated bytes would cost as much as a sixth of the decoding.
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    skipUnusedChunks(png);
    png_read_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (width == 0 || height == 0 || width > kMaxImageSide || height > kMaxImageSide) {
        return false;
    }
    const std::uint64_t rawBytes = (std::uint64_t(png_get_rowbytes(png, info)) + 1) * height;
    if (rawBytes > std::uint64_t(job->source.size) * kDeflateRatio + kPngSlack)
        return false;

    job->out->width = width;
    job->out->height = height;
    if (isPlainRgb(png, info)) {
        png_read_update_info(png, info);
        readRgbRows(png, job);
        png_read_end(png, nullptr);
        return true;
    }
    if (isPlainPalette(png, info)) {
        png_read_update_info(png, info);
        readPaletteRows(png, info, job);
        png_read_end(png, nullptr);
        return true;
    }

    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != std::size_t(width) * 4)
        return false;

    reservePixels(job->out->pixels, std::size_t(width) * height);
    job->out->pixels.assign(std::size_t(width) * height, 0);
    job->rows->resize(height);
    for (png_uint_32 y = 0; y < height; ++y) {
        (*job->rows)[y] =
            reinterpret_cast<png_bytep>(job->out->pixels.data() + std::size_t(y) * width);
    }
    png_read_image(png, job->rows->data());
    png_read_end(png, nullptr);
    for (std::uint32_t& pixel : job->out->pixels)
        pixel = keyed(pixel, job->colorKey);
    return true;
}

struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void jpegFail(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<JpegErrors*>(cinfo->err)->jump, 1);
}

// Warnings (level -1) mean truncated or corrupt data: refused like errors.
void jpegMessage(j_common_ptr cinfo, int level) {
    if (level < 0)
        jpegFail(cinfo);
}

// Each of red, green and blue is what its ink (cyan, magenta, yellow) and the black leave.
std::uint32_t argbOfCmyk(const std::uint8_t* cmyk, bool inverted) {
    std::uint32_t left[4];
    for (int i = 0; i < 4; ++i)
        left[i] = inverted ? cmyk[i] : 255u - cmyk[i];
    std::uint32_t argb = 0xFF000000u;
    for (int i = 0; i < 3; ++i)
        argb |= ((left[i] * left[3] + 127) / 255) << (16 - 8 * i);
    return argb;
}

struct JpegJob {
    const std::uint8_t* data;
    std::size_t size;
    std::uint32_t colorKey;
    DecodedImage* out;
    std::vector<std::uint8_t>* row;
};

bool runJpeg(jpeg_decompress_struct* cinfo, JpegErrors* errors, JpegJob* job) {
    if (setjmp(errors->jump))
        return false;
    cinfo->mem->max_memory_to_use = kJpegMemoryLimit;
    jpeg_mem_src(cinfo, const_cast<unsigned char*>(job->data),
                 static_cast<unsigned long>(job->size));
    jpeg_read_header(cinfo, TRUE);
    const std::uint64_t width = cinfo->image_width;
    const std::uint64_t height = cinfo->image_height;
    if (width == 0 || height == 0 || width > kMaxImageSide || height > kMaxImageSide ||
        width * height > std::uint64_t(job->size) * kJpegPixelsPerByte + kJpegSlack) {
        return false;
    }
    // libjpeg converts CMYK to nothing but CMYK, so that conversion is ours.
    const bool cmyk = cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK;
    cinfo->out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    const int components = cmyk ? 4 : 3;
    jpeg_start_decompress(cinfo);
    if (cinfo->output_components != components || cinfo->output_width != width ||
        cinfo->output_height != height) {
        return false;
    }
    // Adobe's files (Photoshop's, ImageMagick's) store CMYK inverted: 255 is no ink.
    const bool inverted = cinfo->saw_Adobe_marker;
    job->out->width = static_cast<std::uint32_t>(width);
    job->out->height = static_cast<std::uint32_t>(height);
    reservePixels(job->out->pixels, static_cast<std::size_t>(width * height));
    job->out->pixels.assign(static_cast<std::size_t>(width * height), 0);
    // One spare byte for argbOfRgb's four-byte load of the last pixel.
    job->row->resize(static_cast<std::size_t>(width) * components + 1);
    while (cinfo->output_scanline < cinfo->output_height) {
        const JDIMENSION y = cinfo->output_scanline;
        JSAMPROW row = job->row->data();
        if (jpeg_read_scanlines(cinfo, &row, 1) != 1)
            return false;
        std::uint32_t* dst = job->out->pixels.data() + static_cast<std::size_t>(y) * width;
        for (std::uint64_t x = 0; x < width; ++x) {
            const std::uint8_t* p = job->row->data() + x * components;
            dst[x] = keyed(cmyk ? argbOfCmyk(p, inverted) : argbOfRgb(p), job->colorKey);
        }
    }
    jpeg_finish_decompress(cinfo);
    return true;
}

}  // namespace

bool decodePng(const std::uint8_t* data, std::size_t size, DecodedImage* out,
               std::uint32_t colorKey) {
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0)
        return false;
    DecodedImage image;
    image.format = D3DXIFF_PNG;
    if (decodePlainPng(data, size, colorKey, &image)) {
        *out = std::move(image);
        return true;
    }
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, ignorePngWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    std::vector<png_bytep> rows;
    std::vector<std::uint8_t> fileRow;
    PngJob job{{data, size, 0}, colorKey, &image, &rows, &fileRow};
    const bool ok = runPng(png, info, &job);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok)
        return false;
    *out = std::move(image);
    return true;
}

bool decodeJpeg(const std::uint8_t* data, std::size_t size, DecodedImage* out,
                std::uint32_t colorKey) {
    if (!data || size < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return false;
    jpeg_decompress_struct cinfo;
    JpegErrors errors;
    cinfo.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jpegFail;
    errors.manager.emit_message = jpegMessage;
    std::vector<std::uint8_t> row;
    DecodedImage image;
    image.format = D3DXIFF_JPG;
    JpegJob job{data, size, colorKey, &image, &row};
    bool ok = false;
    if (!setjmp(errors.jump)) {
        jpeg_create_decompress(&cinfo);
        ok = runJpeg(&cinfo, &errors, &job);
    }
    jpeg_destroy_decompress(&cinfo);
    if (!ok)
        return false;
    *out = std::move(image);
    return true;
}

bool decodeImage(const std::uint8_t* data, std::size_t size, DecodedImage* out,
                 std::uint32_t colorKey) {
    return decodePng(data, size, out, colorKey) || decodeJpeg(data, size, out, colorKey);
}

Image makeTextureImage(const DecodedImage& decoded) {
    Image image;
    image.width = 1;
    while (static_cast<std::uint32_t>(image.width) < decoded.width)
        image.width *= 2;
    image.height = 1;
    while (static_cast<std::uint32_t>(image.height) < decoded.height)
        image.height *= 2;
    reservePixels(image.pixels, static_cast<std::size_t>(image.width) * image.height);
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, 0);
    for (std::uint32_t y = 0; y < decoded.height; ++y) {
        const std::uint32_t* src = decoded.pixels.data() + std::size_t(y) * decoded.width;
        std::uint32_t* dst = image.pixels.data() + std::size_t(y) * image.width;
        std::copy(src, src + decoded.width, dst);
    }
    return image;
}

Image makeTextureImage(DecodedImage&& decoded) {
    const auto powerOfTwo = [](std::uint32_t side) {
        return side != 0 && (side & (side - 1)) == 0;
    };
    if (!powerOfTwo(decoded.width) || !powerOfTwo(decoded.height))
        return makeTextureImage(static_cast<const DecodedImage&>(decoded));
    // Already a texture's size: the decoded pixels become the texture's.
    Image image;
    image.width = static_cast<int>(decoded.width);
    image.height = static_cast<int>(decoded.height);
    image.pixels = std::move(decoded.pixels);
    return image;
}

HRESULT loadTextureImage(const void* data, UINT size, D3DCOLOR colorKey, Image* image,
                         D3DXIMAGE_INFO* info) {
    DecodedImage decoded;
    if (!decodeImage(static_cast<const std::uint8_t*>(data), size, &decoded, colorKey)) {
        return D3DXERR_INVALIDDATA;
    }
    if (info) {
        *info = D3DXIMAGE_INFO{decoded.width,    decoded.height, 1, 1, D3DFMT_A8R8G8B8,
                               D3DRTYPE_TEXTURE, decoded.format};
    }
    *image = makeTextureImage(std::move(decoded));
    return D3D_OK;
}

HRESULT loadTextureForLoader(bool hasDevice, LPCVOID data, UINT size, UINT width, UINT height,
                             UINT mipLevels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                             DWORD filter, DWORD mipFilter, D3DCOLOR colorKey, D3DXIMAGE_INFO* info,
                             void* palette, bool hasOut, Image* image) {
    std::int64_t scripted = 0;
    if (hook_points::shouldFail("D3DXCreateTextureFromFileInMemoryEx", &scripted)) {
        return static_cast<HRESULT>(scripted);
    }
    if (width != D3DX_DEFAULT || height != D3DX_DEFAULT || mipLevels != 1 || usage != 0 ||
        format != D3DFMT_A8R8G8B8 || pool != D3DPOOL_MANAGED || filter != D3DX_FILTER_NONE ||
        mipFilter != D3DX_FILTER_NONE || palette != nullptr) {
        PLATFORM_UNSUPPORTED("D3DXCreateTextureFromFileInMemoryEx with other arguments");
    }
    if (!hasOut || !hasDevice || !data || size == 0)
        return D3DERR_INVALIDCALL;
    return loadTextureImage(data, size, colorKey, image, info);
}

}  // namespace soft3d
