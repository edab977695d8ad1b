// A game folder for graphics tests: "ZUR.pack" and "ZUR.TIP" written byte by byte in a
// temporary folder that becomes the working directory, a window, and pixel arithmetic for
// expected values.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics/direct_graphics.h"
#include "platform/common/test_hooks.h"
#include "platform/d3d/d3d_test_hooks.h"
#include "platform/d3d/d3d_test_images.h"
#include "platform/d3d/d3d_test_window.h"
#include "platform/d3d/d3dx_types.h"
#include "platform/rasterizer/d3d_types.h"
#include "platform/win32/win32_test_hooks.h"
#include "support/package_file.h"
#include "support/temp_folder.h"

namespace graphics_test {

using Bytes = std::vector<std::uint8_t>;

// The names of the scripted failures in the Direct3D form the test program links.
#ifdef ZUR_TEST_D3D8
constexpr const char* kCreateObjectCall = "Direct3DCreate8";
constexpr const char* kCreateDeviceCall = "IDirect3D8::CreateDevice";
// Builds the full name under which a device method's failure is scripted, so tests name only the
// method and run unchanged with either interface.
inline std::string deviceCall(const char* name) {
    return std::string("IDirect3DDevice8::") + name;
}
#else
constexpr const char* kCreateObjectCall = "Direct3DCreate9";
constexpr const char* kCreateDeviceCall = "IDirect3D9::CreateDevice";
inline std::string deviceCall(const char* name) {
    return std::string("IDirect3DDevice9::") + name;
}
#endif

using test_package::PackEntry;
using test_package::packFile;
using test_package::putLittleEndian;

inline void putFloat(Bytes& out, float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, 4);
    putLittleEndian(out, bits);
}

// Edges are fractions of the texture, not pixels: a right edge of 0.5 on a 128 pixel wide sheet is
// pixel 64. Right may be less than left.
struct SpriteSpec {
    std::uint32_t id;
    float left, top, right, bottom;
};
// The name has to match an image entry of the package for the texture to be found.
struct TextureSpec {
    std::string name;
    std::vector<SpriteSpec> sprites;
};
struct SetSpec {
    std::string name;
    std::vector<TextureSpec> textures;
};

// Both lengths precede the name, which has no terminator. One set "SCENE.CSV" with "sheet.png" and
// three sprites takes 4 + 8 + 9 + 8 + 9 + 3 x 20 = 98 bytes; an empty list gives just a zero
// count.
inline Bytes tipFile(const std::vector<SetSpec>& sets) {
    Bytes out;
    putLittleEndian(out, static_cast<std::uint32_t>(sets.size()));
    for (const SetSpec& set : sets) {
        putLittleEndian(out, static_cast<std::uint32_t>(set.name.size()));
        putLittleEndian(out, static_cast<std::uint32_t>(set.textures.size()));
        out.insert(out.end(), set.name.begin(), set.name.end());
        for (const TextureSpec& texture : set.textures) {
            putLittleEndian(out, static_cast<std::uint32_t>(texture.name.size()));
            putLittleEndian(out, static_cast<std::uint32_t>(texture.sprites.size()));
            out.insert(out.end(), texture.name.begin(), texture.name.end());
            for (const SpriteSpec& s : texture.sprites) {
                putLittleEndian(out, s.id);
                putFloat(out, s.left);
                putFloat(out, s.top);
                putFloat(out, s.right);
                putFloat(out, s.bottom);
            }
        }
    }
    return out;
}

// Binary mode keeps Windows from expanding newline bytes. A failed ASSERT leaves only this
// function, so the caller carries on with the test marked as failed.
inline void writeFile(const std::string& path, const Bytes& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// Pixel arithmetic of the device, worked out independently.
inline std::uint32_t roundDiv255(std::uint32_t x) {
    return static_cast<std::uint32_t>(std::floor(x / 255.0 + 0.5));
}
inline std::uint32_t channel(std::uint32_t argb, int shift) {
    return (argb >> shift) & 0xFF;
}
// The factors run from 0 to 255. Each product is rounded on its own before the sum, and the result
// is always opaque.
inline std::uint32_t blend(std::uint32_t src, std::uint32_t dst, std::uint32_t fs,
                           std::uint32_t fd) {
    std::uint32_t out = 0xFF000000u;
    for (int shift : {16, 8, 0}) {
        // The sum can pass 255, as 200 + 100 does with both factors at 255; without the limit it
        // would spill into the next channel.
        const std::uint32_t v =
            roundDiv255(channel(src, shift) * fs) + roundDiv255(channel(dst, shift) * fd);
        out |= (v > 255 ? 255 : v) << shift;
    }
    return out;
}
// Alpha stays zero, so callers add their own. 0xC0C08020 by 0x80FF80FF gives 0x00C04020: green is
// 128 x 128 / 255, rounded to 64.
inline std::uint32_t modulate(std::uint32_t a, std::uint32_t b) {
    std::uint32_t out = 0;
    for (int shift : {16, 8, 0})
        out |= roundDiv255(channel(a, shift) * channel(b, shift)) << shift;
    return out;
}

// A temporary game folder as the working directory, a window and an initialised device.
class GraphicsFixture : public ::testing::Test {
  protected:
    // Scripted failures and recorded calls are global, so they are cleared before anything else
    // can meet leftovers of an earlier test. The old folder is remembered before it is changed.
    void SetUp() override {
        platform_hooks::clearFailures();
        win32_hooks::clearMessageBoxes();
        d3d_hooks::clearCreateDeviceAttempts();
        device_form::install(linkedDeviceForm());
        previousFolder = std::filesystem::current_path();
        std::filesystem::current_path(folder);
        window = test_window::create();
        ASSERT_NE(window, nullptr);
    }
    // The device goes before the window it draws to. The working directory is restored here
    // because temp is destroyed only after TearDown, when the process should no longer be inside
    // that folder.
    void TearDown() override {
        graphics.reset();
        platform_hooks::clearFailures();
        DestroyWindow(window);
        std::filesystem::current_path(previousFolder);
    }
    // Writes into the current folder, so it belongs after SetUp and before initGraphics.
    void writeGameFiles(const std::vector<PackEntry>& entries, const std::vector<SetSpec>& sets) {
        writeFile("ZUR.pack", packFile(entries));
        writeFile("ZUR.TIP", tipFile(sets));
    }
    // Returns the result instead of asserting, so a test can expect failure; graphics is set even
    // then.
    bool initGraphics() {
        graphics = std::make_unique<DirectGraphics>();
        return graphics->init(GetModuleHandleA(nullptr), window, 800, 600, false, "ZUR.TIP");
    }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value.
    d3d_hooks::Frame backBuffer() {
        d3d_hooks::Frame frame;
        EXPECT_TRUE(d3d_hooks::readBackBuffer(&frame));
        return frame;
    }

    std::filesystem::path previousFolder;
    TempFolder temp{"zur-graphics"};
    // Refers into temp, so it must stay declared after it.
    const std::filesystem::path& folder = temp.root();
    HWND window = nullptr;
    std::unique_ptr<DirectGraphics> graphics;
};

}  // namespace graphics_test
