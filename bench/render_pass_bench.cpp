// The busy frame drawn by the game's render pass on our rasteriser, from the game's own files
// (a package with the sheet and the background, a texture table), as the game draws it.
#include <benchmark/benchmark.h>
#include <png.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "busy_frame.h"
#include "graphics/direct_graphics.h"
#include "maths/geometry.h"
#include "platform/win32/win32.h"

namespace {

using namespace busy_frame;

// Times the game's graphics device on the busy frame. The images are encoded as PNG in memory;
// sheet and background go to disk inside a package, with a texture table beside it, while the tile
// set is handed over from memory. One device, made on first use and shared by both benchmarks,
// loads them and gets the frame queued. One benchmark then times only the render pass, the other
// only the queueing.
std::vector<std::uint8_t> png(int w, int h, const std::vector<std::uint32_t>& argb) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = w;
    image.height = h;
    // A 0xAARRGGBB value lies in little-endian memory as blue, green, red, alpha, so the pixels
    // can be passed without conversion.
    image.format = PNG_FORMAT_BGRA;
    png_alloc_size_t size = 0;
    // Without a buffer libpng only reports the room needed in size; the second call does the
    // writing.
    png_image_write_to_memory(&image, nullptr, &size, 0, argb.data(), w * 4, nullptr);
    std::vector<std::uint8_t> bytes(size);
    png_image_write_to_memory(&image, bytes.data(), &size, 0, argb.data(), w * 4, nullptr);
    // The second call sets size to the bytes really written, so a longer buffer is cut to fit.
    bytes.resize(size);
    return bytes;
}

// Lowest byte first, whatever the host's byte order: 0x01020304 becomes 04 03 02 01.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int s = 0; s < 32; s += 8)
        out.push_back((v >> s) & 0xFF);
}
void putFloat(std::vector<std::uint8_t>& out, float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, 4);
    put32(out, bits);
}
void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// Writes "ZUR.pack" with the sheet and background and "ZUR.TIP" with sprites 0 to 15.
void writeGameFolder() {
    struct Entry {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const Entry entries[] = {{"sheet.png", png(kSheetSide, kSheetSide, sheetPixels())},
                             {"bg.png", png(kBackgroundSide, kBackgroundSide, backgroundPixels())}};
    std::vector<std::uint8_t> body;
    for (const Entry& e : entries) {
        // The entry's own offset in the finished package: the 8 bytes of the package header,
        // written later, plus the body so far. The first entry gets 8, the second 48 plus the size
        // of the first image, as 40 bytes of fields precede the data.
        put32(body, static_cast<std::uint32_t>(8 + body.size()));
        put32(body, static_cast<std::uint32_t>(e.bytes.size()));
        char name[32] = {};
        // At most 31 characters are copied into the zeroed field, so the name keeps a terminating
        // zero.
        std::strncpy(name, e.name, 31);
        body.insert(body.end(), name, name + 32);
        body.insert(body.end(), e.bytes.begin(), e.bytes.end());
    }
    std::vector<std::uint8_t> pack;
    // The first word equals the length of the whole package, the second the number of entries
    // above; change it when adding one.
    put32(pack, static_cast<std::uint32_t>(8 + body.size()));
    put32(pack, 2);
    pack.insert(pack.end(), body.begin(), body.end());
    writeFile("ZUR.pack", pack);

    std::vector<std::uint8_t> tip;
    put32(tip, 1);
    const std::string setName = "BENCH.CSV";
    const std::string file = "sheet.png";
    // Both names are stored without a terminator, so their lengths have to be written ahead of
    // them.
    put32(tip, static_cast<std::uint32_t>(setName.size()));
    put32(tip, 1);
    tip.insert(tip.end(), setName.begin(), setName.end());
    put32(tip, static_cast<std::uint32_t>(file.size()));
    // Must match the number of records the loop below writes.
    put32(tip, 16);
    tip.insert(tip.end(), file.begin(), file.end());
    for (std::uint32_t id = 0; id < 16; ++id) {
        put32(tip, id);
        // Left, top, right and bottom as fractions of the sheet. Id 6 is column 2, row 1: 0.5,
        // 0.25, 0.75, 0.5.
        putFloat(tip, (id % 4) * 0.25f);
        putFloat(tip, (id / 4) * 0.25f);
        putFloat(tip, (id % 4) * 0.25f + 0.25f);
        putFloat(tip, (id / 4) * 0.25f + 0.25f);  // the sheet's 64 x 64 cells
    }
    writeFile("ZUR.TIP", tip);
}

LRESULT plainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND makeWindow() {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = plainProcedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "RenderBench";
    RegisterClassA(&windowClass);
    // The size is that of the whole window, 16 and 39 pixels more than the 800 by 600 screen to
    // leave room for borders and caption.
    return CreateWindowExA(0, "RenderBench", "bench", WS_OVERLAPPEDWINDOW, 0, 0, 816, 639, nullptr,
                           nullptr, GetModuleHandleA(nullptr), nullptr);
}

// Sprites and fills go in by list, not by drawOrder(): each carries its layer, and the render pass
// does the ordering. The clears come first because this is called repeatedly on one device.
void queueBusyFrame(DirectGraphics& graphics) {
    const Frame& f = frame();
    graphics.clearAllLayers();
    graphics.clearFillLists();
    graphics.drawBackground();
    for (const Tile& t : f.tiles)
        graphics.drawTile(t.cell, t.x, t.y, 0xFFFFFFFF, BlendMode::Alpha);
    for (const Sprite& s : f.sprites) {
        graphics.drawSprite(s.layer, s.id, s.x, s.y, s.facingRight, s.blend, s.colour, s.angle,
                            1.0f, 1.0f);
    }
    for (const Fill& r : f.fills)
        graphics.fillRect(r.layer, r.left, r.top, r.right, r.bottom, r.colour);
}

// The game's graphics device with the frame queued, made once in a folder of its own.
DirectGraphics& busyGraphics() {
    // The initialiser runs once, and the device is never deleted, so the reference stays valid
    // until the process ends.
    static DirectGraphics* graphics = [] {
        // The process id keeps benchmarks running at the same time out of each other's files.
        const auto folder = std::filesystem::temp_directory_path() /
                            ("zur_render_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        const auto previous = std::filesystem::current_path();
        // The package and the table are written and opened by bare file name, so the working
        // directory has to change before writeGameFolder() and stay changed until loading is done.
        std::filesystem::current_path(folder);
        writeGameFolder();
        buildTrigTables();
        device_form::install(linkedDeviceForm());
        auto* made = new DirectGraphics;
        if (!made->init(GetModuleHandleA(nullptr), makeWindow(), kScreenWidth, kScreenHeight, false,
                        "ZUR.TIP")) {
            std::fprintf(stderr, "render bench: the graphics device did not start\n");
            std::exit(1);
        }
        made->loadTextureSet("bench.csv");
        made->loadBackground("bg.png");
        const auto tiles = png(kTileSetSide, kTileSetSide, tileSetPixels());
        made->loadTileset(tiles.data(), static_cast<std::uint32_t>(tiles.size()));
        made->setViewRect(0, 0, kScreenWidth, kScreenHeight);
        queueBusyFrame(*made);
        // Everything is loaded by now, and the benchmark never loses its device.
        std::filesystem::current_path(previous);
        // Removed only after the working directory has moved back out of it.
        std::filesystem::remove_all(folder);
        return made;
    }();
    return *graphics;
}

// One render pass: presenting the previous frame (headless, a swap), the clear and every draw.
void busyFrameOurs(benchmark::State& state) {
    // Fetched before the loop, so that loading and the first queueing are not timed. The loop
    // queues nothing and relies on the queued frame outlasting renderFrame().
    DirectGraphics& graphics = busyGraphics();
    for (auto _ : state)
        graphics.renderFrame();
    state.SetItemsProcessed(state.iterations());
}

// An overload of the function it times: the argument's type picks the right one. It leaves the
// same scene queued, so it can interleave with the render benchmark.
void queueBusyFrame(benchmark::State& state) {
    DirectGraphics& graphics = busyGraphics();
    for (auto _ : state)
        queueBusyFrame(graphics);
}

}  // namespace

// RatioReporter finds this run by the start of its name and prints its time as milliseconds, so
// both name and unit must stay in step with it.
BENCHMARK(busyFrameOurs)->Name("BusyFrame/Ours")->Unit(benchmark::kMillisecond);
BENCHMARK(queueBusyFrame)->Name("QueueBusyFrame")->Unit(benchmark::kMicrosecond);
