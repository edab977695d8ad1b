#include "platform/common/texel_store.h"

#include <sanitizer/asan_interface.h>
#include <sys/mman.h>

#include <algorithm>
#include <system_error>

namespace soft3d {

namespace {

// A stage's textures take 23 to 24.3 MB, all at once; more goes to the heap. The whole region is
// resident once warm, so it must take the place of those pages, not add to them.
constexpr std::size_t kTexelRegion = std::size_t(25) << 20;

// Faulted in a piece at a time, so that the game's own mmap and munmap calls, which wait for the
// warming's hold on the address space, never wait long.
constexpr std::size_t kWarmStep = std::size_t(1) << 20;

std::size_t wholePages(std::size_t bytes) {
    return (bytes + TexelStore::kPage - 1) & ~(TexelStore::kPage - 1);
}

}  // namespace

TexelStore::TexelStore(std::size_t bytes) {
    const std::size_t size = wholePages(bytes);
    if (size == 0)
        return;
    void* region = mmap(nullptr, size, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (region == MAP_FAILED)
        return;
    // Where the kernel grants huge pages, the warming takes a dozen of them, not six thousand.
    madvise(region, size, MADV_HUGEPAGE);
    base_ = static_cast<std::uint8_t*>(region);
    size_ = size;
    free_.push_back({0, size});
    // Under the address sanitizer, a read past an image or of a freed one is caught as on the heap.
    ASAN_POISON_MEMORY_REGION(base_, size_);
}

TexelStore::~TexelStore() {
    stopping_ = true;
    waitWarm();
    if (base_)
        munmap(base_, size_);
}

void* TexelStore::allocate(std::size_t bytes) {
    if (bytes >= kSmallest && bytes <= size_) {
        const std::size_t need = wholePages(bytes);
        std::lock_guard<std::mutex> lock(mutex_);
        const auto run = std::find_if(free_.begin(), free_.end(),
                                      [need](const Run& r) { return r.bytes >= need; });
        if (run != free_.end()) {
            std::uint8_t* const block = base_ + run->offset;
            run->offset += need;
            run->bytes -= need;
            if (run->bytes == 0)
                free_.erase(run);
            ASAN_UNPOISON_MEMORY_REGION(block, bytes);
            return block;
        }
    }
    return ::operator new(bytes);
}

void TexelStore::deallocate(void* block, std::size_t bytes) noexcept {
    if (!owns(block)) {
        ::operator delete(block);
        return;
    }
    const std::size_t offset = static_cast<std::size_t>(static_cast<std::uint8_t*>(block) - base_);
    const std::size_t size = wholePages(bytes);
    ASAN_POISON_MEMORY_REGION(block, size);
    std::lock_guard<std::mutex> lock(mutex_);
    auto next = std::lower_bound(free_.begin(), free_.end(), offset,
                                 [](const Run& r, std::size_t at) { return r.offset < at; });
    const bool joinsNext = next != free_.end() && offset + size == next->offset;
    if (next != free_.begin()) {
        const auto before = next - 1;
        if (before->offset + before->bytes == offset) {
            before->bytes += size;
            if (joinsNext) {
                before->bytes += next->bytes;
                free_.erase(next);
            }
            return;
        }
    }
    if (joinsNext) {
        next->offset = offset;
        next->bytes += size;
        return;
    }
    free_.insert(next, Run{offset, size});
}

void TexelStore::warm() {
    if (!base_)
        return;
    std::call_once(warmOnce_, [this] {
        try {
            warmer_ = std::thread([this] { fault(); });
        } catch (const std::system_error&) {
            // No thread: the pages fault in as they are first written.
        }
    });
}

void TexelStore::waitWarm() {
    std::call_once(warmOnce_, [] {});
    if (warmer_.joinable())
        warmer_.join();
}

void TexelStore::fault() {
#ifdef MADV_POPULATE_WRITE
    for (std::size_t at = 0; at < size_ && !stopping_; at += kWarmStep) {
        if (madvise(base_ + at, std::min(kWarmStep, size_ - at), MADV_POPULATE_WRITE) != 0)
            return;
    }
#endif
}

bool TexelStore::owns(const void* block) const {
    const auto at = reinterpret_cast<std::uintptr_t>(block);
    const auto base = reinterpret_cast<std::uintptr_t>(base_);
    return base_ && at >= base && at - base < size_;
}

std::size_t TexelStore::freeBytes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::size_t bytes = 0;
    for (const Run& run : free_)
        bytes += run.bytes;
    return bytes;
}

TexelStore& texelStore() {
    static TexelStore* const store = new TexelStore(kTexelRegion);
    return *store;
}

}  // namespace soft3d
