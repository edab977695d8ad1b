// The scratch file through which a fuzzer hands its input to a reader that takes paths: one per
// process, rewritten for every input and removed at exit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace fuzz_support {

inline char scratchPath[64];

inline void removeScratchFile() {
    std::remove(scratchPath);
}

// The path of the file now holding the bytes, or null when it cannot be written; the file is
// named /tmp/zur-<stem>-<process id><extension>.
inline const char* writeScratchFile(const char* stem, const char* extension,
                                    const std::uint8_t* data, std::size_t size) {
    if (scratchPath[0] == '\0') {
        std::snprintf(scratchPath, sizeof scratchPath, "/tmp/zur-%s-%d%s", stem,
                      static_cast<int>(getpid()), extension);
        std::atexit(removeScratchFile);
    }
    std::FILE* file = std::fopen(scratchPath, "wb");
    if (file == nullptr)
        return nullptr;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    return scratchPath;
}

}  // namespace fuzz_support
