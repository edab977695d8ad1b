// The texture sheets that the sprite table fuzzer packs into its "ZUR.pack", and that its seed
// tables name: an ordinary image, one of the largest side the loader takes, and a JPEG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/d3d/d3d_test_images.h"

namespace fuzz_support {

struct SheetFile {
    std::string name;
    test_images::Bytes bytes;
};

inline std::vector<SheetFile> spriteSheets() {
    return {
        {"a.png", test_images::solidPng(100, 60, 0xFF3080C0)},
        {"b.png", test_images::solidPng(4096, 2, 0xFFFF00FF)},
        {"c.jpg", test_images::encodeJpeg(8, 8, std::vector<std::uint32_t>(64, 0xFF808080))},
    };
}

}  // namespace fuzz_support
