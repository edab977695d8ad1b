// Feeds arbitrary bytes to the package reader as a file: opening and reading every entry of the
// directory must neither crash nor read outside the file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include "data/archive.h"

namespace {

// The input goes through a real file, as the reader takes paths; one per process, removed at exit.
char scratchPath[64];

void removeScratchFile() {
    std::remove(scratchPath);
}

const char* scratchFile() {
    if (scratchPath[0] == '\0') {
        std::snprintf(scratchPath, sizeof scratchPath, "/tmp/zur-archive-fuzz-%d.pack",
                      static_cast<int>(getpid()));
        std::atexit(removeScratchFile);
    }
    return scratchPath;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* path = scratchFile();
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        return 0;
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    Archive archive;
    if (archive.open(path) == Archive::Ok) {
        ByteBuffer buffer;
        for (const ArchiveEntry& entry : archive.directory()) {
            archive.read(entry.name, buffer);
        }
        archive.read("missing.png", buffer);
    }
    return 0;
}
