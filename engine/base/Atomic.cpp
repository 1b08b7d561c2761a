#include "engine/base/Atomic.h"

#include <atomic>

int32_t atomicIncrement(int32_t* value)
{
    return std::atomic_ref<int32_t>(*value).fetch_add(1, std::memory_order_relaxed) + 1;
}

int32_t atomicDecrement(int32_t* value)
{
    // acq_rel: the thread that drops the last reference must see every other thread's writes.
    return std::atomic_ref<int32_t>(*value).fetch_sub(1, std::memory_order_acq_rel) - 1;
}
