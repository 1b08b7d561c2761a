#include "engine/base/PoolAllocator.h"
#include "engine/base/ThreadCachedPool.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <thread>
#include <vector>

namespace {

// Pools are never deleted; each test makes its own so that no other test's blocks are cached.
Utils::ThreadCachedPool& newPool(size_t chunkSize, size_t blockSize)
{
    return *new Utils::ThreadCachedPool(chunkSize, blockSize, 8);
}

TEST(ThreadCachedPool, ReusesMostRecentlyFreedBlockFirst)
{
    Utils::ThreadCachedPool& pool = newPool(32768, 32);
    void* a = pool.allocate();
    pool.free(a);
    EXPECT_EQ(pool.allocate(), a);

    void* b = pool.allocate();
    pool.free(a);
    pool.free(b);
    EXPECT_EQ(pool.allocate(), b);
    EXPECT_EQ(pool.allocate(), a);
}

TEST(ThreadCachedPool, EndingThreadGivesItsBlocksBack)
{
    constexpr size_t kBlocksPerChunk = 64;
    Utils::ThreadCachedPool& pool = newPool(kBlocksPerChunk * 16, 16);
    std::set<void*> freedByThread;
    std::thread([&] {
        std::vector<void*> blocks;
        for (size_t i = 0; i < kBlocksPerChunk; ++i)
            blocks.push_back(pool.allocate());
        for (void* block : blocks)
            pool.free(block);
        freedByThread.insert(blocks.begin(), blocks.end());
    }).join();
    ASSERT_EQ(freedByThread.size(), kBlocksPerChunk);
    EXPECT_EQ(pool.pool().chunkCount(), 1u);

    // Were they still held by the ended thread, these would come from a second chunk.
    std::set<void*> reused;
    for (size_t i = 0; i < kBlocksPerChunk; ++i)
        reused.insert(pool.allocate());
    EXPECT_EQ(reused, freedByThread);
    EXPECT_EQ(pool.pool().chunkCount(), 1u);
}

TEST(ThreadCachedPool, BlocksMoveBetweenThreadsWithoutBeingHandedOutTwice)
{
    Utils::ThreadCachedPool& pool = newPool(4096, 24);
    constexpr int kThreads = 4;
    constexpr int kRounds = 3000;
    std::vector<std::vector<void*>> kept(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back([&pool, &kept, t] {
            // Every third block is kept; the rest are freed in bulk, so that whole batches go back
            // to the shared stack and come out again on other threads.
            std::vector<void*> toFree;
            for (int i = 0; i < kRounds; ++i)
            {
                void* block = pool.allocate();
                *static_cast<int*>(block) = t;
                (i % 3 == 0 ? kept[t] : toFree).push_back(block);
                if (i % 200 == 199)
                {
                    for (void* freed : toFree)
                        pool.free(freed);
                    toFree.clear();
                }
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    std::set<void*> distinct;
    size_t total = 0;
    for (int t = 0; t < kThreads; ++t)
    {
        for (void* block : kept[t])
            EXPECT_EQ(*static_cast<int*>(block), t) << "a kept block was handed out again";
        distinct.insert(kept[t].begin(), kept[t].end());
        total += kept[t].size();
    }
    EXPECT_EQ(distinct.size(), total);
}

TEST(PoolAllocator, NodesComeFromOnePoolPerSizeAndArraysFromTheHeap)
{
    std::map<int, int, std::less<int>, Utils::PoolAllocator<std::pair<const int, int>>> map;
    for (int i = 0; i < 1000; ++i)
        map.emplace(i, i * 2);
    map.erase(500);
    EXPECT_EQ(map.size(), 999u);
    EXPECT_EQ(map.at(999), 1998);

    // A vector asks for many objects at once: those do not fit a block.
    std::vector<int, Utils::PoolAllocator<int>> values;
    for (int i = 0; i < 1000; ++i)
        values.push_back(i);
    EXPECT_EQ(values[999], 999);
}

} // namespace
