#pragma once

#include "engine/base/Singleton.h"
#include "engine/base/String.h"

#include <cstdint>
#include <map>
#include <memory>

class iTime;

// A named view of the clock with its own pause flag and speed factors. Made and owned
// by iTime::getTimer; the pointer stays valid until the clock is destroyed.
class Timer
{
public:
    // Computes both deltas from the clock at once.
    explicit Timer(const iTime& clock);
    virtual ~Timer() = default;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Game delta = clock game delta x (0 when paused, else game scale);
    // app delta = clock app delta x app scale. The pause stops only the game delta.
    virtual void update();
    virtual float getGameDelta() const { return m_gameDelta; }
    virtual float getAppDelta() const { return m_appDelta; }
    virtual float getGameScale() const { return m_gameScale; }
    // The setters store the value and update at once, so the new deltas hold for the rest of the frame.
    virtual void setGameScale(float scale);
    virtual float getAppScale() const { return m_appScale; }
    virtual void setAppScale(float scale);
    virtual void setPaused(bool paused);
    virtual bool isPaused() const { return m_paused; }

private:
    const iTime& m_clock;
    bool m_paused = false;
    float m_appScale = 1.0f;
    float m_gameScale = 1.0f;
    float m_gameDelta = 0.0f;
    float m_appDelta = 0.0f;
};

// The engine's single source of frame time. update() runs once per frame; everything
// else reads the steps it computed. The system time comes from getSystemTime, which an
// implementation supplies: cTime (engine/os) from the monotonic clock, cManualTime
// (engine/base/ManualTime.h) from a value that tests step by hand.
// Main thread only, except getSystemTime, which must touch no member of iTime.
class iTime : public Singleton<iTime>
{
public:
    static constexpr float kInitialDelta = 0.004f;
    static constexpr float kForcedDelta = 0.0001f;
    static constexpr float kMaxDelta = 0.1f;

    // Deletes every timer; logs "  destroy all timers" and "  restore system timer parameters".
    ~iTime() override;

    // One clock step: elapsed = system time - frame time (unsigned 32-bit, so a wrap of the counter
    // gives the true small difference); real delta = elapsed x 0.001; the scaled deltas use at most
    // 0.1 s; fps counts the frames of each passed second; forced frames override the scaled deltas;
    // then every timer updates, in name order.
    virtual void update();
    // System time read by the last update (at construction: the time then).
    virtual uint32_t getFrameTime() const { return m_frameTime; }
    // Frames counted over the last completed second.
    virtual uint32_t getFps() const { return m_fps; }
    // Seconds; 0.004 until the first update.
    virtual float getRealDelta() const { return m_realDelta; }
    virtual float getGameDelta() const { return m_gameDelta; }
    virtual float getAppDelta() const { return m_appDelta; }
    // Speeds take effect at the next update.
    virtual float getGameSpeed() const { return m_gameSpeed; }
    virtual void setGameSpeed(float speed) { m_gameSpeed = speed; }
    virtual float getAppSpeed() const { return m_appSpeed; }
    virtual void setAppSpeed(float speed) { m_appSpeed = speed; }
    // Runs update at once; that update and the next n carry the forced delta (0.0001 s) in both
    // scaled deltas.
    virtual void skipFrames(uint32_t n);
    // The timer of that name (case-sensitive), made on first request. The clock owns it.
    virtual Timer* getTimer(const RBS::String& name);
    // Milliseconds of a monotonic counter that wraps at 2^32. Safe from any thread.
    virtual uint32_t getSystemTime() const = 0;

protected:
    // Sets the initial values and logs "  initialize system timer parameters" to "game". The frame
    // time starts at 0: the implementation's constructor sets it with setFrameTime(getSystemTime()).
    iTime();
    void setFrameTime(uint32_t time) { m_frameTime = time; }

private:
    uint32_t m_frameTime = 0;
    uint32_t m_fps = 0;
    uint32_t m_frameCount = 0;
    uint32_t m_secondAccumulator = 0;
    float m_gameSpeed = 1.0f;
    float m_appSpeed = 1.0f;
    float m_realDelta = kInitialDelta;
    float m_gameDelta = kInitialDelta;
    float m_appDelta = kInitialDelta;
    uint32_t m_forcedFrames = 0;
    float m_forcedDelta = kForcedDelta;
    float m_maxDelta = kMaxDelta;
    std::map<RBS::String, std::unique_ptr<Timer>> m_timers;
};
