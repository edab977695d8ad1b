#include "platform/d3d/texture_memory.h"

#include <sys/mman.h>

#include <algorithm>
#include <system_error>

namespace soft3d {

namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;
constexpr std::uintptr_t kPage = 4096;
// A 4 MB sheet is two or three blocks; more threads would only queue for the same cores.
constexpr std::uintptr_t kMaxWorkers = 3;

struct Room {
    std::uintptr_t first = 0;
    std::uintptr_t last = 0;  // exclusive
};

// Reserves the pixels' room and advises huge pages on it; the room's whole pages only, so the
// allocator's own words and the neighbours stay as they are. Empty when too small to matter.
Room reserveRoom(std::vector<std::uint32_t>& pixels, std::size_t count) {
    pixels.clear();
    pixels.reserve(count);
    const auto begin = reinterpret_cast<std::uintptr_t>(pixels.data());
    const std::uintptr_t first = (begin + kPage - 1) & ~(kPage - 1);
    const std::uintptr_t last = (begin + count * sizeof(std::uint32_t)) & ~(kPage - 1);
    if (last <= first || last - first < kHugePage)
        return {};
    madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    return {first, last};
}

void populate(std::uintptr_t first, std::uintptr_t last) {
#ifdef MADV_POPULATE_WRITE
    madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
#else
    (void)first;
    (void)last;
#endif
}

}  // namespace

void reservePixels(std::vector<std::uint32_t>& pixels, std::size_t count) {
    const Room room = reserveRoom(pixels, count);
    if (room.last != 0)
        populate(room.first, room.last);
}

PixelRoom::PixelRoom(std::vector<std::uint32_t>& pixels, std::size_t count) {
    const Room room = reserveRoom(pixels, count);
    if (room.last == 0)
        return;
    const std::uintptr_t blocks = (room.last - room.first + kHugePage - 1) / kHugePage;
    const std::uintptr_t shares = std::min<std::uintptr_t>(blocks, kMaxWorkers);
    std::uintptr_t from = room.first;
    for (std::uintptr_t share = 1; share <= shares; ++share) {
        // Shares end on a block's edge, so no two workers fault the same huge page.
        std::uintptr_t to =
            share == shares ? room.last
                            : (room.first + blocks * share / shares * kHugePage) & ~(kHugePage - 1);
        to = std::max(to, from);
        try {
            workers_.emplace_back(populate, from, to);
        } catch (const std::system_error&) {
            populate(from, to);
        }
        from = to;
    }
}

void PixelRoom::wait() {
    for (std::thread& worker : workers_)
        worker.join();
    workers_.clear();
}

}  // namespace soft3d
