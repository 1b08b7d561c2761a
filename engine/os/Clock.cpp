/*
 * Gives the engine monotonic milliseconds and a sleep that lasts its full time.
 */
#include "engine/os/Clock.h"

#include <cerrno>
#include <ctime>

namespace os {

uint32_t getTickCount()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint32_t(uint64_t(now.tv_sec) * 1000u + uint64_t(now.tv_nsec) / 1000000u);
}

void sleepMs(unsigned milliseconds)
{
    timespec wait{time_t(milliseconds / 1000u), long(milliseconds % 1000u) * 1000000L};
    // After a signal nanosleep has written the unslept rest into wait, so the loop sleeps only
    // that.
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR)
    {
    }
}

} // namespace os
