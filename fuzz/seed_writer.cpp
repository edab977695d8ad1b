// fuzz_seed_writer FOLDER: writes small seed inputs for the fuzzers that have no committed ones,
// made by the tests' own image and sound writers and by the texture-table converter, into
// FOLDER/<fuzzer>/. scripts/fuzz-smoke.sh runs it before the fuzzers.
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/texture_info_table.h"
#include "platform/d3d/d3d_test_images.h"
#include "platform/d3d/d3dx_image_decoder.h"
#include "platform/dmusic/dmusic_files.h"
#include "sound/sound_files.h"

namespace fs = std::filesystem;
using test_images::Bytes;

namespace {

// Set by the seed checks below and never cleared. A bad seed doesn't stop the run: the remaining
// seeds are still written, and main turns the flag into exit status 1.
bool failed = false;

// Creates the folder on demand and truncates an existing file, so a second run replaces the seeds
// instead of appending to them.
void writeSeed(const fs::path& folder, const std::string& name, const Bytes& bytes) {
    fs::create_directories(folder);
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// A PNG through libpng's simplified writer in any of its formats.
Bytes simplePng(int width, int height, png_uint_32 format, const void* pixels, int rowBytes,
                const void* colormap = nullptr, int colors = 0) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    image.colormap_entries = static_cast<png_uint_32>(colors);
    png_alloc_size_t size = 0;
    // With a null buffer libpng stores no image and only reports through size how many bytes it
    // needs. The 0 means no conversion to 8 bits, so linear input keeps its sixteen bits a sample.
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels, rowBytes, colormap);
    Bytes bytes(size);
    png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels, rowBytes, colormap);
    // The second call sets size to the bytes really written, so anything beyond them is cut off.
    bytes.resize(size);
    return bytes;
}

// A seed the loader refuses would teach the fuzzer nothing of the decoding behind the checks.
void writeImageSeed(const fs::path& folder, const std::string& name, const Bytes& bytes) {
    soft3d::DecodedImage decoded;
    if (!soft3d::decodeImage(bytes.data(), bytes.size(), &decoded)) {
        std::fprintf(stderr, "fuzz_seed_writer: %s does not decode\n", name.c_str());
        failed = true;
    }
    // A refused seed is written as well; only the message and the exit status tell of it.
    writeSeed(folder, name, bytes);
}

void writeSoundSeed(const fs::path& folder, const std::string& name, const Bytes& bytes) {
    if (dmusic_files::classify(bytes.data(), bytes.size()) ==
        dmusic_files::SoundFileKind::Unknown) {
        std::fprintf(stderr, "fuzz_seed_writer: %s is no sound file\n", name.c_str());
        failed = true;
    }
    writeSeed(folder, name, bytes);
}

void writeImageSeeds(const fs::path& folder) {
    std::vector<std::uint32_t> pattern(8 * 8);
    // The multiplier stays below the alpha byte (63 * 0x10305 is 0x3FBE3B), so alpha is 0xFF or
    // 0x80. Pixel 0 is exactly the magenta 0xFFFF00FF, pixel 1 is 0x80010305, and pixel 3 is
    // 0xFFFF09FF, a near miss of the magenta.
    for (std::size_t i = 0; i < pattern.size(); ++i)
        pattern[i] =
            (i % 3 == 0 ? 0xFFFF00FF : 0x80000000u) | static_cast<std::uint32_t>(i * 0x10305);
    writeImageSeed(folder, "rgba.png", test_images::encodePng(8, 8, pattern));
    const std::uint8_t grey[15] = {0, 40, 80, 120, 160, 200, 240, 255, 1, 2, 3, 4, 5, 6, 7};
    writeImageSeed(folder, "grey.png", simplePng(5, 3, PNG_FORMAT_GRAY, grey, 5));
    // Two rows of three indices, each below the four palette entries passed with them; entry 0 is
    // magenta.
    const std::uint8_t indices[6] = {0, 1, 2, 3, 2, 1};
    const std::uint8_t palette[4 * 3] = {255, 0, 255, 0, 0, 0, 255, 255, 255, 30, 128, 192};
    writeImageSeed(folder, "palette.png",
                   simplePng(3, 2, PNG_FORMAT_RGB_COLORMAP, indices, 3, palette, 4));
    // The plain kinds our tools write, which take the decoder's own whole-file way.
    writeImageSeed(folder, "plain-palette.png",
                   test_images::palettePng(8, {0xFF00FF, 0x102030, 0x405060}, {0xFF, 0x80},
                                           {{0, 0, 0, 1, 2, 1, 0, 0}, {2, 2, 1, 0, 0, 1, 2, 2}}));
    writeImageSeed(folder, "plain-rgb.png", test_images::encodeRgbPng(8, 8, pattern));
    // Two pixels of four 16-bit samples, the first opaque and the second with alpha 0x4000, about
    // a quarter.
    const std::uint16_t wide[2 * 4] = {0xFFFF, 0, 0x8080, 0xFFFF, 0, 0xFFFF, 0, 0x4000};
    writeImageSeed(folder, "sixteen-bit.png",
                   simplePng(2, 1, PNG_FORMAT_LINEAR_RGB_ALPHA, wide, 16));
    const std::vector<std::uint32_t> colours(16 * 8, 0xFF3080C0);
    writeImageSeed(folder, "baseline.jpg", test_images::encodeJpeg(16, 8, colours, 50));
    writeImageSeed(folder, "progressive.jpg", test_images::encodeJpeg(16, 8, colours, 50, true));
    writeImageSeed(folder, "cmyk-adobe.jpg", test_images::encodeCmykJpeg(8, 8, pattern));
    writeImageSeed(folder, "cmyk-plain.jpg", test_images::encodeCmykJpeg(8, 8, pattern, false));
}

void writeSoundSeeds(const fs::path& folder) {
    writeSoundSeed(folder, "tone.wav", sound_files::wave(16));
    Bytes streaming = sound_files::wave(16);
    // In the plain 44-byte WAV header these offsets hold the RIFF size and the data size. Both
    // become 0xFFFFFFFF, far more than the bytes that follow.
    for (std::size_t at : {std::size_t(4), std::size_t(40)}) {
        for (std::size_t i = 0; i < 4; ++i)
            streaming[at + i] = 0xFF;
    }
    writeSoundSeed(folder, "streaming.wav", streaming);
    writeSoundSeed(folder, "note.mid", sound_files::midi());
}

void saveTableSeed(const TextureInfoTable& table, const fs::path& path) {
    TextureInfoTable loaded;
    // The order matters: the file must be saved before it can be loaded back. Only the number of
    // sets is compared, not their sprites.
    if (!table.save(path.string().c_str()) || !loaded.load(path.string().c_str()) ||
        loaded.sets().size() != table.sets().size()) {
        std::fprintf(stderr, "fuzz_seed_writer: %s does not load back\n", path.c_str());
        failed = true;
    }
}

// Tables over the sprite fuzzer's sheets, written by the converter: ordinary rectangles, and
// huge, reversed and outside ones.
void writeSpriteTableSeeds(const fs::path& folder) {
    fs::create_directories(folder);
    // The process id keeps the scratch folders of simultaneous runs apart.
    const fs::path scratch = fs::temp_directory_path() / ("zur-seeds-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    const fs::path previous = fs::current_path();
    fs::current_path(scratch);
    // The extremes are finite floats, but scaling 1e38 by a sheet side of 4096 passes the float
    // limit of about 3.4e38. Sprite 4 has its left edge right of its right edge, sprite 6 is
    // reversed both ways, and one id is negative.
    const std::pair<const char*, const char*> tables[] = {
        {"sprites.csv",
         "TextureInfoCSV\nfile,id,l,t,r,b\na.png,1,0,0,0.5,0.5\na.png,2,0.5,0,1,1\n"
         "b.png,20,0,0,0.25,1\nc.jpg,100,0,0,1,1\n"},
        {"extremes.csv",
         "TextureInfoCSV\nfile,id,l,t,r,b\na.png,3,0,0,1e38,1e38\nb.png,4,1e38,0,-1e38,1\n"
         "c.jpg,-5,-3,-3,4,4\na.png,6,1,1,0,0\n"},
    };
    TextureInfoTable both;
    for (const auto& [name, text] : tables) {
        // The temporary stream closes at the end of this statement, so the text is on file before
        // addCsv reads it by its bare name from the scratch folder.
        std::ofstream(name) << text;
        TextureInfoTable one;
        one.addCsv(name);
        saveTableSeed(one, folder / (std::string(name) + ".tip"));
        both.addCsv(name);
    }
    saveTableSeed(both, folder / "both.tip");
    // Leaves the scratch folder before deleting it, so the process isn't left in a removed
    // directory.
    fs::current_path(previous);
    fs::remove_all(scratch);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seed_writer FOLDER\n");
        return 2;
    }
    fs::create_directories(argv[1]);
    // Must be absolute, because writeSpriteTableSeeds changes the working directory before it
    // saves its tables under this root.
    const fs::path root = fs::absolute(argv[1]);
    writeImageSeeds(root / "image_decoder_fuzzer");
    writeSoundSeeds(root / "sound_file_fuzzer");
    writeSpriteTableSeeds(root / "sprite_table_fuzzer");
    return failed ? 1 : 0;
}
