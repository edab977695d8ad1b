// Feeds arbitrary bytes to the "ZUR.TIP" reader as a file: loading and looking up every set
// must neither crash, read outside the file nor allocate more than the file justifies.
#include <cstddef>
#include <cstdint>

#include "data/texture_info_table.h"
#include "scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* path = fuzz_support::writeScratchFile("tip-fuzz", ".TIP", data, size);
    if (path == nullptr) {
        return 0;
    }
    TextureInfoTable table;
    if (table.load(path)) {
        for (const auto& entry : table.sets()) {
            table.findSet(entry.first);
        }
    }
    return 0;
}
