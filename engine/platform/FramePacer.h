#pragma once

#include "engine/os/Thread.h"

#include <cstdint>

class iSettings;

// The frame periods in milliseconds, by the window's state; 0 means no waiting.
struct sFramePeriods
{
    uint32_t frame = 0;
    uint32_t minimized = 0;
    uint32_t inactive = 0;
    uint32_t lostDevice = 0;

    // From section "Sleep": "max_fps" (default 0), then "max_fps_minimized", "max_fps_inactive" and
    // "max_fps_lost_device", each with max_fps as its default. A period is 1000 / limit in integer
    // division, and 0 for a limit of 0.
    static sFramePeriods fromSettings(const iSettings& settings);
};

// What picks a frame's period.
struct sWindowState
{
    bool minimized = false;
    bool active = true;
    // Off while loading: a minimized or inactive window then runs at the frame period.
    bool throttling = true;
    bool deviceReady = true;
};

// Sleeps out the rest of each frame period, measured from the start of the frame, and keeps the
// thread's priority matching the period: normal with the frame period, below normal with any other
// (the game runs in the background). The priority is set only when it changes, and is normal again
// when the pacer goes.
class cFramePacer
{
public:
    // The system services the pacing uses; tests give a fake.
    class iClock
    {
    public:
        virtual ~iClock() = default;
        // Milliseconds of a monotonic counter that wraps at 2^32.
        virtual uint32_t now() = 0;
        virtual void sleep(uint32_t milliseconds) = 0;
        virtual void setThreadPriority(os::eThreadPriority priority) = 0;
    };

    // The monotonic clock, sleep and thread priority of the system.
    static iClock& getSystemClock();

    explicit cFramePacer(iClock& clock = getSystemClock()) : m_clock(clock) {}
    ~cFramePacer() { restoreNormalPriority(); }
    cFramePacer(const cFramePacer&) = delete;
    cFramePacer& operator=(const cFramePacer&) = delete;

    void setPeriods(const sFramePeriods& periods) { m_periods = periods; }
    const sFramePeriods& getPeriods() const { return m_periods; }
    // Notes the start of a frame (before the message pump).
    void beginFrame() { m_frameStart = m_clock.now(); }
    // Picks the period: minimized and throttling, the minimized one; else inactive and throttling,
    // the inactive one; else, with the device ready, the frame period; else the lost-device one.
    // Sleeps what is left of it (a frame that took longer is not followed by a sleep), then sets
    // the priority.
    void endFrame(const sWindowState& state);
    // Normal priority again when it was lowered.
    void restoreNormalPriority();
    bool isPriorityLowered() const { return m_priorityLowered; }

private:
    iClock& m_clock;
    sFramePeriods m_periods;
    uint32_t m_frameStart = 0;
    bool m_priorityLowered = false;
};
