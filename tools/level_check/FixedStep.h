#pragma once

#include "engine/base/Time.h"

// Game and application steps of exactly 1/60 s, whatever the clock says.
class FixedStep : public Timer
{
public:
    static constexpr float kStep = 1.0f / 60.0f;

    explicit FixedStep(const iTime& clock) : Timer(clock) {}
    float getGameDelta() const override { return kStep; }
    float getAppDelta() const override { return kStep; }
};
