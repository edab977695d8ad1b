// Feeds arbitrary bytes to the package reader as a file: opening and reading every entry of the
// directory must neither crash nor read outside the file.
#include <cstddef>
#include <cstdint>

#include "data/archive.h"
#include "scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* path = fuzz_support::writeScratchFile("archive-fuzz", ".pack", data, size);
    if (path == nullptr) {
        return 0;
    }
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
