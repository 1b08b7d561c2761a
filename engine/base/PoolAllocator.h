#pragma once

#include "engine/base/ThreadCachedPool.h"

#include <cstddef>
#include <memory>
#include <new>

namespace Utils {

// One process-wide pool per block size and alignment, made on first use.
template <size_t Size, size_t Alignment>
ThreadCachedPool& sharedPool()
{
    static ThreadCachedPool* const pool = new ThreadCachedPool(32768, Size, Alignment);
    return *pool;
}

// A standard allocator for node containers (map, set, list): each node is one block of the shared
// pool of its size, so that trees of small nodes cost no heap call per node. Requests for more than
// one object go to the heap.
template <class T>
class PoolAllocator
{
public:
    using value_type = T;

    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept
    {}

    T* allocate(size_t count)
    {
        if (count != 1)
            return std::allocator<T>().allocate(count);
        void* block = pool().allocate();
        if (!block)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }

    void deallocate(T* object, size_t count)
    {
        if (count != 1)
            std::allocator<T>().deallocate(object, count);
        else
            pool().free(object);
    }

    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept
    {
        return true;
    }

private:
    static ThreadCachedPool& pool() { return sharedPool<sizeof(T), alignof(T)>(); }
};

} // namespace Utils
