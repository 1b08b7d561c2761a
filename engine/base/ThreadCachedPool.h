#pragma once

#include "engine/base/FixedPool.h"
#include "engine/base/Mutex.h"

#include <cstddef>
#include <vector>

namespace Utils {

// A FixedPool that lives until the process ends, with a stack of free blocks per thread in front of
// it, so that most allocations and frees take no lock. Blocks move between a thread's stack and a
// shared stack of free blocks in batches under one lock; only when that is empty are new blocks cut
// from the pool. A thread keeps at most a few dozen and gives them back when it ends; frees that
// come after that on the same thread (thread-local and static destructors) go straight to the shared
// stack. The most recently freed block is reused first, as with the pool itself. The shared stack is
// an array rather than the pool's linked free list: a batch then moves without touching the blocks,
// which are cold after a large tree was freed.
class ThreadCachedPool
{
public:
    // Made with new and never deleted: other threads' stacks may hold its blocks at any time.
    ThreadCachedPool(size_t chunkSize, size_t blockSize, size_t alignment);
    ~ThreadCachedPool() = delete;
    ThreadCachedPool(const ThreadCachedPool&) = delete;
    ThreadCachedPool& operator=(const ThreadCachedPool&) = delete;

    // Null when a block does not fit into a chunk.
    void* allocate()
    {
        sCachedBlocks* cached = threadCache();
        if (cached && cached->count > 0)
        {
            return cached->blocks[--cached->count];
        }
        return allocateSlowly();
    }
    void free(void* block)
    {
        sCachedBlocks* cached = threadCache();
        if (block && cached && cached->count < kMaxCached)
            cached->blocks[cached->count++] = block;
        else
            freeSlowly(block);
    }

    const FixedPool& pool() const { return m_pool; }

    static constexpr size_t kMaxPools = 16;
    static constexpr size_t kBatch = 32;
    static constexpr size_t kMaxCached = 2 * kBatch;

    struct sCachedBlocks
    {
        void* blocks[kMaxCached];
        size_t count;
    };

private:
    friend struct sThreadCaches;

    enum class eThreadState : unsigned char
    {
        Fresh,
        Caching,
        Ended
    };

    // Trivially destructible, so usable until the thread's storage goes.
    static constinit thread_local sCachedBlocks t_cached[kMaxPools];
    static constinit thread_local eThreadState t_state;

    // This thread's stack of the pool's free blocks; null while the thread is not caching.
    sCachedBlocks* threadCache() const
    {
        return m_slot < kMaxPools && t_state == eThreadState::Caching ? &t_cached[m_slot] : nullptr;
    }
    void* allocateSlowly();
    void freeSlowly(void* block);

    // Fill up to count blocks; returns how many.
    size_t take(void** blocks, size_t count);
    void giveBack(void* const* blocks, size_t count);

    FixedPool m_pool;
    size_t m_slot;
    cMutex m_mutex;
    std::vector<void*> m_free;
};

} // namespace Utils
