#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/DelegateList.h"
#include "engine/ui/Control.h"
#include "engine/ui/TransformState.h"

#include <array>
#include <cstdint>

class iCurve;

// An invisible control that animates its parent along curves of a curve set: position, scale,
// angle and alpha over time, on the game or the application clock, once, looped, backwards or
// endlessly. Curve units: offsets for position, percent for scale, degrees for angle, 0..255 for
// alpha.
//
// Absolute rule: the target shows base + curve (scale and alpha multiply). Delta rule: the base
// fields keep the curve values applied last and the target moves by the change only, so other
// movers of the target keep their effect. Where a stored scale or alpha is 0 the new value is set
// directly, so a curve through 0 never gives the target a non-finite value.
//
// The run ends once: the finished event fires with the controller, which then, with
// FLAG_AUTO_DESTROY, deletes itself through deferred deletion; its owner must not use it after.
// Main thread only.
class cCurveController final : public UI::cControl
{
public:
    // The ini keys keep their historic spelling ("adsolute").
    enum eFlag : uint32_t
    {
        FLAG_SET_END = 0x1,            // "set_end": finished from outside, first apply the end values
        FLAG_USE_GAME_TIMER = 0x2,     // "use_game_timer": else the application clock
        FLAG_AUTO_DESTROY = 0x4,       // "auto_destroy"
        FLAG_LOOPED = 0x8,             // "looped"
        FLAG_USE_DELTA = 0x10,         // "use_delta"
        FLAG_REVERSED = 0x20,          // "reversed"
        FLAG_ENDLESS = 0x40,           // "endless": never reaches the end
        FLAG_ABSOLUTE_POSITION = 0x80, // "use_adsolute_position": the base position stays (0, 0)
        FLAG_ABSOLUTE_SCALE = 0x100,   // "use_adsolute_scale"
        FLAG_ABSOLUTE_ANGLE = 0x200,   // "use_adsolute_angle"
        FLAG_ABSOLUTE_ALPHA = 0x400,   // "use_adsolute_alpha"
    };
    // The end of a run without curves: the first update finishes it.
    static constexpr float kNoLength = -1000000.0f;

    using FinishedEvent = DelegateList<iDelegate1<void, cCurveController*>>;
    FinishedEvent finished;

    // Under the parent, which becomes the target; active at once.
    cCurveController(UI::cControl* parent, uint32_t flags = 0, const RBS::String& name = RBS::String());

    // The control keys, then the flag keys (an absent key keeps its bit), then "curve" and
    // "folder": when both are given, setCurves.
    void load(const iIni& ini, const RBS::String& section) override;
    // Advances the time by the clock's step times the speed and applies the curves; at the end
    // wraps (looped) or finishes.
    void update() override;

    // captureBase, the seven curves "<folder>.pos_x", ... of the set (null where absent; a set that
    // is not loaded throws the resource manager's error), start 0, end getLength, restart.
    void setCurves(const RBS::String& curveSet, const RBS::String& folder);
    // The channels not marked absolute take their base from the record.
    void setBase(const sTransformState& base);
    // The channels not marked absolute take their base from what the target shows now.
    void captureBase();
    // Back to the start (the end when reversed), the curves applied there.
    void restart();
    // Ends the run now: the end values when FLAG_SET_END, the finished event, auto destruction.
    // Nothing when already finished.
    void finish();
    // Drops FLAG_AUTO_DESTROY, for an owner that keeps and restarts it.
    void keepWhenFinished() { m_flags &= ~FLAG_AUTO_DESTROY; }
    // time = start + (end - start) * t, then one update.
    void setPhase(float t);
    // A random time in start..end, then one update.
    void setRandomTime();
    // The last point of the longest curve; kNoLength without curves.
    float getLength() const;
    bool isAtEnd() const;

    bool isFinished() const { return m_finished; }
    float getTime() const { return m_time; }
    float getStart() const { return m_start; }
    float getEnd() const { return m_end; }
    uint32_t getFlags() const { return m_flags; }
    const RBS::String& getName() const { return m_name; }
    UI::cControl* getTarget() const { return m_target; }
    // Factor on every time step.
    float speed = 1.0f;

private:
    enum eChannel
    {
        CHANNEL_POS_X,
        CHANNEL_POS_Y,
        CHANNEL_SCALE,
        CHANNEL_SCALE_X,
        CHANNEL_SCALE_Y,
        CHANNEL_ANGLE,
        CHANNEL_ALPHA,
        CHANNEL_COUNT
    };

    bool has(eChannel channel) const { return m_curves[channel] != nullptr; }
    bool hasFlag(uint32_t flag) const { return (m_flags & flag) != 0; }
    bool hasPosition() const { return has(CHANNEL_POS_X) || has(CHANNEL_POS_Y); }
    bool hasAxisScale() const { return has(CHANNEL_SCALE_X) || has(CHANNEL_SCALE_Y); }
    // The curve's value at x, or the fallback without the curve.
    float value(eChannel channel, float x, float fallback) const;
    // The scale the curves give at x, the base's components where no curve applies.
    Vector2 curveScale(float x, const Vector2& base) const;
    void apply(float x);
    void applyAbsolute(float x);
    void applyDelta(float x);
    void resetDeltaBases(float x);
    bool isReversed() const { return hasFlag(FLAG_REVERSED); }
    float endOfTravel() const { return isReversed() ? m_start : m_end; }
    float timeStep() const;

    UI::cControl* m_target;
    RBS::String m_name;
    sTransformState m_base;
    std::array<iCurve*, CHANNEL_COUNT> m_curves{};
    float m_start = 0.0f;
    float m_end = 0.0f;
    float m_time = 0.0f;
    // The apply rule, the clock and the direction are read from the flags.
    uint32_t m_flags;
    bool m_finished = false;
};
