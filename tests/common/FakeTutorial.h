#pragma once

#include "game/world/iTutorial.h"

namespace test {

// A tutorial whose production-boost and enemies flags the test sets.
class FakeTutorial : public Game::iTutorial
{
public:
    bool isProductionBoosted() const override { return productionBoosted; }
    bool areEnemiesEnabled() const override { return enemiesEnabled; }

    bool productionBoosted = false;
    bool enemiesEnabled = true;
};

} // namespace test
