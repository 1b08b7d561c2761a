#include "engine/sound/VolumeFade.h"

#include <algorithm>

namespace {

// The share of a phase of that length passed after t seconds; a phase of no length is over at once.
float progress(float t, float length) { return length > 0.0f ? std::clamp(t / length, 0.0f, 1.0f) : 1.0f; }

float lerp(float from, float to, float s) { return from + s * (to - from); }

} // namespace

sVolumeFade::sVolumeFade(uint32_t fadeId, uint32_t now, float duck, float hold, float restore, float targetValue)
    : id(fadeId), target(targetValue), startTime(now), duckTime(duck), holdTime(hold), restoreTime(restore)
{
}

void sVolumeFade::step(uint32_t now)
{
    // Unsigned difference: a wrap of the clock still gives the true elapsed time.
    const float t = float(now - startTime) * 0.001f;
    switch (state) {
    case STATE_DUCKING:
        value = lerp(1.0f, target, progress(t, duckTime));
        if (t >= duckTime)
            enter(STATE_HOLDING, now);
        break;
    case STATE_HOLDING:
        value = target;
        if (holdTime > 0.0f && t >= holdTime)
            enter(STATE_RESTORING, now);
        break;
    case STATE_RESTORING:
        value = lerp(target, 1.0f, progress(t, restoreTime));
        if (t >= restoreTime)
            enter(STATE_DONE, now);
        break;
    default:
        value = 1.0f;
        break;
    }
}

void sVolumeFade::enter(int newState, uint32_t now)
{
    state = newState;
    startTime = now;
}
