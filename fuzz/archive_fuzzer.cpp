// Feeds arbitrary bytes to the package reader as a file: opening and reading every entry of the
// directory must neither crash nor read outside the file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include <unistd.h>

#include "data/archive.h"

namespace {

std::string scratchPath() {
    return "/tmp/zur-archive-fuzz-" + std::to_string(getpid()) + ".pack";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = scratchPath();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return 0;
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    Archive archive;
    if (archive.open(path.c_str()) == Archive::Ok) {
        ByteBuffer buffer;
        for (const ArchiveEntry& entry : archive.directory()) {
            archive.read(entry.name, buffer);
        }
        archive.read("missing.png", buffer);
    }
    return 0;
}
