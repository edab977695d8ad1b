// Feeds arbitrary bytes to the "ZUR.TIP" reader as a file: loading and looking up every set
// must neither crash, read outside the file nor allocate more than the file justifies.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include <unistd.h>

#include "data/texture_info_table.h"

namespace {

std::string scratchPath() { return "/tmp/zur-tip-fuzz-" + std::to_string(getpid()) + ".TIP"; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = scratchPath();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return 0;
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    TextureInfoTable table;
    if (table.load(path.c_str())) {
        for (const auto& entry : table.sets()) {
            table.findSet(entry.first);
        }
    }
    return 0;
}
