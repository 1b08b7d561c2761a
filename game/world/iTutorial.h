#pragma once

#include "engine/base/Singleton.h"

namespace Game {

// What the level's managers ask of the tutorial (implementation: the tutorial, when the level has
// one).
class iTutorial : public Singleton<iTutorial>
{
public:
    // Set by the tutorial command "boost_production", cleared by "unboost_production".
    virtual bool isProductionBoosted() const = 0;
    // Whether the spawners may send enemies now (callers without a tutorial take it as on).
    virtual bool areEnemiesEnabled() const = 0;
};

} // namespace Game
