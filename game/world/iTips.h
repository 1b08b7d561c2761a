#pragma once

#include "engine/base/Singleton.h"
#include "engine/base/String.h"

// The tips of the level panels as the game sees them (implementation: the application's tip
// manager).
class iTips : public Singleton<iTips>
{
public:
    // The text of the level's least shown tip, which counts as shown once more; empty when the
    // level has none.
    virtual RBS::String getTip(int level) = 0;
};
