// PNG (libpng) and JPEG (libjpeg) decoding for the D3DX texture loaders, safe on damaged and
// hostile files, and the texture image made from the result. Platform-internal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/d3d/d3dx_types.h"
#include "platform/rasterizer/d3d_rasterizer.h"

namespace soft3d {

// Largest side of an image or texture the loader accepts.
constexpr std::uint32_t kMaxImageSide = 4096;

struct DecodedImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    TexelBuffer pixels;  // ARGB, row after row
    D3DXIMAGE_FILEFORMAT format = D3DXIFF_PNG;
};

// false for anything but a whole, undamaged PNG or JPEG file within the size limits: a
// truncated file, a bad checksum, corrupt data, or a declared size larger than the limits or
// than the file's bytes could hold. Pixels equal to colorKey become 0 (transparent black).
bool decodePng(const std::uint8_t* data, std::size_t size, DecodedImage* out,
               std::uint32_t colorKey = 0);
bool decodeJpeg(const std::uint8_t* data, std::size_t size, DecodedImage* out,
                std::uint32_t colorKey = 0);
bool decodeImage(const std::uint8_t* data, std::size_t size, DecodedImage* out,
                 std::uint32_t colorKey = 0);

// The loader's result: the image at the top-left of a texture with power-of-two sides, the
// rest transparent black (the colour key is applied while decoding).
Image makeTextureImage(const DecodedImage& decoded);
// The same, taking the decoded pixels over when the image has a texture's size already.
Image makeTextureImage(DecodedImage&& decoded);

// Decodes and builds the texture image, filling info when given; D3DXERR_INVALIDDATA when the
// bytes are no usable image.
HRESULT loadTextureImage(const void* data, UINT size, D3DCOLOR colorKey, Image* image,
                         D3DXIMAGE_INFO* info);

// Both editions of D3DXCreateTextureFromFileInMemoryEx: the scripted failure of the call, the
// argument checks, then loadTextureImage.
HRESULT loadTextureForLoader(bool hasDevice, LPCVOID data, UINT size, UINT width, UINT height,
                             UINT mipLevels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                             DWORD filter, DWORD mipFilter, D3DCOLOR colorKey, D3DXIMAGE_INFO* info,
                             void* palette, bool hasOut, Image* image);

}  // namespace soft3d
