#pragma once

#include "engine/platform/FramePacer.h"

#include <cstdint>
#include <vector>

namespace test {

// A frame pacer's clock that moves only when slept on or advanced by hand, and records what the
// pacer asked.
class FakePacerClock : public cFramePacer::iClock
{
public:
    uint32_t now() override { return time; }
    void sleep(uint32_t milliseconds) override
    {
        sleeps.push_back(milliseconds);
        time += milliseconds;
    }
    void setThreadPriority(os::eThreadPriority priority) override { priorities.push_back(priority); }

    uint32_t time = 0;
    std::vector<uint32_t> sleeps;
    std::vector<os::eThreadPriority> priorities;
};

} // namespace test
