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
    // On at start; switched by the tutorial commands "start_timer" and "stop_timer". The level time
    // runs only while it is on (callers without a tutorial take it as on).
    virtual bool isTimerEnabled() const = 0;
    // The index of the running step, -1 when none.
    virtual int getCurrentStep() const = 0;
    // The mouse is over the tutorial's window: clicks there do not reach the level.
    virtual bool isMouseOver() const = 0;
    // While off (the level is paused), update does nothing.
    virtual bool isEnabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    // One frame of the tutorial, with the level's frame time in seconds.
    virtual void update(float timeStep) = 0;
};

} // namespace Game
