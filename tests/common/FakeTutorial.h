#pragma once

#include "game/world/iTutorial.h"

namespace test {

// A tutorial whose production-boost flag the test sets.
class FakeTutorial : public Game::iTutorial
{
public:
    bool isProductionBoosted() const override { return productionBoosted; }

    bool productionBoosted = false;
};

} // namespace test
