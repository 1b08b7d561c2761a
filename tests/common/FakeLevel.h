#pragma once

#include "game/world/iLevel.h"

namespace test {

// The level's counts, kept as they are told.
class FakeLevel : public Game::iLevel
{
public:
    void changeFlyingShips(int delta) override { flyingShips += delta; }
    int getFlyingShips() const override { return flyingShips; }

    int flyingShips = 0;
};

} // namespace test
