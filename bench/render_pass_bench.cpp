// The busy frame: the background, 588 tiles, 600 sprites of 64 x 64 pixels across all five
// blend modes and 10 fills, drawn by the game's render pass on our rasteriser, and the same
// frame drawn by SDL's software renderer (SDL_RenderGeometry) for comparison.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <png.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics/direct_graphics.h"
#include "maths/geometry.h"
#include "platform/win32/win32.h"

namespace {

constexpr int kSprites = 600;
constexpr int kTileColumns = 28;
constexpr int kTileRows = 21;  // 588 tiles, the map's view with a border

// A 256 x 256 sprite sheet of 16 sprites of 64 x 64 with opaque, soft and empty texels.
std::vector<std::uint32_t> sheetPixels() {
    std::vector<std::uint32_t> pixels(256 * 256);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const int dx = x % 64 - 32;
            const int dy = y % 64 - 32;
            const int r2 = dx * dx + dy * dy;
            const std::uint32_t alpha = r2 < 400 ? 255 : r2 < 900 ? 255 - (r2 - 400) / 2 : 0;
            pixels[y * 256 + x] = (alpha << 24) | (x << 16) | (y << 8) | ((x ^ y) & 0xFF);
        }
    }
    return pixels;
}

std::vector<std::uint32_t> solid(int w, int h, std::uint32_t seed) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = 0xFF000000u | ((static_cast<std::uint32_t>(i) * seed) & 0xFFFFFF);
    }
    return pixels;
}

std::vector<std::uint8_t> png(int w, int h, const std::vector<std::uint32_t>& argb) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = w;
    image.height = h;
    image.format = PNG_FORMAT_BGRA;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, argb.data(), w * 4, nullptr);
    std::vector<std::uint8_t> bytes(size);
    png_image_write_to_memory(&image, bytes.data(), &size, 0, argb.data(), w * 4, nullptr);
    bytes.resize(size);
    return bytes;
}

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
    const Entry entries[] = {{"sheet.png", png(256, 256, sheetPixels())},
                             {"bg.png", png(1024, 1024, solid(1024, 1024, 2654435761u))}};
    std::vector<std::uint8_t> body;
    for (const Entry& e : entries) {
        put32(body, static_cast<std::uint32_t>(8 + body.size()));
        put32(body, static_cast<std::uint32_t>(e.bytes.size()));
        char name[32] = {};
        std::strncpy(name, e.name, 31);
        body.insert(body.end(), name, name + 32);
        body.insert(body.end(), e.bytes.begin(), e.bytes.end());
    }
    std::vector<std::uint8_t> pack;
    put32(pack, static_cast<std::uint32_t>(8 + body.size()));
    put32(pack, 2);
    pack.insert(pack.end(), body.begin(), body.end());
    writeFile("ZUR.pack", pack);

    std::vector<std::uint8_t> tip;
    put32(tip, 1);
    const std::string setName = "BENCH.CSV";
    const std::string file = "sheet.png";
    put32(tip, static_cast<std::uint32_t>(setName.size()));
    put32(tip, 1);
    tip.insert(tip.end(), setName.begin(), setName.end());
    put32(tip, static_cast<std::uint32_t>(file.size()));
    put32(tip, 16);
    tip.insert(tip.end(), file.begin(), file.end());
    for (std::uint32_t id = 0; id < 16; ++id) {
        put32(tip, id);
        putFloat(tip, (id % 4) * 0.25f);
        putFloat(tip, (id / 4) * 0.25f);
        putFloat(tip, (id % 4) * 0.25f + 0.25f);
        putFloat(tip, (id / 4) * 0.25f + 0.25f);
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
    return CreateWindowExA(0, "RenderBench", "bench", WS_OVERLAPPEDWINDOW, 0, 0, 816, 639, nullptr,
                           nullptr, GetModuleHandleA(nullptr), nullptr);
}

struct SpritePlacement {
    int id, x, y, blend, angle;
    std::uint32_t colour;
    bool facingRight;
};

// A fixed pseudo-random scene, the same for both renderers.
std::vector<SpritePlacement> placements() {
    std::vector<SpritePlacement> list;
    std::uint32_t state = 12345;
    auto next = [&] {
        state = state * 1103515245u + 12345u;
        return state >> 8;
    };
    for (int i = 0; i < kSprites; ++i) {
        SpritePlacement p;
        p.id = static_cast<int>(next() % 16);
        p.x = static_cast<int>(next() % 800);
        p.y = static_cast<int>(next() % 600);
        p.blend = i % 5;
        p.angle = (i % 10 == 0) ? static_cast<int>(next() % 1024) : 0;
        p.colour = (i % 3 == 0) ? 0xFFFFFFFFu : 0x80FF8040u;
        p.facingRight = (i % 2) == 0;
        list.push_back(p);
    }
    return list;
}

void queueBusyFrame(DirectGraphics& graphics) {
    graphics.clearAllLayers();
    graphics.clearFillLists();
    graphics.drawBackground();
    for (int row = 0; row < kTileRows; ++row) {
        for (int column = 0; column < kTileColumns; ++column) {
            graphics.drawTile(static_cast<std::uint8_t>(row * 16 + column), column * 32 - 32,
                              row * 32 - 16, 0xFFFFFFFF, BlendMode::Alpha);
        }
    }
    for (const SpritePlacement& p : placements()) {
        graphics.drawSprite(3 + p.id % 8, p.id, p.x, p.y, p.facingRight, p.blend, p.colour, p.angle,
                            1.0f, 1.0f);
    }
    for (int i = 0; i < 10; ++i) {
        graphics.fillRect(i % 11, i * 70, i * 50, i * 70 + 120, i * 50 + 90, 0x60000000u);
    }
}

class RenderPassFixture : public benchmark::Fixture {
  public:
    void SetUp(const benchmark::State&) override {
        if (graphics)
            return;
        folder = std::filesystem::temp_directory_path() /
                 ("zur_render_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        std::filesystem::current_path(folder);
        writeGameFolder();
        buildTrigTables();
        window = makeWindow();
        device_form::install(linkedDeviceForm());
        graphics = new DirectGraphics;
        if (!graphics->init(GetModuleHandleA(nullptr), window, 800, 600, false, "ZUR.TIP"))
            return;
        graphics->loadTextureSet("bench.csv");
        graphics->loadBackground("bg.png");
        const auto tiles = png(512, 512, solid(512, 512, 40503u));
        graphics->loadTileset(tiles.data(), static_cast<std::uint32_t>(tiles.size()));
        graphics->setViewRect(0, 0, 800, 600);
        queueBusyFrame(*graphics);
    }

    static DirectGraphics* graphics;
    static HWND window;
    static std::filesystem::path folder;
};
DirectGraphics* RenderPassFixture::graphics = nullptr;
HWND RenderPassFixture::window = nullptr;
std::filesystem::path RenderPassFixture::folder;

BENCHMARK_DEFINE_F(RenderPassFixture, BusyFrameOurRasteriser)(benchmark::State& state) {
    for (auto _ : state)
        graphics->renderFrame();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_REGISTER_F(RenderPassFixture, BusyFrameOurRasteriser)->Unit(benchmark::kMillisecond);

BENCHMARK_DEFINE_F(RenderPassFixture, QueueBusyFrame)(benchmark::State& state) {
    for (auto _ : state)
        queueBusyFrame(*graphics);
}
BENCHMARK_REGISTER_F(RenderPassFixture, QueueBusyFrame)->Unit(benchmark::kMicrosecond);

// The same frame through SDL's software renderer.
SDL_Texture* sdlTexture(SDL_Renderer* renderer, int w, int h,
                        const std::vector<std::uint32_t>& px) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    SDL_UpdateTexture(texture, nullptr, px.data(), w * 4);
    return texture;
}

void addQuad(std::vector<SDL_Vertex>& out, const float (&xy)[4][2], const float (&uv)[4][2],
             std::uint32_t argb) {
    const SDL_Color colour{static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8),
                           static_cast<Uint8>(argb), static_cast<Uint8>(argb >> 24)};
    const int fan[6] = {0, 1, 2, 0, 2, 3};
    for (int i : fan) {
        out.push_back(SDL_Vertex{{xy[i][0], xy[i][1]}, colour, {uv[i][0], uv[i][1]}});
    }
}

static void BusyFrameSdlSoftwareRenderer(benchmark::State& state) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    if (!renderer) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Texture* sheet = sdlTexture(renderer, 256, 256, sheetPixels());
    SDL_Texture* background = sdlTexture(renderer, 1024, 1024, solid(1024, 1024, 2654435761u));
    SDL_Texture* tiles = sdlTexture(renderer, 512, 512, solid(512, 512, 40503u));
    SDL_SetTextureBlendMode(background, SDL_BLENDMODE_NONE);
    SDL_SetTextureBlendMode(tiles, SDL_BLENDMODE_BLEND);

    std::vector<SDL_Vertex> tileVertices;
    for (int row = 0; row < kTileRows; ++row) {
        for (int column = 0; column < kTileColumns; ++column) {
            const int tile = (row * 16 + column) & 0xFF;
            const float x = column * 32.0f - 32, y = row * 32.0f - 16;
            const float u = (tile & 15) / 16.0f, v = (tile >> 4) / 16.0f;
            const float xy[4][2] = {{x, y}, {x + 32, y}, {x + 32, y + 32}, {x, y + 32}};
            const float uv[4][2] = {
                {u, v}, {u + 0.0625f, v}, {u + 0.0625f, v + 0.0625f}, {u, v + 0.0625f}};
            addQuad(tileVertices, xy, uv, 0xFFFFFFFF);
        }
    }
    struct Batch {
        SDL_BlendMode mode;
        std::vector<SDL_Vertex> vertices;
    };
    Batch sprites[5] = {{SDL_BLENDMODE_NONE, {}},
                        {SDL_BLENDMODE_BLEND, {}},
                        {SDL_BLENDMODE_ADD, {}},
                        {SDL_BLENDMODE_BLEND, {}},
                        {SDL_BLENDMODE_ADD, {}}};
    for (const SpritePlacement& p : placements()) {
        const float u = (p.id % 4) * 0.25f, v = (p.id / 4) * 0.25f;
        const float x = static_cast<float>(p.x), y = static_cast<float>(p.y);
        const float xy[4][2] = {
            {x - 32, y - 32}, {x + 32, y - 32}, {x + 32, y + 32}, {x - 32, y + 32}};
        const float uv[4][2] = {{u, v}, {u + 0.25f, v}, {u + 0.25f, v + 0.25f}, {u, v + 0.25f}};
        addQuad(sprites[p.blend].vertices, xy, uv, p.colour);
    }
    std::vector<SDL_Vertex> fills;
    for (int i = 0; i < 10; ++i) {
        const float x = i * 70.0f, y = i * 50.0f;
        const float xy[4][2] = {{x, y}, {x + 120, y}, {x + 120, y + 90}, {x, y + 90}};
        const float uv[4][2] = {};
        addQuad(fills, xy, uv, 0x60000000u);
    }

    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, background, nullptr, nullptr);
        SDL_RenderGeometry(renderer, tiles, tileVertices.data(),
                           static_cast<int>(tileVertices.size()), nullptr, 0);
        for (Batch& batch : sprites) {
            SDL_SetTextureBlendMode(sheet, batch.mode);
            SDL_RenderGeometry(renderer, sheet, batch.vertices.data(),
                               static_cast<int>(batch.vertices.size()), nullptr, 0);
        }
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer, nullptr, fills.data(), static_cast<int>(fills.size()), nullptr,
                           0);
        SDL_RenderFlush(renderer);
    }
    state.SetItemsProcessed(state.iterations());
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}
BENCHMARK(BusyFrameSdlSoftwareRenderer)->Unit(benchmark::kMillisecond);

}  // namespace
