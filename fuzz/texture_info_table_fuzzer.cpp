// Feeds arbitrary bytes to the "ZUR.TIP" reader as a file: loading and looking up every set
// must neither crash, read outside the file nor allocate more than the file justifies.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include "data/texture_info_table.h"

namespace {

// The input goes through a real file, as the reader takes paths; one per process, removed at exit.
char scratchPath[64];

void removeScratchFile() {
    std::remove(scratchPath);
}

const char* scratchFile() {
    if (scratchPath[0] == '\0') {
        std::snprintf(scratchPath, sizeof scratchPath, "/tmp/zur-tip-fuzz-%d.TIP",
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

    TextureInfoTable table;
    if (table.load(path)) {
        for (const auto& entry : table.sets()) {
            table.findSet(entry.first);
        }
    }
    return 0;
}
