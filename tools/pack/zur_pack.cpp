// zur-pack: writes a package archive ("ZUR.pack", "ZUR.stg") from loose files named on the
// command line or in a list file, or lists the entries of a package with their sizes.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/command_line.h"
#include "data/archive.h"
#include "data/text_utils.h"
#include "platform/system/sjis.h"

namespace {

using command_line::kExitFailed;
using command_line::kExitOk;

// Builds a package from named files, or prints the entries of an existing one and stops. main
// sorts the arguments into options and names, adds the names of a list file, converts them from
// UTF-8 to Shift-JIS and passes them to buildArchive. The output path is made absolute and the
// list file is read before the working folder changes, so the -C folder applies to the stored
// files alone. A name that cannot be converted is left out while the others are stored, and the
// exit status records it.
const char kUsage[] =
    "Usage: zur-pack [-C DIR] [-f LIST] OUTPUT FILE...\n"
    "       zur-pack --list PACKAGE\n"
    "\n"
    "Writes the package OUTPUT from the files named, in the order given. Each file is stored\n"
    "under its name exactly as given (a folder part included, for example stage\\a.stage);\n"
    "names have at most 30 bytes in Shift-JIS.\n"
    "\n"
    "  -C, --directory DIR   read the files relative to DIR (OUTPUT stays relative to here)\n"
    "  -f, --files-from LIST also store the files named in LIST, one name a line, after\n"
    "                        the ones on the command line\n"
    "  -l, --list PACKAGE    print every entry of PACKAGE as its name and size in bytes\n"
    "  -h, --help            show this help\n"
    "\n"
    "Names and paths are UTF-8 here and Shift-JIS inside the package. A file that cannot be\n"
    "stored, or whose name has a character without a Shift-JIS form, is reported on a line\n"
    "of its own; the package holds the others and the exit status is 1. Usage errors give 2.\n";

int usageError(const std::string& message) {
    return command_line::usageError("zur-pack", message, kUsage);
}

// Each phrase completes a sentence that starts with the package path. Results without a case of
// their own share the last phrase, which is why the caller prints the number too.
const char* describeOpenResult(int result) {
    switch (result) {
        case Archive::NotOpen:
            return "cannot be opened";
        case Archive::BadPackage:
            return "is not a package or is damaged";
        default:
            return "cannot be read";
    }
}

int listPackage(const std::string& path) {
    std::string sjisPath;
    if (!command_line::toSjis(path, sjisPath)) {
        return kExitFailed;
    }
    Archive archive;
    const int result = archive.open(sjisPath.c_str());
    if (result != Archive::Ok) {
        std::fprintf(stderr, "zur-pack: %s %s (result %d)\n", path.c_str(),
                     describeOpenResult(result), result);
        return kExitFailed;
    }
    // Entry names are Shift-JIS inside the package and are turned back into UTF-8 for printing.
    // The tab keeps name and size apart even when a name contains spaces.
    for (const ArchiveEntry& entry : archive.directory()) {
        std::printf("%s\t%u\n", sjisToUtf8(entry.name).c_str(), entry.size);
    }
    return kExitOk;
}

// The names of a list file (UTF-8, one a line; empty lines do not count).
bool readListFile(const std::string& path, std::vector<std::string>& names) {
    std::string sjisPath;
    TextLines lines;
    // A path without a Shift-JIS form and a file that does not load both give false here without a
    // message; main prints one line for either case.
    if (!utf8ToSjisExactly(path, sjisPath) || !lines.load(sjisPath.c_str())) {
        return false;
    }
    for (std::size_t i = 0; i < lines.count(); ++i) {
        if (lines.line(i)[0] != '\0') {
            names.push_back(lines.line(i));
        }
    }
    return true;
}

// The Shift-JIS forms of the UTF-8 names; false when one had none (it is reported and left out).
bool namesInSjis(const std::vector<std::string>& utf8Names, std::vector<std::string>& names) {
    // The loop goes on after a failure so that every bad name is reported in one run. The
    // remaining names keep their order, which is the order of storing.
    bool allConverted = true;
    for (const std::string& utf8 : utf8Names) {
        std::string sjis;
        if (command_line::toSjis(utf8, sjis)) {
            names.push_back(sjis);
        } else {
            allConverted = false;
        }
    }
    return allConverted;
}

// An empty `listFile` means that no list was given. `names` holds the command-line names first and
// then those of the list.
struct Options {
    std::string directory;
    std::string listFile;
    std::string output;
    std::vector<std::string> names;  // UTF-8, as given
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "-h" || arg == "--help") {
            std::fputs(kUsage, stdout);
            return kExitOk;
        }
        if (arg == "-l" || arg == "--list") {
            // The package must be the last argument: for "--list a.pack" i is 1 and argc is 3, so
            // i + 2 equals argc, while one more name makes argc 4 and is refused.
            if (!hasValue || i + 2 != argc) {
                return usageError("--list takes exactly one package");
            }
            return listPackage(argv[i + 1]);
        }
        // The conditional picks the string to assign to, and ++i consumes the value so that the
        // loop does not take it for a file name. A repeated option replaces the earlier value.
        if (arg == "-C" || arg == "--directory" || arg == "-f" || arg == "--files-from") {
            if (!hasValue) {
                return usageError(arg + " needs a value");
            }
            (arg == "-C" || arg == "--directory" ? options.directory : options.listFile) =
                argv[++i];
            continue;
        }
        // Everything after "--" is a name, which allows files whose names begin with a dash.
        if (arg == "--") {
            positional.insert(positional.end(), argv + i + 1, argv + argc);
            break;
        }
        if (arg.size() > 1 && arg[0] == '-') {
            return usageError("unknown option " + arg);
        }
        positional.push_back(arg);
    }
    if (positional.empty()) {
        return usageError("no output package given");
    }
    // This has to precede changeFolder, or a relative OUTPUT would land in the -C folder.
    options.output = std::filesystem::absolute(positional.front()).string();
    // assign replaces the whole vector, so it must run before readListFile appends to it.
    options.names.assign(positional.begin() + 1, positional.end());
    if (!options.listFile.empty() && !readListFile(options.listFile, options.names)) {
        std::fprintf(stderr, "zur-pack: cannot read the list file %s\n", options.listFile.c_str());
        return kExitFailed;
    }
    // Tested after the list is read, because OUTPUT with only -f is a valid call.
    if (options.names.empty()) {
        return usageError("no files to store given");
    }
    std::string output;
    if (!command_line::toSjis(options.output, output) ||
        !command_line::changeFolder("zur-pack", options.directory)) {
        return kExitFailed;
    }
    std::vector<std::string> names;
    const bool allNamed = namesInSjis(options.names, names);
    std::vector<std::string> errors;
    const bool stored = buildArchive(output, names, errors);
    for (const std::string& line : errors) {
        std::fprintf(stderr, "%s\n", sjisToUtf8(line).c_str());
    }
    // buildArchive can fail without adding a line; this message keeps such a failure from passing
    // silently.
    if (!stored && errors.empty()) {
        std::fprintf(stderr, "zur-pack: cannot create %s\n", options.output.c_str());
    }
    // `stored` covers only the names handed to buildArchive. With three names, one of them not
    // convertible, the other two can be stored without error and the status is still 1.
    return stored && allNamed ? kExitOk : kExitFailed;
}
