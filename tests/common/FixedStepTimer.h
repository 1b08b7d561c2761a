#pragma once

#include "engine/base/Time.h"

namespace test {

// A timer of fixed steps: every control under one that holds it steps by `delta` a frame, on both
// clocks, whatever the clock says.
class FixedStepTimer : public Timer
{
public:
    FixedStepTimer(const iTime& clock, float step) : Timer(clock), delta(step) {}
    float getGameDelta() const override { return delta; }
    float getAppDelta() const override { return delta; }

    float delta;
};

} // namespace test
