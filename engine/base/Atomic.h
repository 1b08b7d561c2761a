#pragma once

#include <cstdint>

// Atomic counters for reference counts shared across threads; each returns the new value.
int32_t atomicIncrement(int32_t* value);
int32_t atomicDecrement(int32_t* value);
