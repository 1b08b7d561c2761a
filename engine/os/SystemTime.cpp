#include "engine/os/SystemTime.h"

#include "engine/os/Clock.h"

// CLOCK_MONOTONIC has millisecond precision already: no timer resolution to raise or restore.
cTime::cTime()
{
    setFrameTime(cTime::getSystemTime());
}

cTime::~cTime() = default;

uint32_t cTime::getSystemTime() const
{
    return os::getTickCount();
}
