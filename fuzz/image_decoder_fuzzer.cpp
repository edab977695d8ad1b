// Feeds arbitrary bytes to the texture loader's PNG and JPEG decoding: damaged and hostile
// images must neither crash, read outside the input, nor allocate beyond the size limits.
// Mutated PNGs get their chunk checksums made right again, or nearly all of them would stop at
// the first checksum and the fuzzer would learn nothing of the decoding behind it.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/d3d/d3dx_image_decoder.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

const std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

std::uint32_t readBigEndian(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           p[3];
}

// Rewrites the CRC of every chunk that lies whole within the bytes.
void fixChunkChecksums(std::uint8_t* data, std::size_t size) {
    std::size_t offset = sizeof kPngSignature;
    while (offset + 12 <= size) {
        const std::uint64_t length = readBigEndian(data + offset);
        if (length > size - offset - 12)
            return;
        const std::uint8_t* typed = data + offset + 4;
        const uLong crc = crc32(0, typed, static_cast<uInt>(length + 4));
        std::uint8_t* stored = data + offset + 8 + length;
        for (int i = 0; i < 4; ++i)
            stored[i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
        offset += 12 + length;
    }
}

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned int seed) {
    size = LLVMFuzzerMutate(data, size, maxSize);
    // One mutation in sixteen keeps its damaged checksums, so that refusing them stays covered.
    if (seed % 16 != 0 && size >= sizeof kPngSignature &&
        std::memcmp(data, kPngSignature, sizeof kPngSignature) == 0) {
        fixChunkChecksums(data, size);
    }
    return size;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    soft3d::Image image;
    D3DXIMAGE_INFO info{};
    if (SUCCEEDED(
            soft3d::loadTextureImage(data, static_cast<UINT>(size), 0xFFFF00FF, &image, &info))) {
        // The texture holds the reported image.
        if (info.Width > static_cast<UINT>(image.width) ||
            info.Height > static_cast<UINT>(image.height)) {
            __builtin_trap();
        }
    }
    return 0;
}
