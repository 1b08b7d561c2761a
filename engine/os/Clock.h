#pragma once

#include <cstdint>

namespace os {

// Milliseconds of a monotonic clock; wraps around after about 49.7 days, so compare by difference.
uint32_t getTickCount();
// Sleeps the calling thread.
void sleepMs(unsigned milliseconds);

} // namespace os
