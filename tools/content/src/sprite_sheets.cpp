// Sprite list parsing, shelf packing onto power-of-two sheets and the texture-set tables.
#include "sprite_sheets.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "source_text.h"

namespace content {

namespace {

// Turns the sprite list into packed PNG sheets and coordinate tables. parseSpriteList expands each
// line into one entry per id; writeSpriteSheets groups the entries by set, sorts them by height,
// tries sheet widths with pack, then draws each sprite at its placement and writes its table row.
// The groups and placements point into the caller's sprite vector, which must stay unchanged
// during the call. This padding is added to the right of and below each sprite and is left out of
// the table coordinates.
constexpr int kPadding = 2;
constexpr int kMaxSheet = 1024;

// `sprite` is borrowed, not owned; `x` and `y` are its top left pixel on sheet number `sheet`.
struct Placement {
    const SpriteEntry* sprite;
    int sheet, x, y;
};

// Rounds up and keeps exact powers: 100 gives 128, 64 stays 64, and 1 or less gives 1.
int nextPowerOfTwo(int n) {
    int p = 1;
    while (p < n)
        p <<= 1;
    return p;
}

// Shelf packing at a given sheet width; returns the used height of every sheet.
std::vector<int> pack(const std::vector<const SpriteEntry*>& order, int sheetWidth,
                      std::vector<Placement>& placements) {
    std::vector<int> heights{0};
    int x = 0, shelfTop = 0, shelfHeight = 0;
    // The caller retries with wider sheets, so placements of the previous attempt have to go.
    placements.clear();
    for (const SpriteEntry* s : order) {
        int w = s->width + kPadding, h = s->height + kPadding;
        // The row is full, so the next shelf starts below the tallest sprite of this one. With 30
        // by 30 sprites on a width of 64, two fit exactly (32 + 32) and the third goes to (0, 32).
        if (x + w > sheetWidth) {
            shelfTop += shelfHeight;
            x = 0;
            shelfHeight = 0;
        }
        // Only the newest sheet is filled; gaps on earlier ones are not revisited.
        if (shelfTop + h > kMaxSheet) {
            heights.push_back(0);
            shelfTop = 0;
            x = 0;
            shelfHeight = 0;
        }
        placements.push_back({s, static_cast<int>(heights.size()) - 1, x, shelfTop});
        x += w;
        shelfHeight = std::max(shelfHeight, h);
        heights.back() = std::max(heights.back(), shelfTop + shelfHeight);
    }
    return heights;
}

std::string stemOf(const std::string& set) {
    std::size_t dot = set.rfind('.');
    // Cuts at the last dot: "hero.csv" gives "hero", and a name without a dot is kept whole.
    return dot == std::string::npos ? set : set.substr(0, dot);
}

std::string fraction(int numerator, int denominator) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10f", static_cast<double>(numerator) / denominator);
    return text;
}

}  // namespace

// A bad line is reported and skipped, so one run shows the errors of the whole list. The result
// depends on `errors` being empty, so messages already in it on entry also give false.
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
        if (!(line >> set >> width >> height >> recipe) || width <= 0 || height <= 0 ||
            width > kMaxSheet || height > kMaxSheet) {
            fail("expected: ids set width height recipe [arguments]");
            continue;
        }
        int first = 0, last = 0;
        char dash = 0;
        std::istringstream range(ids);
        // For "5" nothing follows the number and `dash` stays 0, which marks a single id below.
        // "5-9" sets both ends, and "5x" is rejected because of the wrong separator.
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
            // Keyed by set and id together, so two sets may use the same id.
            if (!seen.insert({set, id}).second) {
                fail("sprite " + std::to_string(id) + " is listed twice in " + set);
                continue;
            }
            SpriteEntry entry;
            entry.id = id;
            entry.set = set;
            entry.width = width;
            entry.height = height;
            // The last two values tell the recipe its place in the range: for ids 10-13, id 12
            // gets 2 of 4.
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
    // The map goes through the sets in name order, so the output order does not depend on the
    // list.
    std::map<std::string, std::vector<const SpriteEntry*>> bySet;
    for (const SpriteEntry& s : sprites)
        bySet[s.set].push_back(&s);
    bool ok = true;
    for (auto& [set, members] : bySet) {
        // Tallest first keeps sprites of similar height on one shelf and wastes less space; the
        // stable sort leaves equal heights in list order.
        std::stable_sort(
            members.begin(), members.end(),
            [](const SpriteEntry* a, const SpriteEntry* b) { return a->height > b->height; });
        int widest = 0;
        for (const SpriteEntry* s : members)
            widest = std::max(widest, s->width + kPadding);
        std::vector<Placement> placements;
        std::vector<int> heights;
        int sheetWidth = nextPowerOfTwo(std::max(widest, 64));
        // Doubles the width until everything fits on one sheet that is no taller than wide, or the
        // limit is reached. A height of 200 at width 128 leads to another try at 256.
        for (;; sheetWidth *= 2) {
            heights = pack(members, std::min(sheetWidth, kMaxSheet), placements);
            if (sheetWidth >= kMaxSheet || (heights.size() == 1 && heights[0] <= sheetWidth))
                break;
        }
        sheetWidth = std::min(sheetWidth, kMaxSheet);
        std::vector<Canvas> canvases;
        for (int h : heights)
            canvases.emplace_back(sheetWidth, nextPowerOfTwo(h));
        std::ostringstream csv;
        csv << "TextureInfoCSV\r\nfile,id,left,top,right,bottom\r\n";
        for (const Placement& p : placements) {
            const SpriteEntry& s = *p.sprite;
            Canvas art(s.width, s.height);
            std::string error;
            // A failed recipe still keeps its place and its table row, so the remaining sprites
            // are processed and their errors show up in the same run.
            if (!drawRecipe(art, s.recipe, error)) {
                errors.push_back("sprite " + std::to_string(s.id) + " (line " +
                                 std::to_string(s.line) + "): " + error);
                ok = false;
            }
            canvases[p.sheet].blit(art, p.x, p.y);
            const Canvas& sheet = canvases[p.sheet];
            // Coordinates are fractions of the sheet: a sprite 30 pixels wide at x 32 on a 64
            // pixel sheet runs from 0.5 to 0.96875.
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
        // Binary mode stops Windows from turning the "\r\n" already in the text into "\r\r\n".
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
