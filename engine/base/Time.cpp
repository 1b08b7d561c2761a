/*
 * Advances the frame clock and the timers scaled from it. Each iTime::update turns the elapsed
 * milliseconds into the real, game and app deltas, then has the timers pull the new values through
 * the getters, so the timers must come last. A timer made between two updates computes its deltas
 * from the current step in its constructor.
 */
#include "engine/base/Time.h"

#include "engine/base/iLogManager.h"

namespace {

const char* const kLogName = "game";

// Writes a notice line from a destructor, where an error of the log must not escape.
void writeNoticeNoThrow(const char* text) noexcept
{
    try {
        writeLogLine(kLogName, eLogLevel::Notice, text);
    } catch (...) {
        // Nothing is left to report to.
    }
}

} // namespace

// ---- Timer ----

Timer::Timer(const iTime& clock) : m_clock(clock)
{
    Timer::update();
}

void Timer::update()
{
    m_gameDelta = m_clock.getGameDelta() * (m_paused ? 0.0f : m_gameScale);
    m_appDelta = m_clock.getAppDelta() * m_appScale;
}

void Timer::setGameScale(float scale)
{
    m_gameScale = scale;
    update();
}

void Timer::setAppScale(float scale)
{
    m_appScale = scale;
    update();
}

void Timer::setPaused(bool paused)
{
    m_paused = paused;
    update();
}

// ---- iTime ----

iTime::iTime()
{
    writeLogLine(kLogName, eLogLevel::Notice, "  initialize system timer parameters");
}

iTime::~iTime()
{
    writeNoticeNoThrow("  destroy all timers");
    // Cleared by hand so that the timers go between the two notices; the map itself is destroyed
    // only after this body.
    m_timers.clear();
    writeNoticeNoThrow("  restore system timer parameters");
}

void iTime::update()
{
    const uint32_t now = getSystemTime();
    const uint32_t elapsed = now - m_frameTime; // unsigned: a wrap of the counter gives the true difference
    m_frameTime = now;

    m_realDelta = float(double(elapsed) * 0.001);
    const float step = m_realDelta > m_maxDelta ? m_maxDelta : m_realDelta;
    m_gameDelta = m_gameSpeed * step;
    m_appDelta = m_appSpeed * step;

    m_secondAccumulator += elapsed;
    ++m_frameCount;
    // Only more than 1000 ms closes the count: at 990, a 16 ms frame gives 1006, so m_fps is set
    // and 6 ms carry over.
    if (m_secondAccumulator > 1000) {
        m_fps = m_frameCount;
        m_frameCount = 0;
        m_secondAccumulator %= 1000;
    }

    if (m_forcedFrames > 0) {
        m_gameDelta = m_forcedDelta;
        m_appDelta = m_forcedDelta;
        --m_forcedFrames;
    }

    for (auto& entry : m_timers)
        entry.second->update();
}

void iTime::skipFrames(uint32_t n)
{
    // One extra because the update below uses one up: n = 2 stores 3 and leaves 2 for later
    // updates.
    m_forcedFrames = n + 1;
    update();
}

Timer* iTime::getTimer(const RBS::String& name)
{
    auto found = m_timers.find(name);
    if (found == m_timers.end())
        found = m_timers.emplace(name, std::make_unique<Timer>(*this)).first;
    return found->second.get();
}
