#pragma once

#include "engine/base/Mutex.h"

#include <cstddef>
#include <vector>

namespace Utils {

// Thread-safe allocator of equal-sized blocks cut from large chunks; freed blocks are reused
// most-recent first. Chunks are only released when the pool dies.
class FixedPool
{
public:
    FixedPool(size_t chunkSize, size_t blockSize, size_t alignment);
    virtual ~FixedPool();
    FixedPool(const FixedPool&) = delete;
    FixedPool& operator=(const FixedPool&) = delete;

    // Null when a block does not fit into a chunk.
    void* allocate();
    void free(void* block);
    // Both under one lock: up to count blocks into blocks, returning how many (fewer only when a
    // block does not fit into a chunk); and count blocks back, the last one freed first in line.
    size_t allocate(void** blocks, size_t count);
    void free(void* const* blocks, size_t count);

    size_t blockSize() const { return m_blockSize; }
    size_t chunkCount() const;

private:
    struct Chunk
    {
        char* start;
        char* fill;
        char* end;
    };
    struct FreeBlock
    {
        FreeBlock* next;
    };

    void* allocateLocked();
    void freeLocked(void* block);

    std::vector<Chunk> m_chunks;
    FreeBlock* m_freeList = nullptr;
    size_t m_chunkSize;
    size_t m_blockSize;
    size_t m_alignment;
    mutable cMutex m_mutex;
};

} // namespace Utils
