// The D3DX texture loader: PNG and JPEG decoding into power-of-two textures with the colour
// key, and refusal of damaged and hostile files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <tuple>

#include "platform/d3d/d3d9.h"
#include "platform/d3d/d3d_test_hooks.h"
#include "platform/d3d/d3d_test_images.h"
#include "platform/d3d/d3d_test_window.h"
#include "platform/d3d/d3dx.h"

namespace {

using test_images::Bytes;

// The tests build image files in memory, hand their bytes to the D3DX loader and read the
// resulting texture back pixel by pixel. The fixture holds the window and device that the loader
// needs; load() makes the call with one fixed set of options, and expectRefused() checks that bad
// bytes leave no texture. The first tests cover what good files decode to: sizes, colour types,
// row filters, palettes and the colour key. The later ones cut, alter or forge files and expect a
// refusal or an image of bounded size.
class D3DXLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window = test_window::create();
        d3d = Direct3DCreate9(D3D_SDK_VERSION);
        ASSERT_NE(d3d, nullptr);
        D3DPRESENT_PARAMETERS p = test_window::windowedParameters(window);
        ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                    &p, &device),
                  D3D_OK);
    }
    void TearDown() override {
        // Either pointer may be null when an ASSERT in SetUp failed, because TearDown runs even
        // then. The device goes before the object that made it, and the window last.
        if (device)
            device->Release();
        if (d3d)
            d3d->Release();
        DestroyWindow(window);
    }
    // Default sizes round each side up to a power of two, and with no filter the image is not
    // stretched but sits at the top-left of the texture. The key is opaque magenta and is compared
    // with alpha included. There is one mip level. On success the caller releases the texture.
    HRESULT load(const Bytes& bytes, IDirect3DTexture9** texture, D3DXIMAGE_INFO* info = nullptr) {
        return D3DXCreateTextureFromFileInMemoryEx(
            device, bytes.data(), static_cast<UINT>(bytes.size()), D3DX_DEFAULT, D3DX_DEFAULT, 1, 0,
            D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_FILTER_NONE, 0xFFFF00FF, info,
            nullptr, texture);
    }
    void expectRefused(const Bytes& bytes) {
        // The pointer starts as a non-null value that is never followed, so the check below passes
        // only if the loader itself writes null when it fails.
        IDirect3DTexture9* texture = reinterpret_cast<IDirect3DTexture9*>(this);
        EXPECT_TRUE(FAILED(load(bytes, &texture)));
        EXPECT_EQ(texture, nullptr);
    }

    HWND window = nullptr;
    IDirect3D9* d3d = nullptr;
    IDirect3DDevice9* device = nullptr;
};

struct TextureSizeCase {
    const char* name;
    int width, height;  // of the image
    // The smallest powers of two that hold the image.
    int textureWidth, textureHeight;
};

class D3DXTextureSizeTest : public D3DXLoaderTest,
                            public ::testing::WithParamInterface<TextureSizeCase> {};

TEST_P(D3DXTextureSizeTest, PngKeepsItsPixelsAtTheTopLeftOfAPowerOfTwoTexture) {
    const TextureSizeCase& c = GetParam();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(c.width) * c.height);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // The shift comes before the OR, so the hash fills the 24 colour bits and alpha is 0x80
        // throughout. No pixel can then match the opaque key by chance, and the three set below
        // are the only special ones.
        pixels[i] = 0x80000000u | static_cast<std::uint32_t>(i * 2654435761u) >> 8;
    }
    pixels[0] = 0xFFFF00FF;  // keyed to transparent black
    pixels[1] = 0xFEFF00FF;  // not opaque: kept
    // Keying the last pixel as well shows that the pass over the image does not stop short.
    pixels.back() = 0xFFFF00FF;
    IDirect3DTexture9* texture = nullptr;
    D3DXIMAGE_INFO info{};
    ASSERT_EQ(load(test_images::encodePng(c.width, c.height, pixels), &texture, &info), D3D_OK);
    EXPECT_EQ(info.Width, static_cast<UINT>(c.width));
    EXPECT_EQ(info.Height, static_cast<UINT>(c.height));
    d3d_hooks::Frame t;
    ASSERT_TRUE(d3d_hooks::readTexture(texture, &t));
    ASSERT_EQ(t.width, c.textureWidth);
    ASSERT_EQ(t.height, c.textureHeight);
    EXPECT_EQ(t.at(0, 0), 0u);
    EXPECT_EQ(t.at(1, 0), 0xFEFF00FFu);
    EXPECT_EQ(t.at(c.width - 1, c.height - 1), 0u);
    for (int y = 0; y < c.height; ++y) {
        // Skips the pixels already checked above: the first two of the top row and the last of the
        // bottom row. The keyed ones no longer equal their source.
        for (int x = y == 0 ? 2 : 0; x < c.width - (y == c.height - 1 ? 1 : 0); ++x)
            ASSERT_EQ(t.at(x, y), pixels[static_cast<std::size_t>(y) * c.width + x]);
    }
    // Where the texture is wider or taller than the image, the first pixel past the edge must be
    // transparent black, for example (100, 0) and (0, 60) for the 100 x 60 image.
    if (c.width < c.textureWidth) {
        EXPECT_EQ(t.at(c.width, 0), 0u);
    }
    if (c.height < c.textureHeight) {
        EXPECT_EQ(t.at(0, c.height), 0u);
    }
    texture->Release();
}

// The first case enlarges both sides, the second neither. In the third the width is already a
// power of two and only the height grows, from 20 to 32.
INSTANTIATE_TEST_SUITE_P(Sizes, D3DXTextureSizeTest,
                         ::testing::Values(TextureSizeCase{"padded", 100, 60, 128, 64},
                                           TextureSizeCase{"powerOfTwo", 64, 32, 64, 32},
                                           TextureSizeCase{"widthOnly", 64, 20, 64, 32}),
                         [](const auto& info) { return info.param.name; });

TEST_F(D3DXLoaderTest, PalettedGreyAndSixteenBitPngsDecode) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 3;
    image.height = 1;
    const std::uint8_t grey[3] = {0, 128, 255};
    image.format = PNG_FORMAT_GRAY;
    png_alloc_size_t size = 0;
    // The first call has no buffer and only reports the size needed; the second writes the file
    // and sets the size used, to which the bytes are then cut. The 16-bit image below is made the
    // same way.
    png_image_write_to_memory(&image, nullptr, &size, 0, grey, 3, nullptr);
    Bytes bytes(size);
    png_image_write_to_memory(&image, bytes.data(), &size, 0, grey, 3, nullptr);
    bytes.resize(size);
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(load(bytes, &texture), D3D_OK);
    d3d_hooks::Frame t;
    d3d_hooks::readTexture(texture, &t);
    // Three pixels of width become four. Each grey level is copied to red, green and blue with
    // full alpha, so 128 gives 0xFF808080.
    EXPECT_EQ(t.width, 4);
    EXPECT_EQ(t.at(0, 0), 0xFF000000u);
    EXPECT_EQ(t.at(1, 0), 0xFF808080u);
    EXPECT_EQ(t.at(2, 0), 0xFFFFFFFFu);
    texture->Release();

    const std::uint16_t wide[4] = {0xFFFF, 0x0000, 0x8080, 0xFFFF};  // RGBA, 16 bits each
    image = png_image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 1;
    image.height = 1;
    image.format = PNG_FORMAT_LINEAR_RGB_ALPHA;
    png_image_write_to_memory(&image, nullptr, &size, 0, wide, 8, nullptr);
    bytes.assign(size, 0);
    png_image_write_to_memory(&image, bytes.data(), &size, 0, wide, 8, nullptr);
    bytes.resize(size);
    ASSERT_EQ(load(bytes, &texture), D3D_OK);
    d3d_hooks::readTexture(texture, &t);
    // Only alpha is compared here: 0xFFFF must become 0xFF. The colours were given as linear
    // light, so their 8-bit values would depend on gamma handling.
    EXPECT_EQ(t.at(0, 0) >> 24, 0xFFu);
    texture->Release();
}

// Plain 8-bit RGB files take a shorter way through the decoder than interlaced ones or ones
// with a transparent colour; all give the same pixels.
TEST_F(D3DXLoaderTest, RgbPngsDecodeAlikeWhateverTheirLayout) {
    // A row takes 37 * 3 = 111 bytes, which is not a multiple of four, so code that works in
    // larger steps must also handle a remainder.
    const int width = 37, height = 11;
    std::vector<std::uint32_t> pixels(std::size_t(width) * height);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u) >> 8;
    // The lower rows take five evenly spaced levels, so that the Paeth predictor's neighbours
    // often tie and its tie-breaking shows.
    for (std::size_t i = pixels.size() / 2; i < pixels.size(); ++i) {
        const std::uint32_t hash = static_cast<std::uint32_t>(i * 2654435761u);
        // Maps some bits of the hash to 0, 40, 80, 120 or 160; a value of 7, for instance, gives 7
        // % 5 * 40 = 80. None of these can form the key colour.
        const auto level = [hash](int shift) { return (hash >> shift) % 5 * 40; };
        pixels[i] = 0xFF000000u | level(8) << 16 | level(16) << 8 | level(24);
    }
    // One pixel has the key colour and another the colour that the tRNS chunk names. In layouts
    // without that chunk the second is an ordinary opaque pixel.
    pixels[3] = 0xFFFF00FF;
    pixels[5] = 0xFF123456;
    test_images::RgbPngOptions interlaced, transparent;
    interlaced.interlaced = true;
    transparent.transparentColour = true;
    transparent.transparent = 0x123456;
    // Three layouts with the writer free to choose its filters, then five limited to a single
    // filter: eight files made from the same pixels.
    std::vector<test_images::RgbPngOptions> layouts = {test_images::RgbPngOptions{}, interlaced,
                                                       transparent};
    // Each row filter alone, undone by the decoder's own way for plain files.
    for (int filter :
         {PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_AVG, PNG_FILTER_PAETH}) {
        test_images::RgbPngOptions filtered;
        filtered.filters = filter;
        layouts.push_back(filtered);
    }
    for (const auto& options : layouts) {
        SCOPED_TRACE(::testing::Message() << options.interlaced << options.transparentColour
                                          << " filters " << options.filters);
        IDirect3DTexture9* texture = nullptr;
        ASSERT_EQ(load(test_images::encodeRgbPng(width, height, pixels, options), &texture),
                  D3D_OK);
        d3d_hooks::Frame t;
        ASSERT_TRUE(d3d_hooks::readTexture(texture, &t));
        ASSERT_EQ(t.width, 64);
        ASSERT_EQ(t.height, 16);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const std::size_t i = std::size_t(y) * width + x;
                // The two kinds of transparency differ. A keyed pixel becomes 0 in all channels,
                // while the tRNS colour loses its alpha only and keeps its red, green and blue.
                std::uint32_t expected = pixels[i] == 0xFFFF00FF ? 0u : pixels[i];
                if (options.transparentColour && pixels[i] == 0xFF123456)
                    expected = 0x00123456;
                ASSERT_EQ(t.at(x, y), expected) << x << "," << y;
            }
        }
        EXPECT_EQ(t.at(width, 0), 0u);
        texture->Release();
    }
}

// Sheets of several megabytes get huge pages and have their memory faulted in at once: every
// pixel still ends up as the file gives it, whether the image becomes the texture as it is or is
// copied into a larger one, and whether or not its room ends on a page's edge.
struct BigSheetCase {
    const char* name;
    int width, height;
    int textureWidth, textureHeight;
};

class D3DXBigSheetTest : public D3DXLoaderTest,
                         public ::testing::WithParamInterface<BigSheetCase> {};

TEST_P(D3DXBigSheetTest, EveryPixelArrives) {
    const BigSheetCase& c = GetParam();
    std::vector<std::uint32_t> pixels(std::size_t(c.width) * c.height);
    // These pixels are opaque, so the hash may happen to produce the key colour; the comparison
    // below allows for that by expecting 0 there.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u) >> 8;
    IDirect3DTexture9* texture = nullptr;
    // The writer drops alpha and stores 8-bit RGB without interlacing, which is the layout that
    // takes the decoder's shorter way.
    ASSERT_EQ(load(test_images::encodeRgbPng(c.width, c.height, pixels), &texture), D3D_OK);
    d3d_hooks::Frame t;
    ASSERT_TRUE(d3d_hooks::readTexture(texture, &t));
    ASSERT_EQ(t.width, c.textureWidth);
    ASSERT_EQ(t.height, c.textureHeight);
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            const std::uint32_t p = pixels[std::size_t(y) * c.width + x];
            ASSERT_EQ(t.at(x, y), p == 0xFFFF00FF ? 0u : p) << x << "," << y;
        }
    }
    if (c.width < c.textureWidth) {
        EXPECT_EQ(t.at(c.width, 0), 0u);
    }
    texture->Release();
}

// At four bytes a pixel, the first image fills its 4 MiB texture exactly. The 1024 x 513 one needs
// 2 MiB plus a single row of 4 KiB, just over a 2 MiB page, and its texture is 1024 rows high. The
// 1001 x 777 image is enlarged both ways, so its rows are further apart in the texture than in the
// image.
INSTANTIATE_TEST_SUITE_P(Sizes, D3DXBigSheetTest,
                         ::testing::Values(BigSheetCase{"oneMegapixel", 1024, 1024, 1024, 1024},
                                           BigSheetCase{"wideAndShort", 2048, 300, 2048, 512},
                                           BigSheetCase{"odd", 1001, 777, 1024, 1024},
                                           BigSheetCase{"justOneHugePage", 1024, 513, 1024, 1024}),
                         [](const auto& info) { return info.param.name; });

TEST_F(D3DXLoaderTest, JpegDecodesCloseToItsColours) {
    // A single flat colour loses little in compression, so a tolerance of 4 levels per channel is
    // enough. JPEG carries no alpha, so the result must be opaque.
    std::vector<std::uint32_t> pixels(40 * 24, 0xFF3080C0);
    IDirect3DTexture9* texture = nullptr;
    D3DXIMAGE_INFO info{};
    ASSERT_EQ(load(test_images::encodeJpeg(40, 24, pixels), &texture, &info), D3D_OK);
    EXPECT_EQ(info.Width, 40u);
    EXPECT_EQ(info.Height, 24u);
    EXPECT_EQ(info.ImageFileFormat, D3DXIFF_JPG);
    d3d_hooks::Frame t;
    d3d_hooks::readTexture(texture, &t);
    EXPECT_EQ(t.width, 64);
    EXPECT_EQ(t.height, 32);
    const std::uint32_t p = t.at(20, 12);
    EXPECT_EQ(p >> 24, 0xFFu);
    EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 0x30, 4);
    EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 0x80, 4);
    EXPECT_NEAR(static_cast<int>(p & 0xFF), 0xC0, 4);
    texture->Release();
}

TEST_F(D3DXLoaderTest, CmykJpegsDecodeToTheirRgbColours) {
    // Traced for 0x3080C0: the brightest channel is 192, so the encoder stores 64, 170 and 255 for
    // the colours and 192 for black, or 255 minus each in the plain form. Multiplying back, 64 *
    // 192 / 255 gives 48, which is 0x30.
    std::vector<std::uint32_t> pixels(24 * 16, 0xFF3080C0);
    for (int x = 0; x < 8; ++x)
        pixels[x] = 0xFFFFFFFF;  // no ink at all
    // The two files hold opposite sample values for the same picture, and the marker is what tells
    // them apart. Reading one as the other would give wrong colours.
    for (bool adobe : {true, false}) {
        SCOPED_TRACE(adobe ? "Adobe, inverted" : "plain");
        IDirect3DTexture9* texture = nullptr;
        D3DXIMAGE_INFO info{};
        ASSERT_EQ(load(test_images::encodeCmykJpeg(24, 16, pixels, adobe), &texture, &info),
                  D3D_OK);
        EXPECT_EQ(info.Width, 24u);
        EXPECT_EQ(info.Height, 16u);
        d3d_hooks::Frame t;
        d3d_hooks::readTexture(texture, &t);
        using Probe = std::tuple<int, int, std::uint32_t>;
        // The first probe is in a flat part of the image. The second is in the 8 x 8 block whose
        // top row alone is white, where compression disturbs the values more. With the
        // multiplication by black as well, the tolerance is 6 here, not 4.
        for (const auto& [x, y, expected] :
             {Probe{12, 10, 0xFF3080C0u}, Probe{3, 0, 0xFFFFFFFFu}}) {
            const std::uint32_t p = t.at(x, y);
            EXPECT_EQ(p >> 24, 0xFFu);
            for (int shift : {16, 8, 0}) {
                EXPECT_NEAR(static_cast<int>((p >> shift) & 0xFF),
                            static_cast<int>((expected >> shift) & 0xFF), 6)
                    << x << "," << y;
            }
        }
        texture->Release();
    }
}

// Palette files: 8-bit ones without interlacing take their own way through the decoder, other
// depths libpng's expansion; both give each index its colour and alpha, the key applied to opaque
// magenta only, and an index past the palette opaque black.
struct PaletteCase {
    const char* name;
    std::uint8_t bitDepth;
    // One alpha per palette entry from the first on. Entries past the end of the list are opaque,
    // and an empty list leaves the tRNS chunk out.
    test_images::Bytes alphas;
    std::vector<std::uint32_t> expected;  // of the indexes 0 to 4
};

class D3DXPaletteTest : public D3DXLoaderTest, public ::testing::WithParamInterface<PaletteCase> {};

TEST_P(D3DXPaletteTest, EveryIndexGetsItsColour) {
    const PaletteCase& c = GetParam();
    // Magenta appears twice, as entries 1 and 3, so that a case can give the first an alpha and
    // leave the second opaque. There are four colours, so index 4 is past the palette.
    const std::vector<std::uint32_t> colours = {0x102030, 0xFF00FF, 0x405060, 0xFF00FF};
    // Single pixels, then runs of one index, the last ending the row.
    Bytes mixed;
    for (int i = 0; i < 5; ++i)
        mixed.insert(mixed.end(), {0, 1, 2, 3, 4, 2, 1, 0});
    // 17 zeros, 16 twos and three single indexes make 36; the resize adds four ones to reach the
    // 40 of the other rows, so the row ends in a run.
    Bytes runs(17, 0);
    runs.insert(runs.end(), 16, 2);
    runs.insert(runs.end(), {4, 1, 3});
    runs.resize(mixed.size(), 1);
    // The second row is the first one reversed, which puts the same indexes at other positions and
    // beside other neighbours.
    const std::vector<Bytes> rows = {mixed, Bytes(mixed.rbegin(), mixed.rend()), runs};
    const Bytes png = test_images::palettePng(static_cast<std::uint32_t>(mixed.size()), colours,
                                              c.alphas, rows, c.bitDepth);
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(load(png, &texture), D3D_OK);
    d3d_hooks::Frame t;
    ASSERT_TRUE(d3d_hooks::readTexture(texture, &t));
    ASSERT_EQ(t.width, 64);
    ASSERT_EQ(t.height, 4);
    for (std::size_t y = 0; y < rows.size(); ++y) {
        // The index written into the file also picks the expected colour. The column after the
        // last, number 40, belongs to the padding and must be 0.
        for (std::size_t x = 0; x < mixed.size(); ++x)
            EXPECT_EQ(t.at(int(x), int(y)), c.expected[rows[y][x]]) << x << "," << y;
        EXPECT_EQ(t.at(int(mixed.size()), int(y)), 0u);
    }
    texture->Release();
}

// With alphas 0xFF and 0x7F, entry 1 becomes 0x7FFF00FF and is kept because it is not opaque,
// while entry 3 has no alpha of its own, counts as opaque and is keyed to 0. An alpha of 0 from
// the file keeps its colour, as in 0x00405060, unlike a keyed pixel.
INSTANTIATE_TEST_SUITE_P(
    Depths, D3DXPaletteTest,
    ::testing::Values(PaletteCase{"eightBit", 8, {}, {0xFF102030, 0, 0xFF405060, 0, 0xFF000000}},
                      PaletteCase{"eightBitWithShortAlphas",
                                  8,
                                  {0x80, 0xFF, 0x00},
                                  {0x80102030, 0, 0x00405060, 0, 0xFF000000}},
                      PaletteCase{"eightBitTranslucentMagentaKept",
                                  8,
                                  {0xFF, 0x7F},
                                  {0xFF102030, 0x7FFF00FF, 0xFF405060, 0, 0xFF000000}},
                      PaletteCase{"fourBit", 4, {}, {0xFF102030, 0, 0xFF405060, 0, 0xFF000000}},
                      PaletteCase{"fourBitWithShortAlphas",
                                  4,
                                  {0x80, 0xFF, 0x00},
                                  {0x80102030, 0, 0x00405060, 0, 0xFF000000}}),
    [](const auto& info) { return info.param.name; });

// RGBA and plain RGB files go different ways through the decoder; both refuse alike.
std::vector<Bytes> smallPngs() {
    return {test_images::solidPng(9, 7, 0xFF102030),
            test_images::encodeRgbPng(9, 7, std::vector<std::uint32_t>(63, 0xFF102030))};
}

TEST_F(D3DXLoaderTest, EveryTruncationOfAPngIsRefused) {
    for (const Bytes& whole : smallPngs()) {
        // Lengths run from an empty file to one byte short of the whole. The longest ones hold the
        // complete image and lack only part of the end chunk, so the loader has to check that
        // chunk as well.
        for (std::size_t length = 0; length < whole.size(); ++length) {
            SCOPED_TRACE(length);
            expectRefused(Bytes(whole.begin(), whole.begin() + length));
        }
    }
}

TEST_F(D3DXLoaderTest, EveryTruncationOfAJpegIsRefused) {
    const Bytes whole =
        test_images::encodeJpeg(16, 16, std::vector<std::uint32_t>(256, 0xFF808080));
    // Stops before the last two bytes, which are the end marker: files that lack just one or both
    // of them are not tested. Adding to length, rather than subtracting from the size, also avoids
    // unsigned wrap-around.
    for (std::size_t length = 0; length + 2 < whole.size(); ++length) {
        SCOPED_TRACE(length);
        expectRefused(Bytes(whole.begin(), whole.begin() + length));
    }
}

TEST_F(D3DXLoaderTest, DamagedChecksumsAreRefused) {
    for (const Bytes& whole : smallPngs()) {
        // Flip one bit in the IHDR data, then in the IDAT data: their CRCs no longer match.
        for (std::size_t offset : {std::size_t(16), whole.size() - 20}) {
            Bytes damaged = whole;
            damaged[offset] ^= 0x01;
            SCOPED_TRACE(offset);
            expectRefused(damaged);
        }
    }
}

// The forged chunks carry correct CRCs, so a refusal cannot come from a checksum. The second file
// declares 4096 * 4096 pixels, about 16.8 million, over data that unpacks to 16 bytes.
TEST_F(D3DXLoaderTest, HugeDeclaredSizesAreRefusedWithoutAllocating) {
    using namespace test_images;
    // Far beyond the side limit.
    expectRefused(
        concat({pngSignature(), ihdr(100000, 100000), idatOfZeros(16), chunk("IEND", {})}));
    // Within the side limit but far more pixels than a few bytes of data could hold.
    expectRefused(concat({pngSignature(), ihdr(4096, 4096), idatOfZeros(16), chunk("IEND", {})}));
    // A consistent small file of the same shape is accepted, so the checks above bite on size.
    IDirect3DTexture9* texture = nullptr;
    // Two rows, each with one filter byte and two RGBA pixels of four bytes, make the 18 raw bytes
    // that this header calls for.
    EXPECT_EQ(
        load(concat({pngSignature(), ihdr(2, 2), idatOfZeros(2 * (1 + 8)), chunk("IEND", {})}),
             &texture),
        D3D_OK);
    // EXPECT lets the test go on after a failure, so the texture may be null here.
    if (texture)
        texture->Release();
}

// Chunks a texture has no use for are read past, whole or damaged: their pixels are those of the
// same file without them, and one declaring far more bytes than follow is refused.
TEST_F(D3DXLoaderTest, ChunksATextureHasNoUseForAreReadPast) {
    using namespace test_images;
    std::vector<std::uint32_t> argb(5 * 3);
    for (std::size_t i = 0; i < argb.size(); ++i)
        argb[i] = 0x80000000u | static_cast<std::uint32_t>(i * 2654435761u) >> 8;
    const Bytes text = {'T', 'i', 't', 'l', 'e', 0, 'z', 'u', 'r'};
    // Several of these would fail if they were parsed: the zTXt data ends after its two-byte zlib
    // header, and the iCCP and sPLT contents are filler. The gAMA chunk is well formed, but must
    // not change the pixels either. All the CRCs are correct.
    const Bytes extras = concat({chunk("tEXt", text), chunk("zTXt", Bytes{'k', 0, 0, 0x78, 0x9C}),
                                 chunk("iCCP", Bytes(40, 0xAB)), chunk("sPLT", Bytes(7, 1)),
                                 chunk("gAMA", Bytes{0, 1, 0x86, 0xA0}), chunk("vpAg", Bytes(9))});
    // The signature takes 8 bytes and the header chunk 25: length 4, type 4, data 13 and CRC 4.
    // The header must stay first, so the extra chunks go in at offset 33.
    const std::size_t afterHeader = pngSignature().size() + 25;
    // Both file kinds are tried, since they go different ways through the decoder. The pixels are
    // compared between two loaded textures, so the alpha that the RGB writer drops does not
    // matter.
    for (const Bytes& plain : {encodePng(5, 3, argb), encodeRgbPng(5, 3, argb)}) {
        Bytes withExtras = plain;
        withExtras.insert(withExtras.begin() + afterHeader, extras.begin(), extras.end());
        IDirect3DTexture9* expected = nullptr;
        IDirect3DTexture9* actual = nullptr;
        ASSERT_EQ(load(plain, &expected), D3D_OK);
        ASSERT_EQ(load(withExtras, &actual), D3D_OK);
        d3d_hooks::Frame want, got;
        ASSERT_TRUE(d3d_hooks::readTexture(expected, &want));
        ASSERT_TRUE(d3d_hooks::readTexture(actual, &got));
        EXPECT_EQ(got.pixels, want.pixels);
        expected->Release();
        actual->Release();

        Bytes hostile(plain.begin(), plain.begin() + afterHeader);
        // A declared length of about 604 million bytes, within what PNG permits for a chunk but
        // far more than the file holds. Skipping ahead by it unchecked would leave the buffer, so
        // it has to be compared with the bytes that remain.
        putBigEndian(hostile, 0x24000001);
        hostile.insert(hostile.end(), {'s', 'P', 'L', 'T', 'Q', 0xCE, 0x1C, 0xE9});
        hostile.insert(hostile.end(), plain.begin() + afterHeader, plain.end());
        expectRefused(hostile);
    }
}

TEST_F(D3DXLoaderTest, JpegDeclaringAHugeFrameIsRefused) {
    const Bytes whole =
        test_images::encodeJpeg(16, 16, std::vector<std::uint32_t>(256, 0xFF808080));
    // Looks for the baseline frame header by its marker. A JPEG starts with another marker, so 0
    // can stand for not found.
    std::size_t frame = 0;
    for (std::size_t i = 0; i + 1 < whole.size(); ++i) {
        if (whole[i] == 0xFF && whole[i + 1] == 0xC0) {
            frame = i;
            break;
        }
    }
    ASSERT_NE(frame, 0u);
    // SOF0: marker, length (2), precision (1), height (2), width (2).
    for (std::uint16_t side : {std::uint16_t(65000), std::uint16_t(4000)}) {
        Bytes damaged = whole;
        // Height is at offsets 5 and 6 and width at 7 and 8, high byte first; 4000 is stored as
        // 0x0F, 0xA0. No checksum covers these bytes, so the altered sizes reach the decoder as if
        // they were real. Even 4000 x 4000 is 16 million pixels, from the data of a 16 x 16 image.
        damaged[frame + 5] = damaged[frame + 7] = static_cast<std::uint8_t>(side >> 8);
        damaged[frame + 6] = damaged[frame + 8] = static_cast<std::uint8_t>(side & 0xFF);
        SCOPED_TRACE(side);
        expectRefused(damaged);
    }
}

TEST_F(D3DXLoaderTest, MissingEndChunkOrForeignBytesAreRefused) {
    using namespace test_images;
    // The same 2 x 2 image that HugeDeclaredSizesAreRefusedWithoutAllocating accepts, without its
    // end chunk. The other inputs have no PNG or JPEG signature, and a null pointer with size 0
    // must give exactly D3DERR_INVALIDCALL.
    expectRefused(concat({pngSignature(), ihdr(2, 2), idatOfZeros(2 * (1 + 8))}));
    expectRefused(Bytes{'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0});
    expectRefused(Bytes(64, 0xFF));
    IDirect3DTexture9* texture = nullptr;
    EXPECT_EQ(D3DXCreateTextureFromFileInMemoryEx(device, nullptr, 0, D3DX_DEFAULT, D3DX_DEFAULT, 1,
                                                  0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                                  D3DX_FILTER_NONE, D3DX_FILTER_NONE, 0xFFFF00FF,
                                                  nullptr, nullptr, &texture),
              D3DERR_INVALIDCALL);
}

// A damaged file is refused, leaving no texture, or gives an image no larger than its bytes
// allow, at the top-left of its power-of-two texture, the rest transparent. A PNG's checksums
// leave it nothing but refusal, unless every hit wrote back the byte it found.
TEST_F(D3DXLoaderTest, RandomDamageIsRefusedOrGivesABoundedImage) {
    // 33 x 17 is one more than a power of two on each side, so an intact image needs a 64 x 32
    // texture with wide padding to check.
    const Bytes png = test_images::solidPng(33, 17, 0xFF405060);
    const Bytes plainPng =
        test_images::encodeRgbPng(33, 17, std::vector<std::uint32_t>(33 * 17, 0xFF405060));
    const Bytes jpeg =
        test_images::encodeJpeg(33, 17, std::vector<std::uint32_t>(33 * 17, 0xFF405060));
    // Works out the expected side on its own: 33 gives 64, 17 gives 32, and a power of two gives
    // itself.
    const auto powerOfTwo = [](UINT side) {
        int power = 1;
        while (static_cast<UINT>(power) < side)
            power *= 2;
        return power;
    };
    // A fixed seed makes the damage repeat from run to run with the same C library, so a failing
    // round can be reproduced.
    std::srand(4);
    int accepted = 0;
    for (const Bytes* original : {&png, &plainPng, &jpeg}) {
        for (int round = 0; round < 300; ++round) {
            Bytes damaged = *original;
            for (int hits = 0; hits < 3; ++hits) {
                // Three writes at random places. They may hit the same byte twice or write the
                // value already there, so a round can leave the file unchanged.
                damaged[std::rand() % damaged.size()] = static_cast<std::uint8_t>(std::rand());
            }
            SCOPED_TRACE(::testing::Message() << (original == &jpeg ? "jpeg" : "png") << round);
            // Non-null at the start, as in expectRefused(), so that a refusal must be seen to
            // clear it.
            IDirect3DTexture9* texture = reinterpret_cast<IDirect3DTexture9*>(this);
            D3DXIMAGE_INFO info{};
            if (FAILED(load(damaged, &texture, &info))) {
                ASSERT_EQ(texture, nullptr);
                continue;
            }
            ++accepted;
            ASSERT_NE(texture, nullptr);
            // Changed bytes in a PNG must not be accepted, so one that loads has to equal the
            // original.
            if (original != &jpeg) {
                EXPECT_EQ(damaged, *original);
            }
            ASSERT_GE(info.Width, 1u);
            ASSERT_GE(info.Height, 1u);
            // The limit grows with the file: 500 bytes allow 500 * 2048 + 4096 = 1,028,096 pixels.
            // The product is taken in 64 bits, because two 32-bit sides could overflow and slip
            // under it.
            ASSERT_LE(std::uint64_t{info.Width} * info.Height, damaged.size() * 2048 + 4096);
            d3d_hooks::Frame t;
            ASSERT_TRUE(d3d_hooks::readTexture(texture, &t));
            ASSERT_EQ(t.width, powerOfTwo(info.Width));
            ASSERT_EQ(t.height, powerOfTwo(info.Height));
            // Reads the whole texture, padding included, so that pixels written outside the
            // declared image would show. A pixel of 0 inside is allowed, since damaged data may
            // happen to decode to the key colour.
            for (int y = 0; y < t.height; ++y) {
                for (int x = 0; x < t.width; ++x) {
                    const bool inside =
                        static_cast<UINT>(x) < info.Width && static_cast<UINT>(y) < info.Height;
                    // Inside, opaque (neither file has alpha) or keyed to 0; outside, 0.
                    const std::uint32_t alpha = t.at(x, y) >> 24;
                    ASSERT_TRUE(inside ? alpha == 0xFF || t.at(x, y) == 0 : t.at(x, y) == 0)
                        << x << "," << y;
                }
            }
            texture->Release();
        }
    }
    // Damage that decodes does happen (JPEG has no checksum), so the checks above are reached.
    EXPECT_GT(accepted, 0);
}

}  // namespace
