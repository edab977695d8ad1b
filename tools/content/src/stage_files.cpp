// Stage source parsing and the "IMPD" writer: header, tile image, tile layer, attributes,
// object records and the texture-set names, in that order.
#include "stage_files.h"

#include <cstring>
#include <sstream>

#include "source_text.h"

namespace content {

namespace {

// Reads the text sources of a stage and assembles the binary stage file from them. The three parse
// functions fill the legend, the stage and the set of enabled codes, each stopping at the first
// bad line with a message in `error`; buildStageFile then joins these with the tile image. It
// reserves a header, appends the sections one after another with this function, and uses patchU32
// to enter each section's offset just before that section is written. Numbers are stored low byte
// first on any machine.
void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Overwrites four bytes that must already exist; it does not grow the vector.
void patchU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A tile position (column, row) becomes the centre of that tile in world pixels.
int tileCentre(int cell) {
    // Column 3 gives 3 * 32 + 16 = 112.
    return cell * 32 + 16;
}

// Any other word returns false and leaves `right` untouched.
bool parseFacing(const std::string& word, bool& right) {
    if (word == "right")
        right = true;
    else if (word == "left")
        right = false;
    else
        return false;
    return true;
}

// Nothing may walk or jump out at the sides: an actor wholly outside the map is dropped without
// dying, and a stage whose enemies all leave would count as cleared. The empty cells of the
// first and last columns become the legend's invisible wall ('!'), when it has one.
void closeMapEnds(std::vector<std::uint8_t>& layer, std::size_t width,
                  const std::vector<TileKind>& legend) {
    const TileKind* wall = nullptr;
    const TileKind* empty = nullptr;
    for (const TileKind& k : legend) {
        if (k.symbol == '!')
            wall = &k;
        if (k.symbol == '.')
            empty = &k;
    }
    // Without both symbols there is nothing to replace or nothing to replace it with, and a width
    // of 0 would keep the loop below from advancing.
    if (!wall || !empty || width == 0)
        return;
    // Relies on every row being exactly `width` cells long. At width 20 it visits cells 0 and 19,
    // then 20 and 39. Cells holding another tile than the empty one are kept.
    for (std::size_t rowStart = 0; rowStart < layer.size(); rowStart += width)
        for (std::size_t c : {rowStart, rowStart + width - 1})
            if (layer[c] == empty->tile)
                layer[c] = static_cast<std::uint8_t>(wall->tile);
}

}  // namespace

// A line holds symbol, tile, visibility, collision, effect and damage. Entries read before a bad
// line stay in `legend`.
bool parseTileLegend(const std::string& path, std::vector<TileKind>& legend, std::string& error) {
    std::vector<std::string> lines;
    if (!readSourceLines(path, lines, error))
        return false;
    for (const std::string& text : lines) {
        // Comments start with ';' here, which leaves '#' free to be a tile symbol.
        std::istringstream line(stripComment(text, ';'));
        std::string symbol, visibility;
        TileKind kind;
        if (!(line >> symbol))
            continue;
        // The tile number must fit in 0 to 255, because buildStageFile stores it in one byte and
        // uses it as an index into 256 attribute entries.
        if (symbol.size() != 1 ||
            !(line >> kind.tile >> visibility >> kind.collision >> kind.effect >> kind.damage) ||
            kind.tile < 0 || kind.tile > 255) {
            error = path + ": bad legend line: " + text;
            return false;
        }
        kind.symbol = symbol[0];
        // Any word other than "hidden" counts as visible.
        kind.hidden = visibility == "hidden";
        legend.push_back(kind);
    }
    return true;
}

// Lines are keywords with arguments until "map" switches to raw rows, and "end" switches back. The
// stage is accepted only with at least one row and a hero.
bool parseStageSource(const std::string& path, StageSource& stage, std::string& error) {
    std::vector<std::string> lines;
    if (!readSourceLines(path, lines, error))
        return false;
    bool inMap = false, heroSeen = false;
    int lineNumber = 0;
    for (std::string text : lines) {
        ++lineNumber;
        // With a carriage return left on, "end" would not match and each map row would be one cell
        // too long.
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        auto fail = [&](const std::string& why) {
            error = path + ":" + std::to_string(lineNumber) + ": " + why;
            return false;
        };
        if (inMap) {
            // Rows are stored unchanged: '#' is an ordinary symbol here, and a blank line counts
            // as a row.
            if (text == "end")
                inMap = false;
            else
                stage.rows.push_back(text);
            continue;
        }
        std::istringstream line(stripComment(text));
        std::string word;
        if (!(line >> word))
            continue;
        if (word == "map") {
            inMap = true;
        } else if (word == "sets") {
            for (std::string set; line >> set;) {
                // Names go into 32-byte fields, so 31 characters is the most that leaves room for
                // a closing zero.
                if (set.size() >= 32)
                    return fail("texture-set name too long: " + set);
                stage.textureSets.push_back(set);
            }
        } else if (word == "hero" || word == "object") {
            int code = 0, col = 0, row = 0;
            std::string facing;
            // Only an object line has a code ahead of its position; a hero line goes straight to
            // the column.
            if (word == "object" && !(line >> code))
                return fail("object needs a code");
            bool right = true;
            if (!(line >> col >> row >> facing) || !parseFacing(facing, right))
                return fail(word + " needs a column, a row and left or right");
            if (word == "hero") {
                // A second hero line replaces the first.
                stage.heroX = tileCentre(col);
                stage.heroY = tileCentre(row);
                stage.heroFacingRight = right;
                heroSeen = true;
            } else {
                stage.objects.push_back({code, tileCentre(col), tileCentre(row), right});
            }
        } else if (word != "name") {
            // A "name" line is accepted, but its text is not stored.
            return fail("unknown line " + word);
        }
    }
    if (inMap) {
        error = path + ": map without end";
        return false;
    }
    if (!heroSeen || stage.rows.empty()) {
        error = path + ": a stage needs a map and a hero line";
        return false;
    }
    return true;
}

// Collects single codes and ranges into one set: "100 105-107" gives 100, 105, 106 and 107, and
// repeats do no harm.
bool parseEnabledObjects(const std::string& path, std::set<int>& codes, std::string& error) {
    std::vector<std::string> lines;
    if (!readSourceLines(path, lines, error))
        return false;
    for (const std::string& text : lines) {
        std::istringstream line(stripComment(text));
        std::string entry;
        while (line >> entry) {
            int first = 0, last = 0;
            char dash = 0;
            std::istringstream range(entry);
            if (!(range >> first)) {
                error = path + ": bad entry " + entry;
                return false;
            }
            last = first;
            // For a single number no separator can be read, so the test is skipped and `last`
            // stays equal to `first`.
            if ((range >> dash) && (dash != '-' || !(range >> last) || last < first)) {
                error = path + ": bad range " + entry;
                return false;
            }
            for (int code = first; code <= last; ++code)
                codes.insert(code);
        }
    }
    return true;
}

// Returns an empty vector with a message in `error` when a map symbol is unknown.
std::vector<std::uint8_t> buildStageFile(const StageSource& stage,
                                         const std::vector<TileKind>& legend,
                                         const std::vector<std::uint8_t>& tilesetPng,
                                         const std::set<int>& enabled, std::string& error) {
    // The longest row sets the width. Shorter rows are filled up with '.', so a map with uneven
    // rows needs that symbol in the legend.
    std::size_t width = 0;
    for (const std::string& row : stage.rows)
        width = std::max(width, row.size());
    std::vector<std::uint8_t> layer;
    for (const std::string& row : stage.rows)
        for (std::size_t c = 0; c < width; ++c) {
            char symbol = c < row.size() ? row[c] : '.';
            const TileKind* kind = nullptr;
            // There is no early exit, so the last entry wins if a symbol is listed twice.
            for (const TileKind& k : legend)
                if (k.symbol == symbol)
                    kind = &k;
            if (!kind) {
                error = std::string("map symbol '") + symbol + "' is not in the legend";
                return {};
            }
            layer.push_back(static_cast<std::uint8_t>(kind->tile));
        }
    closeMapEnds(layer, width, legend);

    // Seven 4-byte fields: the mark, the total size, then the offsets of image, layer, attributes,
    // objects and set names. The image follows directly, so its offset is 28.
    std::vector<std::uint8_t> out(28, 0);
    std::memcpy(out.data(), "IMPD", 4);
    patchU32(out, 8, static_cast<std::uint32_t>(out.size()));
    putU32(out, static_cast<std::uint32_t>(tilesetPng.size()));
    out.insert(out.end(), tilesetPng.begin(), tilesetPng.end());

    // With an image of 1000 bytes the layer starts at 28 + 4 + 1000 = 1032.
    patchU32(out, 12, static_cast<std::uint32_t>(out.size()));
    putU32(out, static_cast<std::uint32_t>(width));
    putU32(out, static_cast<std::uint32_t>(stage.rows.size()));
    out.insert(out.end(), layer.begin(), layer.end());

    patchU32(out, 16, static_cast<std::uint32_t>(out.size()));
    std::uint8_t attributes[256][4] = {};
    for (auto& entry : attributes)
        entry[0] = 1;  // tiles the legend does not name stay hidden
    for (const TileKind& k : legend) {
        attributes[k.tile][0] = k.hidden ? 1 : 0;
        // Collision and effect keep their lowest two bits and damage its lowest four, so these
        // fields hold 0 to 3 and 0 to 15.
        attributes[k.tile][1] = static_cast<std::uint8_t>(k.collision & 3);
        attributes[k.tile][2] = static_cast<std::uint8_t>(k.effect & 3);
        attributes[k.tile][3] = static_cast<std::uint8_t>(k.damage & 15);
    }
    // The table has a fixed size of 256 * 4 = 1024 bytes, however short the legend is.
    out.insert(out.end(), &attributes[0][0], &attributes[0][0] + sizeof attributes);

    patchU32(out, 20, static_cast<std::uint32_t>(out.size()));
    // Objects whose code is not enabled are left out without an error. They are filtered first
    // because the count is written ahead of the records.
    std::vector<StageObject> kept;
    for (const StageObject& o : stage.objects)
        if (enabled.count(o.code))
            kept.push_back(o);
    // The hero is counted too, but its record has no code and takes 12 bytes instead of 16. Two
    // kept objects give a count of 3 and a section of 4 + 12 + 32 = 48 bytes.
    putU32(out, static_cast<std::uint32_t>(kept.size() + 1));
    putU32(out, static_cast<std::uint32_t>(stage.heroX));
    putU32(out, static_cast<std::uint32_t>(stage.heroY));
    putU32(out, stage.heroFacingRight ? 1 : 0);
    for (const StageObject& o : kept) {
        putU32(out, static_cast<std::uint32_t>(o.code));
        putU32(out, static_cast<std::uint32_t>(o.x));
        putU32(out, static_cast<std::uint32_t>(o.y));
        putU32(out, o.facingRight ? 1 : 0);
    }

    // Without texture sets the offset in the header stays 0 and no section is written.
    if (!stage.textureSets.empty()) {
        patchU32(out, 24, static_cast<std::uint32_t>(out.size()));
        putU32(out, static_cast<std::uint32_t>(stage.textureSets.size()));
        for (const std::string& set : stage.textureSets) {
            char field[32] = {};
            // Copies at most 31 bytes into a zeroed field, so the name always ends with a zero.
            std::memcpy(field, set.data(), std::min(set.size(), sizeof field - 1));
            out.insert(out.end(), field, field + sizeof field);
        }
    }
    // The total size is known only after the last section, so this has to come at the end.
    patchU32(out, 4, static_cast<std::uint32_t>(out.size()));
    return out;
}

}  // namespace content
