/*
 * Moves a parent control along up to seven curves, one for each animated channel. Loading settles
 * the flags; setCurves captures the target's look, fetches the curves and restarts; each update
 * then advances the time, applies the curves and loops or ends the run. Both apply rules share the
 * base record but read it differently: in the absolute rule it is the captured look, in the delta
 * rule the curve values applied last. The base therefore has to be captured before the first curve
 * values reach the target.
 */
#include "engine/ui/CurveController.h"

#include "engine/base/Format.h"
#include "engine/base/Random.h"
#include "engine/base/iCurve.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/ui/ControlTree.h"

#include <algorithm>

namespace {

// The flag keys in the order they are read.
constexpr struct
{
    const char* key;
    uint32_t flag;
} kFlagKeys[] = {
    {"set_end", cCurveController::FLAG_SET_END},
    {"use_game_timer", cCurveController::FLAG_USE_GAME_TIMER},
    {"auto_destroy", cCurveController::FLAG_AUTO_DESTROY},
    {"looped", cCurveController::FLAG_LOOPED},
    {"use_delta", cCurveController::FLAG_USE_DELTA},
    {"reversed", cCurveController::FLAG_REVERSED},
    {"endless", cCurveController::FLAG_ENDLESS},
    {"use_adsolute_position", cCurveController::FLAG_ABSOLUTE_POSITION},
    {"use_adsolute_scale", cCurveController::FLAG_ABSOLUTE_SCALE},
    {"use_adsolute_angle", cCurveController::FLAG_ABSOLUTE_ANGLE},
    {"use_adsolute_alpha", cCurveController::FLAG_ABSOLUTE_ALPHA},
};
// Covers the bits 0x1 to 0x400 of the flags above. A new flag has to widen this mask, or load
// strips it.
constexpr uint32_t kKnownFlags = 0x7FF;

// Indexed by eChannel, so the order has to follow the enum.
constexpr const char* kChannelNames[] = {"pos_x", "pos_y", "scale", "scale_x", "scale_y", "angle", "alpha"};

// What the target shows after a delta step: the present value moved from the old stored value to
// the new one by ratio; a stored 0 gives the new value itself.
float rescale(float present, float stored, float next) { return stored == 0.0f ? next : present / stored * next; }

} // namespace

cCurveController::cCurveController(UI::cControl* parent, uint32_t flags, const RBS::String& name)
    : UI::cControl(parent), m_target(parent), m_name(name), m_flags(flags)
{
    activate();
}

void cCurveController::load(const iIni& ini, const RBS::String& section)
{
    UI::cControl::load(ini, section);
    for (const auto& entry : kFlagKeys)
    {
        const RBS::String& text = ini.getValue(section, entry.key);
        if (text.isEmpty())
            continue;
        int on = 0;
        fromString(on, text);
        // A given 0 clears the bit: flags 0x9 with "looped" at 0 become 0x1.
        m_flags = on != 0 ? (m_flags | entry.flag) : (m_flags & ~entry.flag);
    }
    m_flags &= kKnownFlags;
    // Read after the flags, because setCurves captures the base by the absolute flags and restarts
    // by the direction and delta flags.
    const RBS::String& curveSet = ini.getValue(section, "curve");
    const RBS::String& folder = ini.getValue(section, "folder");
    if (!curveSet.isEmpty() && !folder.isEmpty())
        setCurves(curveSet, folder);
}

void cCurveController::update()
{
    UI::cControl::update();
    if (m_finished)
        return;
    const float step = timeStep();
    m_time += isReversed() ? -step : step;
    if (!isAtEnd())
    {
        apply(m_time);
        return;
    }
    if (hasFlag(FLAG_LOOPED))
    {
        const float period = m_end - m_start;
        // Keeps the overshoot: with a length of 2.0 a time of 2.1 goes on at 0.1, and in reverse
        // -0.1 goes on at 1.9.
        m_time += isReversed() ? period : -period;
        apply(m_time);
        return;
    }
    // With FLAG_SET_END finish applies the end values itself.
    if (!hasFlag(FLAG_SET_END))
        apply(endOfTravel());
    // Comes last, since finish may hand this controller over for deletion.
    finish();
}

float cCurveController::timeStep() const
{
    return (hasFlag(FLAG_USE_GAME_TIMER) ? getGameDelta() : getAppDelta()) * speed;
}

void cCurveController::setCurves(const RBS::String& curveSet, const RBS::String& folder)
{
    // Has to come before restart puts curve values on the target, or they would become part of the
    // base.
    captureBase();
    const RBS::String prefix = folder.isEmpty() ? RBS::String() : folder + ".";
    iResourceManager& resources = *iResourceManager::getInstance();
    for (int channel = 0; channel < CHANNEL_COUNT; ++channel)
        m_curves[channel] = resources.getCurve(curveSet, prefix + kChannelNames[channel]);
    m_start = 0.0f;
    m_end = getLength();
    restart();
}

void cCurveController::setBase(const sTransformState& base)
{
    if (!hasFlag(FLAG_ABSOLUTE_POSITION))
        m_base.position = base.position;
    if (!hasFlag(FLAG_ABSOLUTE_SCALE))
        m_base.scale = base.scale;
    if (!hasFlag(FLAG_ABSOLUTE_ANGLE))
        m_base.angle = base.angle;
    if (!hasFlag(FLAG_ABSOLUTE_ALPHA))
        m_base.alpha = base.alpha;
}

void cCurveController::captureBase()
{
    if (m_target)
        setBase({m_target->getPosition(), m_target->getScale(), m_target->getAngle(), m_target->getAlpha()});
}

void cCurveController::restart()
{
    m_finished = false;
    setOwnWorkIdle(false);
    m_time = isReversed() ? m_end : m_start;
    // Absolute in both modes, because this is where the captured base and the curves are combined.
    // In delta mode the base is then overwritten with the bare curve values, so that the next step
    // can measure the target against them.
    applyAbsolute(m_time);
    if (hasFlag(FLAG_USE_DELTA))
        resetDeltaBases(m_time);
}

void cCurveController::finish()
{
    if (m_finished)
        return;
    // Set before the event, so a listener that calls finish again changes nothing.
    m_finished = true;
    setOwnWorkIdle(true);
    if (hasFlag(FLAG_SET_END))
        apply(endOfTravel());
    finished.fire(this);
    // Read after the event, so a listener can still call keepWhenFinished. One that only calls
    // restart does not stop the deletion.
    if (hasFlag(FLAG_AUTO_DESTROY))
        UI::deleteControl(this);
}

void cCurveController::setPhase(float t)
{
    // t is not clamped. During a run the update adds a time step as well, so the values shown lie
    // one step further in the direction of travel.
    m_time = m_start + (m_end - m_start) * t;
    update();
}

void cCurveController::setRandomTime()
{
    m_time = Math::random(m_start, m_end);
    update();
}

float cCurveController::getLength() const
{
    float length = kNoLength;
    for (const iCurve* curve : m_curves)
        if (curve)
            length = std::max(length, curve->getMaxPosition());
    return length;
}

// Endless wins over looped: the time runs on past the end and is not wrapped.
bool cCurveController::isAtEnd() const
{
    if (hasFlag(FLAG_ENDLESS))
        return false;
    return isReversed() ? m_time <= m_start : m_time >= m_end;
}

float cCurveController::value(eChannel channel, float x, float fallback) const
{
    return m_curves[channel] ? m_curves[channel]->getValue(x) : fallback;
}

// A uniform scale curve overrides both axis curves. The base is a factor and is turned into
// percent to match the curves, so an axis without a curve comes back unchanged: 0.5 becomes 50 and
// then 0.5 again.
Vector2 cCurveController::curveScale(float x, const Vector2& base) const
{
    if (has(CHANNEL_SCALE))
    {
        const float scale = m_curves[CHANNEL_SCALE]->getValue(x) / 100.0f;
        return Vector2(scale, scale);
    }
    return Vector2(value(CHANNEL_SCALE_X, x, base.x * 100.0f) / 100.0f,
                   value(CHANNEL_SCALE_Y, x, base.y * 100.0f) / 100.0f);
}

void cCurveController::apply(float x)
{
    if (hasFlag(FLAG_USE_DELTA))
        applyDelta(x);
    else
        applyAbsolute(x);
}

void cCurveController::applyAbsolute(float x)
{
    if (!m_target)
        return;
    if (hasPosition())
        m_target->setPosition(m_base.position + Vector2(value(CHANNEL_POS_X, x, 0.0f), value(CHANNEL_POS_Y, x, 0.0f)));
    if (has(CHANNEL_SCALE) || hasAxisScale())
    {
        const Vector2 factor = curveScale(x, Vector2(1.0f, 1.0f));
        m_target->setScale(Vector2(m_base.scale.x * factor.x, m_base.scale.y * factor.y));
    }
    if (has(CHANNEL_ANGLE))
        m_target->setAngle(m_base.angle + m_curves[CHANNEL_ANGLE]->getValue(x));
    // A curve value of 255 keeps the base alpha; 127.5 on a base of 0.5 gives 0.25.
    if (has(CHANNEL_ALPHA))
        m_target->setAlpha(std::clamp(m_curves[CHANNEL_ALPHA]->getValue(x) / 255.0f * m_base.alpha, 0.0f, 1.0f));
}

void cCurveController::applyDelta(float x)
{
    if (!m_target)
        return;
    if (hasPosition())
    {
        // The part of the position that does not come from the curve. A target at 110 with a
        // stored 10 gives 100, so a curve value of 25 puts it at 125; had something else moved it
        // to 115, it would go to 130. An axis without a curve falls back to its stored value and
        // so stays put.
        const Vector2 moved = m_target->getPosition() - m_base.position;
        m_base.position =
            Vector2(value(CHANNEL_POS_X, x, m_base.position.x), value(CHANNEL_POS_Y, x, m_base.position.y));
        m_target->setPosition(moved + m_base.position);
    }
    if (has(CHANNEL_SCALE) || hasAxisScale())
    {
        const Vector2 present = m_target->getScale();
        const Vector2 stored = m_base.scale;
        // The target changes by the ratio of new to stored: shown 1.0, stored 0.5 and new 0.75
        // give 1.5.
        m_base.scale = curveScale(x, stored);
        m_target->setScale(
            Vector2(rescale(present.x, stored.x, m_base.scale.x), rescale(present.y, stored.y, m_base.scale.y)));
    }
    if (has(CHANNEL_ANGLE))
    {
        const float turned = m_target->getAngle() - m_base.angle;
        m_base.angle = m_curves[CHANNEL_ANGLE]->getValue(x);
        m_target->setAngle(turned + m_base.angle);
    }
    if (has(CHANNEL_ALPHA))
    {
        const float stored = m_base.alpha;
        m_base.alpha = m_curves[CHANNEL_ALPHA]->getValue(x) / 255.0f;
        m_target->setAlpha(rescale(m_target->getAlpha(), stored, m_base.alpha));
    }
}

// Absent curves get the neutral values that match what applyAbsolute did without them: 0 for
// offsets and angle, 1 for scale and alpha.
void cCurveController::resetDeltaBases(float x)
{
    m_base.position = Vector2(value(CHANNEL_POS_X, x, 0.0f), value(CHANNEL_POS_Y, x, 0.0f));
    m_base.scale = curveScale(x, Vector2(1.0f, 1.0f));
    m_base.angle = value(CHANNEL_ANGLE, x, 0.0f);
    m_base.alpha = value(CHANNEL_ALPHA, x, 255.0f) / 255.0f;
}
