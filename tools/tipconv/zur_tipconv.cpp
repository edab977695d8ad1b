// zur-tipconv: writes the texture-information table "ZUR.TIP" from one or more
// "TextureInfoCSV" text tables, one texture set each.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/command_line.h"
#include "data/text_utils.h"
#include "data/texture_info_table.h"
#include "platform/system/sjis.h"

namespace {

using command_line::kExitFailed;
using command_line::kExitOk;

// Gathers text tables into one TextureInfoTable and saves it as a single file. main reads the
// arguments, fixes the output path, enters the -C folder and then passes each table to addTable,
// which refuses a repeated name, an unreadable table or one without sprites. A refused table does
// not stop the rest: the output is still written if some set has sprites, and the exit status
// reports the failure.
const char kUsage[] =
    "Usage: zur-tipconv [-C DIR] [-o OUTPUT] TABLE...\n"
    "\n"
    "Writes the texture-information table OUTPUT (default ZUR.TIP) from TextureInfoCSV text\n"
    "tables. Each table becomes one texture set named by the table's path as given, in\n"
    "capital letters: give bare file names (system.csv, hero.csv) so that the game finds\n"
    "the sets, and use -C to read them from another folder.\n"
    "\n"
    "  -C, --directory DIR  read the tables relative to DIR (OUTPUT stays relative to here)\n"
    "  -o, --output OUTPUT  the table to write (default ZUR.TIP)\n"
    "  -h, --help           show this help\n"
    "\n"
    "A table line is: texture file name,sprite id,left,top,right,bottom (the rectangle in\n"
    "fractions of the image); line 1 is a heading and is not read; lines without all six\n"
    "values are skipped. A table that cannot be used (unreadable, without a usable line, or\n"
    "named with a character that has no Shift-JIS form) is reported on a line of its own and\n"
    "the exit status is 1. Usage errors give 2.\n";

int usageError(const std::string& message) {
    return command_line::usageError("zur-tipconv", message, kUsage);
}

// Takes the name in UTF-8, so callers pass the name as given and not its Shift-JIS path.
void printErrorLine(const char* utf8Reason, const std::string& utf8Name) {
    std::fprintf(stderr, "%s > %s\n", utf8Reason, utf8Name.c_str());
}

// Adds the set of one table; false after its error line when the table gives no set.
bool addTable(TextureInfoTable& table, const std::string& name) {
    std::string path;
    if (!command_line::toSjis(name, path)) {
        return false;
    }
    // Names are compared in capitals, so "Hero.csv" after "hero.csv" counts as a repeat. Checking
    // before addCsv leaves the set of the first table untouched.
    if (table.findSet(upperCaseAscii(path)) != nullptr) {
        printErrorLine("同じ名前のテーブルがあります", name);
        return false;
    }
    if (!table.addCsv(path.c_str())) {
        printErrorLine("テーブルが読み込めません", name);
        return false;
    }
    // A table whose lines give no sprite makes an empty set, which "ZUR.TIP" cannot hold.
    if (table.findSet(upperCaseAscii(path))->textures.empty()) {
        printErrorLine("スプライトの行がありません", name);
        return false;
    }
    return true;
}

// Looks inside the sets because a table refused for having no sprites has already left its empty
// set behind, so a count of sets would not show whether there is anything to save.
bool holdsSprites(const TextureInfoTable& table) {
    for (const auto& entry : table.sets()) {
        if (!entry.second.textures.empty())
            return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::string directory;
    std::string output = "ZUR.TIP";
    std::vector<std::string> tables;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            std::fputs(kUsage, stdout);
            return kExitOk;
        }
        // ++i steps over the value so that it is not read as a table name; the last of several -o
        // or -C options counts.
        if (arg == "-C" || arg == "--directory" || arg == "-o" || arg == "--output") {
            if (i + 1 >= argc) {
                return usageError(arg + " needs a value");
            }
            (arg == "-C" || arg == "--directory" ? directory : output) = argv[++i];
            continue;
        }
        if (arg == "--") {
            tables.insert(tables.end(), argv + i + 1, argv + argc);
            break;
        }
        // A lone "-" is one character long and so passes as a table name.
        if (arg.size() > 1 && arg[0] == '-') {
            return usageError("unknown option " + arg);
        }
        tables.push_back(arg);
    }
    if (tables.empty()) {
        return usageError("no text tables given");
    }
    // Made absolute before changeFolder: with "-C art -o out.tip" the tables come from art, but
    // out.tip is written in the starting folder.
    output = std::filesystem::absolute(output).string();
    std::string sjisOutput;
    if (!command_line::toSjis(output, sjisOutput) ||
        !command_line::changeFolder("zur-tipconv", directory)) {
        return kExitFailed;
    }
    TextureInfoTable table;
    bool failed = false;
    for (const std::string& name : tables) {
        // addTable must stand left of the ||. The other way round, the first failure would
        // short-circuit the call and skip all later tables.
        failed = !addTable(table, name) || failed;
    }
    // Leaves before save, so with no sprites at all an existing output file is not touched.
    if (!holdsSprites(table)) {
        printErrorLine("書き出すテクスチャセットがありません", output);
        return kExitFailed;
    }
    if (!table.save(sjisOutput.c_str())) {
        printErrorLine("ファイルに書き込めません", output);
        failed = true;
    }
    return failed ? kExitFailed : kExitOk;
}
