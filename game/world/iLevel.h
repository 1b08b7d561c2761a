#pragma once

#include "engine/base/Singleton.h"

namespace Game {

// The level as the objects and effects reach it. Implemented by the level; while none exists
// callers skip what they would tell it.
class iLevel : public Singleton<iLevel>
{
public:
    // The flying-ship effects now in flight keep the level from ending: each adds 1 when it starts
    // and takes 1 off when it ends.
    virtual void changeFlyingShips(int delta) = 0;
    virtual int getFlyingShips() const = 0;
};

} // namespace Game
