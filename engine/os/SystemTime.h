#pragma once

#include "engine/base/Time.h"

// The clock of the running program: system time from the monotonic millisecond clock
// (os::getTickCount). Made by the platform during start-up, deleted during shut-down.
class cTime : public iTime
{
public:
    // Starts the frame time at the current system time.
    cTime();
    ~cTime() override;

    // Reads the monotonic clock; touches no member, so any thread may call it.
    uint32_t getSystemTime() const override;
};
