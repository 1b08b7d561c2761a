#pragma once

#include "game/world/iLevelClock.h"

namespace test {

// The level loop's time step of the frame, set by the test.
class FakeLevelClock : public Game::iLevelClock
{
public:
    float getLevelTimeStep() const override { return step; }

    float step = 0.0f;
};

} // namespace test
