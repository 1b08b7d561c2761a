#include "engine/base/ThreadCachedPool.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>

namespace Utils {

namespace {

constexpr size_t kMaxPools = ThreadCachedPool::kMaxPools;
constexpr size_t kNoSlot = kMaxPools;

// Slots are handed out once and never reused: the pools live until the process ends.
ThreadCachedPool* g_pools[kMaxPools];
std::atomic<size_t> g_poolCount{0};

} // namespace

constinit thread_local ThreadCachedPool::sCachedBlocks ThreadCachedPool::t_cached[kMaxPools] = {};
constinit thread_local ThreadCachedPool::eThreadState ThreadCachedPool::t_state = eThreadState::Fresh;

// Gives every cached block back when the thread ends; registered by the thread's first cached block.
struct sThreadCaches
{
    using sCachedBlocks = ThreadCachedPool::sCachedBlocks;
    using eThreadState = ThreadCachedPool::eThreadState;

    bool registered = false;
    ~sThreadCaches()
    {
        for (size_t slot = 0; slot < kMaxPools; ++slot)
        {
            // A thread holds blocks only of pools it has used, so their slots are filled in.
            sCachedBlocks& cached = ThreadCachedPool::t_cached[slot];
            if (cached.count > 0)
                g_pools[slot]->giveBack(cached.blocks, cached.count);
            cached.count = 0;
        }
        ThreadCachedPool::t_state = eThreadState::Ended;
    }

    // False once the thread is ending: the caller then goes to the pool directly.
    static bool isCaching() { return ThreadCachedPool::t_state == eThreadState::Caching || startCaching(); }

    static bool startCaching()
    {
        static thread_local sThreadCaches caches;
        auto& state = ThreadCachedPool::t_state;
        if (state == eThreadState::Fresh)
        {
            caches.registered = true;
            state = eThreadState::Caching;
        }
        return state == eThreadState::Caching;
    }
};

ThreadCachedPool::ThreadCachedPool(size_t chunkSize, size_t blockSize, size_t alignment)
    : m_pool(chunkSize, blockSize, alignment), m_slot(g_poolCount.fetch_add(1))
{
    // Beyond the slots a pool simply goes without the cache.
    if (m_slot >= kMaxPools)
        m_slot = kNoSlot;
    else
        g_pools[m_slot] = this;
}

void* ThreadCachedPool::allocateSlowly()
{
    if (m_slot == kNoSlot || !sThreadCaches::isCaching())
    {
        void* block;
        return take(&block, 1) == 1 ? block : nullptr;
    }
    sCachedBlocks& cached = t_cached[m_slot];
    if (cached.count == 0)
    {
        cached.count = take(cached.blocks, kBatch);
        if (cached.count == 0)
            return nullptr;
    }
    return cached.blocks[--cached.count];
}

void ThreadCachedPool::freeSlowly(void* block)
{
    if (!block)
        return;
    if (m_slot == kNoSlot || !sThreadCaches::isCaching())
    {
        giveBack(&block, 1);
        return;
    }
    sCachedBlocks& cached = t_cached[m_slot];
    if (cached.count == kMaxCached)
    {
        // The older half goes back; the recent half stays for reuse.
        giveBack(cached.blocks, kBatch);
        std::memmove(cached.blocks, cached.blocks + kBatch, kBatch * sizeof(void*));
        cached.count = kBatch;
    }
    cached.blocks[cached.count++] = block;
}

size_t ThreadCachedPool::take(void** blocks, size_t count)
{
    cScopedLock lock(m_mutex);
    const size_t reused = std::min(count, m_free.size());
    // The pool is asked (and its lock taken) only for what the shared stack cannot give.
    const size_t cut = reused < count ? m_pool.allocate(blocks, count - reused) : 0;
    // The most recently freed block ends up last, where the thread's stack pops first.
    std::copy(m_free.end() - std::ptrdiff_t(reused), m_free.end(), blocks + cut);
    m_free.resize(m_free.size() - reused);
    return cut + reused;
}

void ThreadCachedPool::giveBack(void* const* blocks, size_t count)
{
    cScopedLock lock(m_mutex);
    try
    {
        m_free.insert(m_free.end(), blocks, blocks + count);
    }
    catch (const std::bad_alloc&)
    {
        // No room to list them: the pool's own free list takes them.
        m_pool.free(blocks, count);
    }
}

} // namespace Utils
