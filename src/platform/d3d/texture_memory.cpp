#include "platform/d3d/texture_memory.h"

#include <sys/mman.h>

namespace soft3d {

namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;
constexpr std::uintptr_t kPage = TexelStore::kPage;

}  // namespace

void reservePixels(TexelBuffer& pixels, std::size_t count) {
    pixels.clear();
    pixels.reserve(count);
    const auto begin = reinterpret_cast<std::uintptr_t>(pixels.data());
    // Whole pages of the room only: the allocator's own words and the neighbours stay as they are.
    const std::uintptr_t first = (begin + kPage - 1) & ~(kPage - 1);
    const std::uintptr_t last = (begin + count * sizeof(std::uint32_t)) & ~(kPage - 1);
    if (last <= first || last - first < kHugePage)
        return;
    void* const room = reinterpret_cast<void*>(first);
    madvise(room, last - first, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
    madvise(room, last - first, MADV_POPULATE_WRITE);
#endif
}

}  // namespace soft3d
