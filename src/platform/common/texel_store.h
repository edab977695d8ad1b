// Memory for big pixel buffers that is already faulted in when a stage asks for it. A fresh page
// costs the kernel microseconds to hand over, and a stage's textures want thousands of them at
// once: the store reserves one region, a thread of its own faults it in ahead of use, and freed
// blocks keep their pages for the next textures. Platform-internal.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

namespace soft3d {

class TexelStore {
  public:
    // Requests from this size up come from the region; smaller ones go to the heap, whose pages
    // are mostly warm anyway.
    static constexpr std::size_t kSmallest = std::size_t(64) << 10;
    static constexpr std::size_t kPage = 4096;

    // Reserves `bytes` (rounded up to pages) of address space without touching it. When the
    // reservation fails, every request goes to the heap.
    explicit TexelStore(std::size_t bytes);
    // Every block must have come back by now.
    ~TexelStore();
    TexelStore(const TexelStore&) = delete;
    TexelStore& operator=(const TexelStore&) = delete;

    // The first free run of pages that holds `bytes`, or the heap when none does or the request
    // is small. Throws std::bad_alloc as operator new does.
    void* allocate(std::size_t bytes);
    // `bytes` as given to allocate.
    void deallocate(void* block, std::size_t bytes) noexcept;

    // Starts faulting in the region on a thread of its own, once; the thread ends when done.
    // Blocks may be handed out and written meanwhile: faulting a page in keeps its contents.
    void warm();
    // Waits for the warming to end; none starts after this.
    void waitWarm();

    bool owns(const void* block) const;
    std::size_t freeBytes() const;
    // The size of the region, 0 when it could not be reserved.
    std::size_t capacity() const { return size_; }

  private:
    struct Run {
        std::size_t offset;
        std::size_t bytes;
    };
    void fault();

    std::uint8_t* base_ = nullptr;
    std::size_t size_ = 0;
    mutable std::mutex mutex_;
    std::vector<Run> free_;  // by offset; neighbours are always joined
    std::once_flag warmOnce_;
    std::thread warmer_;
    std::atomic<bool> stopping_{false};
};

// The process's store for texture pixels; it lives to the end of the process, past every static
// image that may still hold a block of it.
TexelStore& texelStore();

// A std allocator drawing on texelStore().
template <class T>
struct TexelAllocator {
    using value_type = T;

    TexelAllocator() noexcept = default;
    template <class U>
    TexelAllocator(const TexelAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        if (count > std::numeric_limits<std::size_t>::max() / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(texelStore().allocate(count * sizeof(T)));
    }
    void deallocate(T* block, std::size_t count) noexcept {
        texelStore().deallocate(block, count * sizeof(T));
    }

    template <class U>
    bool operator==(const TexelAllocator<U>&) const noexcept {
        return true;
    }
    template <class U>
    bool operator!=(const TexelAllocator<U>&) const noexcept {
        return false;
    }
};

// ARGB pixels of a texture or a decoded image.
using TexelBuffer = std::vector<std::uint32_t, TexelAllocator<std::uint32_t>>;

}  // namespace soft3d
