// zur-content: writes the demo content's loose files from the source descriptions.
//   zur-content SOURCE_DIR OUTPUT_DIR
// SOURCE_DIR holds sprites.txt, tiles.txt, behaviours.txt, music.txt and stages/; OUTPUT_DIR
// receives pack/ (images for "ZUR.pack"), tables/ ("TextureInfoCSV" files for "ZUR.TIP"),
// stage/ (stage files for "ZUR.stg"), sound/, and one list of names per package.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "audio.h"
#include "pictures.h"
#include "sprite_sheets.h"
#include "stage_files.h"

using namespace content;

namespace {

// Builds the whole content folder in one run: sprite sheets, backgrounds and event pictures, stage
// files, then music and sound effects. main makes the folders, calls one writer per kind and
// gathers names and error texts in lists that the writers append to. The name lists are written
// after the writers have filled them. A failure in one kind does not stop the others; it clears
// ok, which decides the exit code at the end.
constexpr int kWorlds = 5;
constexpr int kEventPictures = 12;

// Takes the world counted from 0, so the last of the five has 2 stages and the total is 4 * 5 + 2
// = 22.
int stagesInWorld(int world) {
    return world == 4 ? 2 : 5;
}

// A folder left from an earlier run counts as success. mkdir makes one level only, so the parent
// must already exist.
bool makeFolder(const std::string& path) {
    return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

// Binary mode keeps the bytes as they are. A failed open also ends in false, because writing to
// such a stream leaves its error state set.
bool writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool writeList(const std::string& path, const std::vector<std::string>& names) {
    std::ofstream out(path);
    for (const std::string& name : names)
        out << name << '\n';
    return static_cast<bool>(out);
}

// The format may use up to two int conversions; with just one, printf rules ignore the spare b.
// Results longer than 63 characters are cut to fit the buffer.
std::string numbered(const char* format, int a, int b = 0) {
    char name[64];
    std::snprintf(name, sizeof name, format, a, b);
    return name;
}

bool writePictures(const std::string& dir, std::vector<std::string>& names) {
    bool ok = true;
    for (int world = 0; world < kWorlds; ++world)
        for (int stage = 0; stage < stagesInWorld(world); ++stage) {
            std::string name = numbered("bg%02d_%02d.png", world + 1, stage + 1);
            // Numbers in file names start at 1 though the loops start at 0. The write stands
            // before "&& ok" so that it still runs after an earlier failure.
            ok = makeBackground(world, stage).writePng(dir + "/" + name) && ok;
            names.push_back(name);
        }
    for (int picture = 0; picture < kEventPictures; ++picture) {
        Canvas canvas(800, 600);
        drawEventPicture(canvas, picture);
        // Event pictures, unlike backgrounds, are numbered from 0: event000.png to event011.png.
        std::string name = numbered("event%03d.png", picture);
        ok = canvas.writePng(dir + "/" + name) && ok;
        names.push_back(name);
    }
    return ok;
}

bool writeStages(const std::string& sourceDir, const std::string& dir,
                 std::vector<std::string>& names, std::vector<std::string>& errors) {
    std::vector<TileKind> legend;
    std::set<int> enabled;
    std::string error;
    // Every stage needs both the legend and the enabled objects, so a failure in either gives up
    // on stages altogether.
    if (!parseTileLegend(sourceDir + "/tiles.txt", legend, error) ||
        !parseEnabledObjects(sourceDir + "/behaviours.txt", enabled, error)) {
        errors.push_back(error);
        return false;
    }
    bool ok = true;
    for (int world = 0; world < kWorlds; ++world) {
        // Encoded once per world and shared by its stages, which saves drawing the same tiles up
        // to five times.
        std::vector<std::uint8_t> tileset = makeTileset(world).encodePng();
        for (int stage = 0; stage < stagesInWorld(world); ++stage) {
            std::string name = numbered("stage%02d_%02d.stage", world + 1, stage + 1);
            StageSource description;
            std::string path =
                sourceDir + "/stages/" + numbered("stage%02d_%02d.txt", world + 1, stage + 1);
            std::vector<std::uint8_t> bytes;
            // If parsing fails, bytes stays empty, so the one test below catches a bad
            // description, a failed build and a failed write alike.
            if (parseStageSource(path, description, error))
                bytes = buildStageFile(description, legend, tileset, enabled, error);
            if (bytes.empty() || !writeBytes(dir + "/" + name, bytes)) {
                errors.push_back(name + ": " + error);
                ok = false;
                // Skips the push below, so the stage list names just the files that were written,
                // and the remaining stages still get their turn.
                continue;
            }
            names.push_back(name);
        }
    }
    return ok;
}

bool writeSound(const std::string& source, const std::string& dir,
                std::vector<std::string>& errors) {
    std::vector<MusicPiece> pieces;
    std::string error;
    if (!parseMusic(source + "/music.txt", pieces, error)) {
        errors.push_back(error);
        return false;
    }
    bool ok = true;
    for (const MusicPiece& piece : pieces) {
        std::vector<std::uint8_t> midi = buildMidi(piece, error);
        // An empty result is how buildMidi reports failure. The loop goes on, so one run can
        // report several bad pieces.
        if (midi.empty() || !writeBytes(dir + "/" + piece.file, midi)) {
            errors.push_back(piece.file + ": " + error);
            ok = false;
        }
    }
    for (int number : soundEffectNumbers())
        ok = writeBytes(dir + "/" + numbered("se%03d.wav", number), buildSoundEffect(number)) && ok;
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zur-content SOURCE_DIR OUTPUT_DIR\n");
        return 2;
    }
    std::string source = argv[1], out = argv[2];
    // The empty entry comes first because it makes the output folder itself, which the four below
    // it need.
    for (const char* sub : {"", "/pack", "/tables", "/stage", "/sound"})
        if (!makeFolder(out + sub)) {
            std::fprintf(stderr, "zur-content: cannot make %s%s\n", out.c_str(), sub);
            return 1;
        }
    std::vector<std::string> errors, packNames, tables, stageNames;
    std::vector<SpriteEntry> sprites;
    // The sheets are drawn only if the sprite list parses. Both steps add their messages to
    // errors.
    bool ok = parseSpriteList(source + "/sprites.txt", sprites, errors) &&
              writeSpriteSheets(sprites, out + "/pack", out + "/tables", packNames, tables, errors);
    // Appends to the packNames that the sprite sheets have already filled, so the pack list must
    // wait for both. Calls stand before ok here and below so that an earlier failure does not skip
    // them.
    ok = writePictures(out + "/pack", packNames) && ok;
    ok = writeStages(source, out + "/stage", stageNames, errors) && ok;
    ok = writeSound(source, out + "/sound", errors) && ok;
    // With ok last, the lists are written even after earlier failures; among themselves, a list
    // that fails stops the ones after it.
    ok = writeList(out + "/pack.list", packNames) && writeList(out + "/tables.list", tables) &&
         writeList(out + "/stage.list", stageNames) && ok;
    for (const std::string& e : errors)
        std::fprintf(stderr, "zur-content: %s\n", e.c_str());
    return ok ? 0 : 1;
}
