/*
 * Holds the frame rate down by sleeping in endFrame for whatever remains of a period chosen by
 * window state. The time counts from beginFrame, so that has to run first in every frame.
 */
#include "engine/platform/FramePacer.h"

#include "engine/base/Format.h"
#include "engine/base/iSettings.h"
#include "engine/os/Clock.h"

namespace {

class cSystemClock : public cFramePacer::iClock
{
public:
    uint32_t now() override { return os::getTickCount(); }
    void sleep(uint32_t milliseconds) override { os::sleepMs(milliseconds); }
    void setThreadPriority(os::eThreadPriority priority) override { os::setCurrentThreadPriority(priority); }
};

// Integer division rounds the period down: a limit of 60 gives 16 ms, and a limit above 1000 gives
// 0, which means no wait. The test also avoids dividing by zero.
uint32_t periodOf(unsigned limit) { return limit ? 1000u / limit : 0u; }

} // namespace

cFramePacer::iClock& cFramePacer::getSystemClock()
{
    static cSystemClock clock;
    return clock;
}

sFramePeriods sFramePeriods::fromSettings(const iSettings& settings)
{
    unsigned frame = 0;
    fromString(frame, settings.get("Sleep", "max_fps"));
    unsigned minimized = frame;
    unsigned inactive = frame;
    unsigned lostDevice = frame;
    fromString(minimized, settings.get("Sleep", "max_fps_minimized"));
    fromString(inactive, settings.get("Sleep", "max_fps_inactive"));
    fromString(lostDevice, settings.get("Sleep", "max_fps_lost_device"));
    return {periodOf(frame), periodOf(minimized), periodOf(inactive), periodOf(lostDevice)};
}

void cFramePacer::endFrame(const sWindowState& state)
{
    uint32_t period = m_periods.lostDevice;
    bool framePeriod = false;
    if (state.minimized && state.throttling)
        period = m_periods.minimized;
    else if (!state.active && state.throttling)
        period = m_periods.inactive;
    else if (state.deviceReady)
    {
        period = m_periods.frame;
        framePeriod = true;
    }

    // Unsigned subtraction stays right when the counter wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
    const uint32_t elapsed = m_clock.now() - m_frameStart;
    if (elapsed < period)
        m_clock.sleep(period - elapsed);

    // The priority changes after the sleep, so a new window state affects it from the end of this
    // frame.
    if (framePeriod)
        restoreNormalPriority();
    else if (!m_priorityLowered)
    {
        m_priorityLowered = true;
        m_clock.setThreadPriority(os::eThreadPriority::BelowNormal);
    }
}

void cFramePacer::restoreNormalPriority()
{
    if (!m_priorityLowered)
        return;
    m_priorityLowered = false;
    m_clock.setThreadPriority(os::eThreadPriority::Normal);
}
