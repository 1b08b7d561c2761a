#pragma once

#include <atomic>
#include <cstdint>

// Atomic counters for reference counts shared across threads; each returns the new value. Inline:
// every string copy and release goes through them.
inline int32_t atomicIncrement(int32_t* value)
{
    return std::atomic_ref<int32_t>(*value).fetch_add(1, std::memory_order_relaxed) + 1;
}

inline int32_t atomicDecrement(int32_t* value)
{
    // acq_rel: the thread that drops the last reference must see every other thread's writes.
    return std::atomic_ref<int32_t>(*value).fetch_sub(1, std::memory_order_acq_rel) - 1;
}

// Adds count to a reference count at once; returns the new value.
inline int32_t atomicAdd(int32_t* value, int32_t count)
{
    return std::atomic_ref<int32_t>(*value).fetch_add(count, std::memory_order_relaxed) + count;
}

// Removes count from a reference count at once; returns the new value.
inline int32_t atomicSubtract(int32_t* value, int32_t count)
{
    return std::atomic_ref<int32_t>(*value).fetch_sub(count, std::memory_order_acq_rel) - count;
}
