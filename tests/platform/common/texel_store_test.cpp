// The store of big pixel buffers: carving, reuse and joining of freed runs, the heap when it is
// full, warming while in use, and many threads at once.
#include <gtest/gtest.h>

#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <thread>
#include <utility>
#include <vector>

#include "platform/common/texel_store.h"

namespace {

using soft3d::TexelBuffer;
using soft3d::TexelStore;

constexpr std::size_t kBlock = TexelStore::kSmallest;

std::uint8_t* take(TexelStore& store, std::size_t bytes) {
    return static_cast<std::uint8_t*>(store.allocate(bytes));
}

TEST(TexelStore, SmallRequestsAndThoseBeyondTheRegionGoToTheHeap) {
    TexelStore store(4 * kBlock);
    for (std::size_t bytes : {kBlock - 1, 4 * kBlock + 1}) {
        void* block = store.allocate(bytes);
        EXPECT_FALSE(store.owns(block)) << bytes;
        store.deallocate(block, bytes);
    }
    EXPECT_EQ(store.freeBytes(), 4 * kBlock);
}

TEST(TexelStore, AFreedRunIsTakenByTheNextRequestThatFits) {
    TexelStore store(5 * kBlock);
    std::uint8_t* first = take(store, kBlock);
    std::uint8_t* second = take(store, 3 * kBlock);
    std::uint8_t* third = take(store, kBlock);
    EXPECT_EQ(second, first + kBlock);
    EXPECT_EQ(third, first + 4 * kBlock);
    store.deallocate(second, 3 * kBlock);
    // First fit: the hole, not past the end, in whole pages; what is left of the hole serves
    // the next request.
    std::uint8_t* smaller = take(store, kBlock + 1);
    EXPECT_EQ(smaller, second);
    std::uint8_t* rest = take(store, kBlock);
    EXPECT_EQ(rest, second + kBlock + TexelStore::kPage);
    for (auto [block, bytes] : {std::pair{first, kBlock}, std::pair{third, kBlock},
                                std::pair{smaller, kBlock + 1}, std::pair{rest, kBlock}}) {
        store.deallocate(block, bytes);
    }
    EXPECT_EQ(store.freeBytes(), 5 * kBlock);
}

// Three neighbouring blocks freed in every order join again into the one run they were carved
// from: a run joins the one before it, the one after it, or both.
class TexelStoreJoining : public ::testing::TestWithParam<std::array<int, 3>> {};

TEST_P(TexelStoreJoining, NeighboursFreedInAnyOrderMakeOneRunAgain) {
    TexelStore store(4 * kBlock);
    const std::array<std::uint8_t*, 3> blocks{take(store, kBlock), take(store, kBlock),
                                              take(store, kBlock)};
    for (int which : GetParam())
        store.deallocate(blocks[which], kBlock);
    EXPECT_EQ(store.freeBytes(), 4 * kBlock);
    std::uint8_t* whole = take(store, 4 * kBlock);
    EXPECT_EQ(whole, blocks[0]);
    EXPECT_TRUE(store.owns(whole));
    store.deallocate(whole, 4 * kBlock);
}

INSTANTIATE_TEST_SUITE_P(AllOrders, TexelStoreJoining,
                         ::testing::Values(std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 1},
                                           std::array<int, 3>{1, 0, 2}, std::array<int, 3>{1, 2, 0},
                                           std::array<int, 3>{2, 0, 1},
                                           std::array<int, 3>{2, 1, 0}));

TEST(TexelStore, WhatDoesNotFitComesFromTheHeapAndGoesBackThere) {
    TexelStore store(2 * kBlock);
    std::uint8_t* inside = take(store, kBlock + 1);
    // One block and a page are left, in one run: too little for a whole block and a half.
    std::uint8_t* outside = take(store, kBlock + kBlock / 2);
    ASSERT_NE(outside, nullptr);
    EXPECT_TRUE(store.owns(inside));
    EXPECT_FALSE(store.owns(outside));
    std::fill(outside, outside + kBlock + kBlock / 2, std::uint8_t(7));
    store.deallocate(outside, kBlock + kBlock / 2);
    store.deallocate(inside, kBlock + 1);
    EXPECT_EQ(store.freeBytes(), 2 * kBlock);
}

TEST(TexelStore, WarmingKeepsWhatIsWrittenMeanwhileAndFaultsInTheWholeRegion) {
    constexpr std::size_t kRegion = std::size_t(8) << 20;
    TexelStore store(kRegion);
    const std::size_t words = kRegion / sizeof(std::uint32_t);
    auto* pixels = static_cast<std::uint32_t*>(store.allocate(kRegion));
    std::uint32_t* const half = pixels + words / 2;
    std::fill(pixels, half, 0x12345678u);
    store.warm();
    std::fill(half, pixels + words, 0x9ABCDEF0u);
    store.waitWarm();
    EXPECT_TRUE(std::all_of(pixels, half, [](std::uint32_t p) { return p == 0x12345678u; }));
    EXPECT_TRUE(
        std::all_of(half, pixels + words, [](std::uint32_t p) { return p == 0x9ABCDEF0u; }));
    store.deallocate(pixels, kRegion);

    // Every page resident once warm, freed blocks included.
    std::vector<unsigned char> resident(kRegion / TexelStore::kPage);
    ASSERT_EQ(mincore(pixels, kRegion, resident.data()), 0);
    EXPECT_TRUE(
        std::all_of(resident.begin(), resident.end(), [](unsigned char r) { return r & 1; }));
}

TEST(TexelStore, ThreadsTakingAndFreeingAtOnceNeverShareABlock) {
    constexpr int kThreads = 4;
    constexpr int kRounds = 300;
    TexelStore store(16 * kBlock);
    store.warm();
    std::vector<std::thread> threads;
    std::vector<int> damaged(kThreads, 0);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&store, &damaged, t] {
            const auto mark = static_cast<std::uint8_t>(t + 1);
            for (int round = 0; round < kRounds; ++round) {
                // One to three blocks, so that some rounds find the region full and use the heap.
                const std::size_t bytes = kBlock * (1 + (round + t) % 3) + std::size_t(round) % 5;
                std::uint8_t* block = take(store, bytes);
                std::fill(block, block + bytes, mark);
                std::this_thread::yield();
                if (!std::all_of(block, block + bytes,
                                 [mark](std::uint8_t b) { return b == mark; }))
                    ++damaged[t];
                store.deallocate(block, bytes);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(damaged, std::vector<int>(kThreads, 0));
    EXPECT_EQ(store.freeBytes(), 16 * kBlock);
}

TEST(TexelBuffer, MovedBuffersKeepTheirBlockAndGiveItBackOnce) {
    TexelStore& store = soft3d::texelStore();
    const std::size_t freeBefore = store.freeBytes();
    TexelBuffer first(256 * 256, 0xFF00FF00u);
    const std::uint32_t* const data = first.data();
    ASSERT_TRUE(store.owns(data));
    TexelBuffer second = std::move(first);
    EXPECT_EQ(second.data(), data);
    TexelBuffer third;
    third = std::move(second);
    EXPECT_EQ(third.data(), data);
    std::swap(first, third);
    EXPECT_EQ(first.data(), data);
    EXPECT_EQ(first.back(), 0xFF00FF00u);
    TexelBuffer copy = first;
    EXPECT_NE(copy.data(), data);
    EXPECT_EQ(copy, first);
    first = TexelBuffer();
    copy.clear();
    copy.shrink_to_fit();
    EXPECT_EQ(store.freeBytes(), freeBefore);
}

}  // namespace
