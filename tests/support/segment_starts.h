// The recorded segment starts of the sound tests split into sound effects (secondary segments)
// and music (primary segments), in the order they started.
#pragma once

#include <vector>

#include "platform/dmusic_test_hooks.h"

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

}  // namespace segment_starts
