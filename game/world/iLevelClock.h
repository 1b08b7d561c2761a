#pragma once

#include "engine/base/Singleton.h"

namespace Game {

// The level loop's game time of the current frame, as objects advance their work by it: the frame
// time while the level is in play and not paused, 0 otherwise. Implemented by the level loop;
// while none exists objects read 0.
class iLevelClock : public Singleton<iLevelClock>
{
public:
    virtual float getLevelTimeStep() const = 0;
};

} // namespace Game
