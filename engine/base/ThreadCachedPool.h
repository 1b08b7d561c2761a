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
    void* allocate();
    void free(void* block);

    const FixedPool& pool() const { return m_pool; }

private:
    friend struct sThreadCaches;

    // Fill up to count blocks; returns how many.
    size_t take(void** blocks, size_t count);
    void giveBack(void* const* blocks, size_t count);

    FixedPool m_pool;
    size_t m_slot;
    cMutex m_mutex;
    std::vector<void*> m_free;
};

} // namespace Utils
