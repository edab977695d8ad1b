// Feeds arbitrary bytes to the graphics device as its "ZUR.TIP": every set is loaded over real
// texture sheets, every sprite registered is queued on a screen and a world layer, scaled and
// turned, and the frame is drawn. Hostile rectangles must neither crash nor overflow anywhere
// from the table to the drawn quads.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/archive.h"
#include "graphics/direct_graphics.h"
#include "maths/geometry.h"
#include "platform/d3d/d3d_test_window.h"
#include "platform/win32/win32_test_hooks.h"
#include "scratch_file.h"
#include "sprite_textures.h"

namespace fs = std::filesystem;

namespace {

// Sprites drawn an input: enough to mix screen and world quads, few enough that the render pass
// stays quick when every one of them covers the screen.
constexpr int kMaxSpritesDrawn = 6;

fs::path gameFolder;

void removeGameFolder() {
    std::error_code ignored;
    fs::remove_all(gameFolder, ignored);
}

// A game folder holding "ZUR.pack" with the sheets, and one window.
HWND gameWindow() {
    static HWND window = [] {
        gameFolder = fs::temp_directory_path() / ("zur-sprite-fuzz-" + std::to_string(getpid()));
        fs::create_directories(gameFolder);
        std::atexit(removeGameFolder);
        const fs::path previous = fs::current_path();
        fs::current_path(gameFolder);
        std::vector<std::string> names;
        for (const fuzz_support::SheetFile& sheet : fuzz_support::spriteSheets()) {
            std::ofstream(sheet.name, std::ios::binary)
                .write(reinterpret_cast<const char*>(sheet.bytes.data()),
                       static_cast<std::streamsize>(sheet.bytes.size()));
            names.push_back(sheet.name);
        }
        std::vector<std::string> errors;
        if (!buildArchive("ZUR.pack", names, errors))
            std::abort();
        fs::current_path(previous);
        buildTrigTables();
        return test_window::create();
    }();
    return window;
}

// The device opens "ZUR.pack" from the working directory; libFuzzer's own paths may be relative
// to the one it was started in.
class InGameFolder {
  public:
    InGameFolder() : previous(fs::current_path()) { fs::current_path(gameFolder); }
    ~InGameFolder() { fs::current_path(previous); }
    InGameFolder(const InGameFolder&) = delete;
    InGameFolder& operator=(const InGameFolder&) = delete;

  private:
    fs::path previous;
};

void drawEverySprite(DirectGraphics& graphics) {
    int drawn = 0;
    for (const auto& [setName, set] : graphics.textureTable().sets()) {
        graphics.loadTextureSet(setName.c_str());
        for (const auto& [fileName, file] : set.textures) {
            for (const auto& [spriteId, rect] : file.sprites) {
                if (drawn++ == kMaxSpritesDrawn)
                    return;
                const int id = static_cast<int>(spriteId);
                graphics.drawSprite(2, id, 10, 20, true, BlendMode::Alpha, 0xFFFFFFFF, 0, 1, 1);
                graphics.drawSprite(1, id, -5, 590, true, BlendMode::Add, 0x80FFFFFF, 0, 2.5f,
                                    0.5f);
                graphics.drawSprite(5, id, 400, 300, false, BlendMode::AlphaModulate, 0xC0FFFFFF,
                                    300, 1, 1);
                FixedVec position;
                position.setPixels(790, -3);
                graphics.drawSpriteAt(7, id, &position, true, BlendMode::AddAlphaModulate,
                                      0xFFFFFFFF, 128, 3.0f, 3.0f);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ZUR_HEADLESS", "1", 0);
    device_form::install(linkedDeviceForm());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const HWND window = gameWindow();
    const char* path = fuzz_support::writeScratchFile("sprite-fuzz", ".TIP", data, size);
    if (path == nullptr)
        return 0;
    // A table that does not load only makes the device warn and fail; that path is not this one.
    TextureInfoTable table;
    if (!table.load(path))
        return 0;
    const InGameFolder inGameFolder;
    DirectGraphics graphics;
    if (graphics.init(GetModuleHandleA(nullptr), window, 800, 600, false, path)) {
        graphics.setViewRect(0, 0, 800, 600);
        drawEverySprite(graphics);
        graphics.renderFrame();
    }
    win32_hooks::clearMessageBoxes();
    return 0;
}
