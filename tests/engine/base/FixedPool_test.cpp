/*
 * Checks a pool that hands out equal-sized blocks cut from larger chunks and takes them back for
 * reuse. The single-threaded tests watch size rounding, reuse order and the chunk count. The last
 * test shares one pool among four threads and tags each block, so a block given out twice would
 * show up.
 */
#include "engine/base/FixedPool.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

namespace {

TEST(FixedPool, BlockSizeIsRoundedToAlignmentAndFitsALink)
{
    struct Case
    {
        size_t requested;
        size_t alignment;
        size_t expected;
    };
    // 33 goes up to the next multiple of 8, which is 40. One byte aligned to 4 still gives 8,
    // because the block must also have room for a link.
    const Case cases[] = {{2, 8, 8}, {32, 8, 32}, {33, 8, 40}, {1, 4, 8}, {12, 16, 16}};
    for (const Case& c : cases) {
        Utils::FixedPool pool(32768, c.requested, c.alignment);
        EXPECT_EQ(pool.blockSize(), c.expected) << c.requested << " aligned to " << c.alignment;
    }
}

TEST(FixedPool, ReusesMostRecentlyFreedBlockFirst)
{
    Utils::FixedPool pool(32768, 32, 8);
    void* a = pool.allocate();
    pool.free(a);
    EXPECT_EQ(pool.allocate(), a);

    void* b = pool.allocate();
    pool.free(a);
    pool.free(b);
    EXPECT_EQ(pool.allocate(), b);
    EXPECT_EQ(pool.allocate(), a);
}

TEST(FixedPool, CutsBlocksFromOneChunkUntilItIsFull)
{
    Utils::FixedPool pool(32768, 32, 8);
    std::set<void*> blocks;
    // 1024 blocks of 32 bytes are exactly the 32768 bytes of a chunk, so block 1025 needs a second
    // one.
    for (int i = 0; i < 1024; ++i)
        blocks.insert(pool.allocate());
    EXPECT_EQ(blocks.size(), 1024u);
    EXPECT_EQ(pool.chunkCount(), 1u);
    blocks.insert(pool.allocate());
    EXPECT_EQ(blocks.size(), 1025u);
    EXPECT_EQ(pool.chunkCount(), 2u);
}

TEST(FixedPool, BlockLargerThanChunkGivesNull)
{
    Utils::FixedPool pool(64, 128, 8);
    EXPECT_EQ(pool.allocate(), nullptr);
    EXPECT_EQ(pool.chunkCount(), 0u);
}

TEST(FixedPool, ConcurrentAllocateAndFreeHandsOutDistinctBlocks)
{
    Utils::FixedPool pool(4096, 24, 8);
    constexpr int kThreads = 4;
    constexpr int kRounds = 2000;
    std::vector<std::vector<void*>> kept(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&pool, &kept, t] {
            for (int i = 0; i < kRounds; ++i) {
                void* block = pool.allocate();
                *static_cast<int*>(block) = t;
                // Odd rounds free their block and even rounds keep it, which leaves 1000 tagged
                // blocks per thread, 4000 in all.
                if (i % 2)
                    pool.free(block);
                else
                    kept[t].push_back(block);
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    std::set<void*> all;
    for (int t = 0; t < kThreads; ++t)
        for (void* block : kept[t]) {
            EXPECT_EQ(*static_cast<int*>(block), t);
            all.insert(block);
        }
    EXPECT_EQ(all.size(), size_t(kThreads * kRounds / 2));
}

} // namespace
