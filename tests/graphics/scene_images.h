// The known images of the drawing tests: a sprite sheet with one region per purpose, a tile
// set and a background, with the pixel values the tests expect from them.
#pragma once

#include "graphics_test_support.h"

namespace scene_images {

constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kHalfTexel = 0xC0C08020;  // region B
constexpr std::uint32_t kBackgroundTop = 0xFF101030;
constexpr std::uint32_t kBackgroundBottom = 0xFF303010;
constexpr std::uint32_t kTileZero = 0xFF0000C0;
constexpr std::uint32_t kTileOther = 0x00000000;
constexpr std::uint32_t kPicture = 0xFF808000;

// 128 x 64: region A (0..63, 0..31) red left half, green right half; region B (64..127,
// 0..31) kHalfTexel; region C (0..63, 32..63) transparent; region D magenta (keyed away).
inline std::vector<std::uint32_t> sheetPixels() {
    std::vector<std::uint32_t> pixels(128 * 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 128; ++x) {
            std::uint32_t p;
            if (y < 32) {
                p = x < 32 ? kRed : x < 64 ? kGreen : kHalfTexel;
            } else {
                p = x < 64 ? 0x00FFFFFFu : 0xFFFF00FFu;
            }
            pixels[y * 128 + x] = p;
        }
    }
    return pixels;
}

// 512 x 512 in 16 x 16 cells of 32 pixels: cell 0 kTileZero, the others transparent.
inline std::vector<std::uint32_t> tilePixels() {
    std::vector<std::uint32_t> pixels(512 * 512, kTileOther);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            pixels[y * 512 + x] = kTileZero;
    return pixels;
}

// 256 x 256: top half kBackgroundTop, bottom half kBackgroundBottom.
inline std::vector<std::uint32_t> backgroundPixels() {
    std::vector<std::uint32_t> pixels(256 * 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            pixels[y * 256 + x] = y < 128 ? kBackgroundTop : kBackgroundBottom;
    return pixels;
}

inline std::vector<graphics_test::PackEntry> entries() {
    return {
        {"sheet.png", test_images::encodePng(128, 64, sheetPixels())},
        {"bg.png", test_images::encodePng(256, 256, backgroundPixels())},
        {"pic.png", test_images::solidPng(100, 60, kPicture)},
    };
}

// Sprite 1: region A (64 x 32, half 32 x 16); 2: region B; 3: region C.
inline std::vector<graphics_test::SetSpec> sets() {
    return {
        {"SCENE.CSV",
         {{"sheet.png", {{1, 0, 0, 0.5f, 0.5f}, {2, 0.5f, 0, 1, 0.5f}, {3, 0, 0.5f, 0.5f, 1}}}}}};
}

}  // namespace scene_images
