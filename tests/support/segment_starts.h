// The recorded segment starts of the sound tests split into sound effects (secondary segments)
// and music (primary segments), in the order they started.
#pragma once

#include <string>
#include <vector>

#include "platform/dmusic/dmusic_test_hooks.h"

namespace segment_starts {

inline std::vector<dmusic_hooks::SegmentStart> startsOf(bool secondary) {
    std::vector<dmusic_hooks::SegmentStart> starts;
    for (const auto& start : dmusic_hooks::segmentStarts()) {
        if (start.secondary == secondary) {
            starts.push_back(start);
        }
    }
    return starts;
}

inline std::vector<dmusic_hooks::SegmentStart> effects() {
    return startsOf(true);
}

inline std::vector<dmusic_hooks::SegmentStart> music() {
    return startsOf(false);
}

// A recorded name, which carries its folder, names `file`.
inline bool namesFile(const std::string& name, const std::string& file) {
    return name.size() >= file.size() &&
           name.compare(name.size() - file.size(), file.size(), file) == 0;
}

// How many sound effects of `file` started.
inline int effectStartsOf(const std::string& file) {
    int count = 0;
    for (const auto& start : effects()) {
        if (namesFile(start.fileName, file)) {
            ++count;
        }
    }
    return count;
}

}  // namespace segment_starts
