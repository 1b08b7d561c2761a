#pragma once

#include "engine/base/Time.h"

#include <atomic>
#include <cstdint>

// A clock whose system time is set by hand: for tests and headless runs that need a fixed-step
// clock. The time is atomic, so another thread (the sound thread) may read it.
class cManualTime : public iTime
{
public:
    // The system time and the frame time both start at `start` milliseconds.
    explicit cManualTime(uint32_t start = 0) : m_now(start) { setFrameTime(start); }

    uint32_t getSystemTime() const override { return m_now.load(std::memory_order_relaxed); }

    void setSystemTime(uint32_t time) { m_now.store(time, std::memory_order_relaxed); }
    // Moves the system time on (wrapping at 2^32) without updating the clock.
    void advance(uint32_t milliseconds) { setSystemTime(getSystemTime() + milliseconds); }
    // One frame of the given length: advance, then update.
    void step(uint32_t milliseconds)
    {
        advance(milliseconds);
        update();
    }

private:
    std::atomic<uint32_t> m_now;
};
