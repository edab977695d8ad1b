// Helpers of the content tests.
#include "content_reader.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace content_test {

std::string gamePath(const std::string& name) {
    return std::string(ZUR_GAME_DIR) + "/" + name;
}

// A file that cannot be opened gives an empty vector, the same as an empty file.
std::vector<std::uint8_t> readLooseFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> stageNames() {
    std::vector<std::string> names;
    // Worlds one to four have five stages and world five has two, 22 names in all.
    for (int world = 1; world <= 5; ++world)
        for (int stage = 1; stage <= (world == 5 ? 2 : 5); ++stage) {
            char name[32];
            std::snprintf(name, sizeof name, "stage%02d_%02d.stage", world, stage);
            names.push_back(name);
        }
    return names;
}

std::vector<std::string> stageTextureSets(const std::vector<std::uint8_t>& stage) {
    // Reads past the end give 0 instead of failing, and 64-bit offsets keep at + 4 from wrapping.
    auto u32 = [&](std::uint64_t at) -> std::uint64_t {
        if (at + 4 > stage.size())
            return 0;
        return stage[at] | (stage[at + 1] << 8) | (stage[at + 2] << 16) |
               (static_cast<std::uint64_t>(stage[at + 3]) << 24);
    };
    std::vector<std::string> sets;
    if (stage.size() < 28 || std::memcmp(stage.data(), "IMPD", 4) != 0)
        return sets;
    std::uint64_t list = u32(24);
    if (list == 0 || list + 4 > stage.size())
        return sets;
    std::uint64_t count = u32(list);
    // Dividing the space left avoids an overflowing product: with the list at 100 in a file of 180
    // bytes, 76 / 32 allows two names. The check above keeps the subtraction from going below
    // zero.
    if (count > (stage.size() - list - 4) / 32)
        return sets;
    for (std::uint64_t i = 0; i < count; ++i) {
        const char* field = reinterpret_cast<const char*>(stage.data() + list + 4 + 32 * i);
        // A name may fill all 32 bytes with no terminator, so the length is bounded.
        sets.emplace_back(field, strnlen(field, 32));
    }
    return sets;
}

std::set<int> parseIds(const std::string& text) {
    std::set<int> ids;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        int first = 0, last = 0;
        char dash = 0;
        std::istringstream range(word);
        // Words that do not start with a number, such as the label, are skipped. "7" adds 7,
        // "12-15" adds 12 to 15, and a range running backwards adds nothing.
        if (!(range >> first))
            continue;
        last = first;
        if (range >> dash)
            range >> last;
        for (int id = first; id <= last; ++id)
            ids.insert(id);
    }
    return ids;
}

const TextureInfoTable& gameTextureTable() {
    // Loaded on the first call and shared by later ones. The load result is not reported, so tests
    // check the sets they need.
    static TextureInfoTable table;
    static bool loaded = table.load(gamePath("ZUR.TIP").c_str());
    (void)loaded;
    return table;
}

}  // namespace content_test
