// Builds the test game folder from solid-colour images so that a read-back pixel tells which
// sprite lies where.
#include "test_content.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "data/archive.h"
#include "data/texture_info_table.h"
#include "support/stage_builder.h"

namespace scenes_test {
namespace {

// Turns colours into PNG bytes, and layouts and flags into stage and save bytes, then writes them
// out as files. Both solidPng and sheetPng end in encodePng, whose chunks hold numbers high byte
// first, while the WAV data holds them low byte first. buildGameFolder drives most of the rest: it
// writes loose images, registers each sheet's CSV in the texture table and hands the collected
// names to the archive builder. Sheet colours come from spriteColour alone, so a test can compute
// the colour it expects from the id.
void putU32be(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// The length field counts the data alone, but the checksum covers the four type letters too, so
// both are gathered in one buffer. An empty chunk such as IEND still gets a length of 0 and a
// checksum of its type.
void putChunk(std::vector<std::uint8_t>& out, const char* type,
              const std::vector<std::uint8_t>& data) {
    putU32be(out, static_cast<std::uint32_t>(data.size()));
    std::vector<std::uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    putU32be(out,
             static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

// Expects width * height entries of 0xRRGGBB, row by row from the top; the highest byte is
// ignored.
std::vector<std::uint8_t> encodePng(int width, int height, const std::vector<std::uint32_t>& rgb) {
    std::vector<std::uint8_t> raw;
    raw.reserve(static_cast<std::size_t>(height) * (1 + width * 4));
    for (int y = 0; y < height; ++y) {
        // Filter type 0 starts every row: the bytes after it are stored as they are. A 64-pixel
        // row therefore takes 1 + 64 * 4 = 257 bytes.
        raw.push_back(0);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t colour = rgb[static_cast<std::size_t>(y) * width + x];
            raw.push_back(static_cast<std::uint8_t>(colour >> 16));
            raw.push_back(static_cast<std::uint8_t>(colour >> 8));
            raw.push_back(static_cast<std::uint8_t>(colour));
            raw.push_back(0xFF);
        }
    }
    // compressBound gives the worst case for this input; compress then overwrites packedSize with
    // the length really used, and the resize cuts the spare tail that would otherwise end up in
    // IDAT.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()));
    packed.resize(packedSize);

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<std::uint8_t> header;
    putU32be(header, static_cast<std::uint32_t>(width));
    putU32be(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", packed);
    putChunk(png, "IEND", {});
    return png;
}

void writeFile(const std::filesystem::path& path, const void* data, std::size_t size) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    writeFile(path, bytes.data(), bytes.size());
}

void putU32le(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// One texture set: a sheet of 16 x 16 cells, 16 to a row, one per sprite id.
struct SheetSet {
    const char* csvName;
    const char* sheetName;
    // The position in this list picks the cell, so the 17th id sits in the first cell of the
    // second row. An empty list gives a one-row black sheet and a placeholder CSV line.
    std::vector<int> spriteIds;
};

std::vector<int> range(int first, int last) {
    std::vector<int> ids;
    for (int id = first; id <= last; ++id) {
        ids.push_back(id);
    }
    return ids;
}

std::vector<int> join(std::vector<std::vector<int>> parts) {
    std::vector<int> ids;
    for (const auto& part : parts) {
        ids.insert(ids.end(), part.begin(), part.end());
    }
    return ids;
}

std::vector<SheetSet> sheetSets() {
    return {
        {"system.csv", "system_sheet.png",
         join({range(10, 13), {15, 17}, range(19, 30), range(34, 36), {38}, range(40, 42)})},
        {"systemtitle.csv", "title_sheet.png", join({{100}, range(110, 113), range(200, 219)})},
        {"systemcgmode.csv", "cgmode_sheet.png",
         join({range(210, 214), range(220, 221), range(299, 311)})},
        {"hero.csv", "hero_sheet.png", {}},
    };
}

constexpr int kSheetColumns = 16;

std::vector<std::uint8_t> silentWav() {
    const std::uint32_t samples = 441;
    const std::uint32_t dataBytes = samples * 2;
    std::string wav = "RIFF";
    // The RIFF size leaves out the first 8 of the 44 header bytes, hence 36 plus 882 bytes of
    // samples; 441 samples at 44100 Hz last 10 ms.
    putU32le(wav, 36 + dataBytes);
    wav += "WAVEfmt ";
    putU32le(wav, 16);
    // The explicit length 4 is needed because the text contains zero bytes, at which a plain
    // literal would stop.
    wav += std::string("\x01\x00\x01\x00", 4);  // PCM, mono
    putU32le(wav, 44100);
    putU32le(wav, 44100 * 2);
    wav += std::string("\x02\x00\x10\x00", 4);  // 2 bytes a frame, 16 bits
    wav += "data";
    putU32le(wav, dataBytes);
    wav.append(dataBytes, '\0');
    return std::vector<std::uint8_t>(wav.begin(), wav.end());
}

void writeSet(const std::filesystem::path& folder, const SheetSet& set) {
    // Rounds up: 25 ids give (25 + 15) / 16 = 2 rows. No ids give 0, which the next step lifts to
    // 1.
    const int rows = static_cast<int>(set.spriteIds.size() + kSheetColumns - 1) / kSheetColumns;
    const int sheetRows = rows < 1 ? 1 : rows;
    // Sheets are 256 pixels wide and a power of two high, so cell edges are exact fractions.
    int height = kSpriteSize;
    while (height < sheetRows * kSpriteSize) {
        height *= 2;
    }
    std::vector<std::uint32_t> colours;
    for (int id : set.spriteIds) {
        colours.push_back(spriteColour(id));
    }
    writeFile(folder / set.sheetName, sheetPng(kSheetColumns, height / kSpriteSize, colours));

    std::ostringstream csv;
    csv << "TextureInfoCSV\nfile,id,left,top,right,bottom\n";
    const float width = static_cast<float>(kSheetColumns * kSpriteSize);
    // Edges are fractions of the sheet. In the system set, id 30 has index 17, so it is in column
    // 1, row 1 of a sheet 32 pixels high: left 0.0625, top 0.5, right 0.125, bottom 1.
    for (std::size_t i = 0; i < set.spriteIds.size(); ++i) {
        const int column = static_cast<int>(i) % kSheetColumns;
        const int row = static_cast<int>(i) / kSheetColumns;
        csv << set.sheetName << ',' << set.spriteIds[i] << ',' << column * kSpriteSize / width
            << ',' << row * kSpriteSize / static_cast<float>(height) << ','
            << (column + 1) * kSpriteSize / width << ','
            << (row + 1) * kSpriteSize / static_cast<float>(height) << '\n';
    }
    if (set.spriteIds.empty()) {
        // A set needs one texture to be written; this one is never drawn.
        csv << set.sheetName << ",9999,0,0,0.0625,1\n";
    }
    const std::string text = csv.str();
    writeFile(folder / set.csvName, text.data(), text.size());
}

}  // namespace

// The block holds 256 event bytes, then 64 bytes of bindings, then the world flags from byte 320.
// Events must stay within 0 to 255, since 256 would already land in the first binding; worlds
// count from 0.
void writeSaveFile(const std::filesystem::path& folder, const std::vector<int>& events,
                   const std::vector<int>& worldsCleared) {
    std::vector<std::uint8_t> block(328, 0);
    for (int event : events) {
        block[static_cast<std::size_t>(event)] = 1;
    }
    // A binding is two 32-bit numbers, low byte first: device 1, then the button code. Button 3
    // sets byte 280 to 1 and byte 284 to 3.
    for (int button = 0; button < 8; ++button) {
        block[256 + 8 * button] = 1;
        block[256 + 8 * button + 4] = static_cast<std::uint8_t>(button);
    }
    for (int world : worldsCleared) {
        block[320 + static_cast<std::size_t>(world)] = 1;
    }
    writeFile(folder / "savedata.dat", block);
}

// Red stays within 0x20 to 0xDF, green within 0x30 to 0xDF and blue within 0x10 to 0x6F. Id 210
// gives 0x20 + 54, 0x30 + 106 and 0x10 + 42, which is 0x569A3A.
std::uint32_t spriteColour(int spriteId) {
    // Distinct, far from magenta (the transparent colour) and never black.
    const std::uint32_t r = 0x20 + static_cast<std::uint32_t>(spriteId * 67) % 0xC0;
    const std::uint32_t g = 0x30 + static_cast<std::uint32_t>(spriteId * 29) % 0xB0;
    const std::uint32_t b = 0x10 + static_cast<std::uint32_t>(spriteId * 13) % 0x60;
    return (r << 16) | (g << 8) | b;
}

std::vector<std::uint8_t> solidPng(int width, int height, std::uint32_t rgb) {
    return encodePng(width, height,
                     std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, rgb));
}

std::vector<std::uint8_t> sheetPng(int columns, int rows, const std::vector<std::uint32_t>& cells) {
    const int width = columns * kSpriteSize;
    const int height = rows * kSpriteSize;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0x000000);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int left = static_cast<int>(i) % columns * kSpriteSize;
        const int top = static_cast<int>(i) / columns * kSpriteSize;
        // The height limit drops colours that lie below the last row instead of writing past the
        // pixel buffer.
        for (int y = top; y < top + kSpriteSize && y < height; ++y) {
            for (int x = left; x < left + kSpriteSize; ++x) {
                pixels[static_cast<std::size_t>(y) * width + x] = cells[i];
            }
        }
    }
    return encodePng(width, height, pixels);
}

std::string stageFile(const StageLayout& layout) {
    std::vector<std::uint8_t> tiles = layout.tiles;
    // Tiles given by the caller are used as they are and need width * height entries. The default
    // for 25 x 19 fills entries 450 to 474, the bottom row, with floor.
    if (tiles.empty()) {
        tiles.assign(static_cast<std::size_t>(layout.width) * layout.height, 0);
        for (std::int32_t x = 0; x < layout.width; ++x) {
            tiles[static_cast<std::size_t>(layout.height - 1) * layout.width + x] = kFloorTile;
        }
    }
    // Tile 0 is empty air (transparent), tile 1 floor, tile 2 spikes.
    std::vector<std::uint32_t> cells(256, 0xFF00FF);
    cells[kFloorTile] = kTileColour;
    cells[kSpikeTile] = 0xA04040;
    std::vector<std::uint8_t> tileImage;
    {
        const int size = 512;
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // A tile is 32 pixels square and 16 go to a row: the pixel at x 40, y 70 takes
                // cell 2 * 16 + 1 = 33.
                pixels[static_cast<std::size_t>(y) * size + x] = cells[(y / 32) * 16 + x / 32];
            }
        }
        tileImage = encodePng(size, size, pixels);
    }

    stage_builder::Stage stage(layout.width, layout.height);
    stage.image = tileImage;
    stage.tiles = tiles;
    stage.attributes[kFloorTile].collision = 3;  // ceiling and floor: a wall
    stage.attributes[kSpikeTile].damage = static_cast<std::uint8_t>(layout.spikeDamage & 15);
    stage.heroX = layout.heroX;
    stage.heroY = layout.heroY;
    for (const StageObject& object : layout.objects) {
        stage.objects.push_back({object.code, object.x, object.y, object.facing});
    }
    const std::vector<std::uint8_t> file = stage_builder::build(stage);
    return std::string(file.begin(), file.end());
}

StageLayout spikeLayout() {
    StageLayout layout;
    layout.tiles.assign(static_cast<std::size_t>(layout.width) * layout.height, 0);
    for (std::int32_t x = 0; x < layout.width; ++x) {
        layout.tiles[static_cast<std::size_t>(layout.height - 1) * layout.width + x] = kFloorTile;
        // At the default height of 19, spikes fill rows 15 to 17 and row 18 stays floor.
        for (std::int32_t row = layout.height - 4; row < layout.height - 1; ++row) {
            layout.tiles[static_cast<std::size_t>(row) * layout.width + x] = kSpikeTile;
        }
    }
    return layout;
}

// The folder needs to be an absolute path: paths built from it are used after the working
// directory has moved there, where a relative one would resolve inside itself.
void buildGameFolder(const std::filesystem::path& folder,
                     const std::map<std::string, std::string>& stages) {
    std::filesystem::create_directories(folder);
    const std::filesystem::path previous = std::filesystem::current_path();
    // The table and archive calls below get bare file names, which resolve to this folder only
    // while it is the working directory.
    std::filesystem::current_path(folder);

    std::vector<std::string> packNames;
    TextureInfoTable table;
    for (const SheetSet& set : sheetSets()) {
        writeSet(folder, set);
        table.addCsv(set.csvName);
        packNames.push_back(set.sheetName);
    }
    table.save("ZUR.TIP");

    for (int world = 1; world <= 5; ++world) {
        for (int stage = 1; stage <= 5; ++stage) {
            char name[32];
            std::snprintf(name, sizeof name, "bg%02d_%02d.png", world, stage);
            writeFile(folder / name, solidPng(64, 64, kBackgroundColour));
            packNames.push_back(name);
        }
    }
    for (int picture = 0; picture < 12; ++picture) {
        char name[32];
        std::snprintf(name, sizeof name, "event%03d.png", picture);
        writeFile(folder / name,
                  solidPng(64, 64, kPictureColour + static_cast<std::uint32_t>(picture)));
        packNames.push_back(name);
    }
    std::vector<std::string> errors;
    buildArchive("ZUR.pack", packNames, errors);

    // Music and effects the scenes start: a MIDI file of one silent track a few beats long,
    // a WAV of silence.
    const std::vector<std::uint8_t> midi = {'M', 'T', 'h', 'd', 0,    0,    0,    6,    0,
                                            0,   0,   1,   0,   0x60, 'M',  'T',  'r',  'k',
                                            0,   0,   0,   5,   0x83, 0x60, 0xFF, 0x2F, 0};
    // The track's end event waits for 0x83 0x60, a variable-length number worth 3 * 128 + 96 = 480
    // ticks; at 0x60 = 96 ticks a beat that makes five beats.
    for (const char* music : {"bgm01.mid", "bgm02.mid", "bgm03.mid", "bgm04.mid", "bgm05.mid",
                              "bgm10.mid", "bgm11.mid", "bgm12.mid"}) {
        writeFile(folder / "sound" / music, midi);
    }
    for (int effect = 0; effect < 4; ++effect) {
        char name[32];
        std::snprintf(name, sizeof name, "se%03d.wav", effect);
        writeFile(folder / "sound" / name, silentWav());
    }

    // Without stages no ZUR.stg is written. Otherwise the loose stage files exist only until they
    // are packed, which leaves the archive as their only copy in the folder.
    if (!stages.empty()) {
        std::vector<std::string> stageNames;
        for (const auto& [name, bytes] : stages) {
            writeFile(folder / name, bytes.data(), bytes.size());
            stageNames.push_back(name);
        }
        buildArchive("ZUR.stg", stageNames, errors);
        for (const auto& entry : stages) {
            std::filesystem::remove(folder / entry.first);
        }
    }
    std::filesystem::current_path(previous);
}

// Needs a source built with at least one stage, because copy_file throws when ZUR.stg is missing.
// The target folder has to exist and hold none of these files yet, as no overwrite option is
// given.
void copyGameContent(const std::filesystem::path& from, const std::filesystem::path& to) {
    for (const char* name : {"ZUR.pack", "ZUR.stg", "ZUR.TIP"}) {
        std::filesystem::copy_file(from / name, to / name);
    }
    std::filesystem::copy(from / "sound", to / "sound", std::filesystem::copy_options::recursive);
}

}  // namespace scenes_test
