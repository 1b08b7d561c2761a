/*
 * Hands out blocks of one size from large chunks, under a single mutex. A request first takes the
 * head of the free list, then cuts from the unused end of the newest chunk, and only then obtains
 * another chunk. A freed block holds the list link in its own bytes, so the list needs no extra
 * memory.
 */
#include "engine/base/FixedPool.h"

#include <algorithm>
#include <new>

namespace Utils {

namespace {

size_t roundUp(size_t value, size_t multiple)
{
    // A multiple of 0 leaves the value alone instead of dividing by zero; 20 with a multiple of 16
    // gives 35 / 16 * 16 = 32.
    return multiple == 0 ? value : (value + multiple - 1) / multiple * multiple;
}

} // namespace

FixedPool::FixedPool(size_t chunkSize, size_t blockSize, size_t alignment)
    : m_chunkSize(chunkSize),
      m_blockSize(roundUp(std::max({blockSize, size_t(4), sizeof(FreeBlock)}), alignment)),
      m_alignment(std::max(alignment, size_t(1)))
{
}

FixedPool::~FixedPool()
{
    for (const Chunk& chunk : m_chunks)
        ::operator delete(chunk.start, std::align_val_t(m_alignment));
}

void* FixedPool::allocate()
{
    cScopedLock lock(m_mutex);
    return allocateLocked();
}

void FixedPool::free(void* block)
{
    if (!block)
        return;
    cScopedLock lock(m_mutex);
    freeLocked(block);
}

size_t FixedPool::allocate(void** blocks, size_t count)
{
    cScopedLock lock(m_mutex);
    for (size_t i = 0; i < count; ++i)
        if (!(blocks[i] = allocateLocked()))
            return i;
    return count;
}

void FixedPool::free(void* const* blocks, size_t count)
{
    cScopedLock lock(m_mutex);
    for (size_t i = 0; i < count; ++i)
        freeLocked(blocks[i]);
}

void* FixedPool::allocateLocked()
{
    if (m_freeList) {
        FreeBlock* block = m_freeList;
        m_freeList = block->next;
        return block;
    }
    if (m_blockSize > m_chunkSize)
        return nullptr;
    if (m_chunks.empty() || m_chunks.back().fill + m_blockSize > m_chunks.back().end) {
        // Room in the vector is made before the chunk is allocated, so push_back cannot throw and
        // leak it.
        m_chunks.reserve(m_chunks.size() + 1);
        char* start = static_cast<char*>(::operator new(m_chunkSize, std::align_val_t(m_alignment)));
        m_chunks.push_back({start, start, start + m_chunkSize});
    }
    Chunk& chunk = m_chunks.back();
    void* block = chunk.fill;
    chunk.fill += m_blockSize;
    return block;
}

void FixedPool::freeLocked(void* block)
{
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = m_freeList;
    m_freeList = freed;
}

size_t FixedPool::chunkCount() const
{
    cScopedLock lock(m_mutex);
    return m_chunks.size();
}

} // namespace Utils
