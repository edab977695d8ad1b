// Sprite list parsing, drawing onto the packed sheets and the texture-set tables.
#include "sprite_sheets.h"

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "sheet_packer.h"
#include "source_text.h"

namespace content {

namespace {

// Turns a text list of sprites into packed texture sheets and the CSV tables that locate each
// sprite on them. parseSpriteList expands a list line into one entry per id; writeSpriteSheets
// groups the entries by set, packs each group separately, draws each sprite on its own canvas and
// copies it to its sheet. Table positions are fractions of a sheet's sides, so packing has to
// settle the sheet sizes before a table line can be formed. Both functions add messages to the
// caller's vector and carry on past a bad line or sprite.
std::string stemOf(const std::string& set) {
    std::size_t dot = set.rfind('.');
    return dot == std::string::npos ? set : set.substr(0, dot);
}

// Ten decimals write every edge exactly on a power-of-two sheet of up to 1024 pixels: 1/1024 is
// 0.0009765625. The cast prevents integer division, which would give 0 for every edge short of the
// full side.
std::string fraction(int numerator, int denominator) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10f", static_cast<double>(numerator) / denominator);
    return text;
}

}  // namespace

// The result depends on `errors` being empty at the end, so pass an empty vector: messages from an
// earlier call would also give false. Entries from good lines are appended even when other lines
// fail.
bool parseSpriteList(const std::string& path, std::vector<SpriteEntry>& sprites,
                     std::vector<std::string>& errors) {
    std::vector<std::string> lines;
    std::string error;
    if (!readSourceLines(path, lines, error)) {
        errors.push_back(error);
        return false;
    }
    std::set<std::pair<std::string, int>> seen;
    int lineNumber = 0;
    for (const std::string& text : lines) {
        ++lineNumber;
        std::istringstream line(stripComment(text));
        std::string ids, set, recipe;
        int width = 0, height = 0;
        if (!(line >> ids))
            continue;
        auto fail = [&](const std::string& why) {
            errors.push_back(path + ":" + std::to_string(lineNumber) + ": " + why);
        };
        // A side may be at most 1024 - 2 = 1022 pixels, so that the sprite and its margin meet the
        // size rule of packSheets.
        if (!(line >> set >> width >> height >> recipe) || width <= 0 || height <= 0 ||
            width > kMaxSheetSide - kSheetMargin || height > kMaxSheetSide - kSheetMargin) {
            fail("expected: ids set width height recipe [arguments]");
            continue;
        }
        int first = 0, last = 0;
        char dash = 0;
        std::istringstream range(ids);
        // For "7" no character follows the number and `dash` stays 0; "0-23" gives 0, '-' and 23.
        // Any other character after the first number, or a dash without a number, is refused.
        if (!(range >> first) || ((range >> dash) && (dash != '-' || !(range >> last)))) {
            fail("bad id or id range " + ids);
            continue;
        }
        if (dash == 0)
            last = first;
        if (last < first) {
            fail("id range runs backwards");
            continue;
        }
        std::vector<std::string> args;
        for (std::string word; line >> word;)
            args.push_back(word);
        for (int id = first; id <= last; ++id) {
            // The key holds the set as well as the id, so two sets may use the same id. A repeat
            // skips just that id and the rest of the range is still added.
            if (!seen.insert({set, id}).second) {
                fail("sprite " + std::to_string(id) + " is listed twice in " + set);
                continue;
            }
            SpriteEntry entry;
            entry.id = id;
            entry.set = set;
            entry.width = width;
            entry.height = height;
            // The recipe also gets the position in the range and the range's length: in "10-12",
            // id 11 passes 1 and 3.
            entry.recipe = {recipe, args, id - first, last - first + 1};
            entry.line = lineNumber;
            sprites.push_back(entry);
        }
    }
    return errors.empty();
}

bool writeSpriteSheets(const std::vector<SpriteEntry>& sprites, const std::string& sheetDir,
                       const std::string& tableDir, std::vector<std::string>& sheets,
                       std::vector<std::string>& tables, std::vector<std::string>& errors) {
    // The groups hold pointers into `sprites`, which stays unchanged throughout. The map visits
    // sets in name order, while sprites within a set keep their list order.
    std::map<std::string, std::vector<const SpriteEntry*>> bySet;
    for (const SpriteEntry& s : sprites)
        bySet[s.set].push_back(&s);
    bool ok = true;
    for (auto& [set, members] : bySet) {
        std::vector<SheetSize> sizes;
        for (const SpriteEntry* s : members)
            sizes.push_back({s->width, s->height});
        // `sizes` was filled in the order of `members`, so placement i belongs to member i.
        const PackedSheets packed = packSheets(sizes);
        std::vector<Canvas> canvases;
        for (SheetSize size : packed.sheets)
            canvases.emplace_back(size.width, size.height);
        std::ostringstream csv;
        csv << "TextureInfoCSV\r\nfile,id,left,top,right,bottom\r\n";
        for (std::size_t i = 0; i < members.size(); ++i) {
            const SpriteEntry& s = *members[i];
            const SheetPlacement& p = packed.placements[i];
            Canvas art(s.width, s.height);
            std::string error;
            // A failed recipe does not end the set: the canvas is still copied and gets its table
            // line, but the result becomes false.
            if (!drawRecipe(art, s.recipe, error)) {
                errors.push_back("sprite " + std::to_string(s.id) + " (line " +
                                 std::to_string(s.line) + "): " + error);
                ok = false;
            }
            canvases[p.sheet].blit(art, p.x, p.y);
            const Canvas& sheet = canvases[p.sheet];
            // Right and bottom leave out the margin. A sprite 32 wide at x = 34 on a sheet 128
            // wide runs from 0.2656250000 to 0.5156250000.
            csv << stemOf(set) << '_' << p.sheet << ".png," << s.id << ','
                << fraction(p.x, sheet.width()) << ',' << fraction(p.y, sheet.height()) << ','
                << fraction(p.x + s.width, sheet.width()) << ','
                << fraction(p.y + s.height, sheet.height()) << "\r\n";
        }
        for (std::size_t i = 0; i < canvases.size(); ++i) {
            std::string name = stemOf(set) + "_" + std::to_string(i) + ".png";
            if (!canvases[i].writePng(sheetDir + "/" + name)) {
                errors.push_back("cannot write " + name);
                ok = false;
            }
            sheets.push_back(name);
        }
        // Binary mode keeps the "\r\n" line ends as built; text mode on Windows would expand them
        // to "\r\r\n".
        std::ofstream out(tableDir + "/" + set, std::ios::binary);
        out << csv.str();
        if (!out) {
            errors.push_back("cannot write " + set);
            ok = false;
        }
        tables.push_back(set);
    }
    return ok;
}

}  // namespace content
