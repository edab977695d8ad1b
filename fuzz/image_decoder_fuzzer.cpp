// Feeds arbitrary bytes to the texture loader's PNG and JPEG decoding: damaged and hostile
// images must neither crash, read outside the input, nor allocate beyond the size limits.
#include <cstddef>
#include <cstdint>

#include "platform/d3d/d3dx_image_decoder.h"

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
