#pragma once

#include "engine/base/Singleton.h"

namespace Game {

// What the level, its loop, the tutorial and its skip panel ask of the contextual hints
// (implementation: the tutorial hint manager, when the level has one). Callers without hints take
// the plain case: the timer runs, nothing locks the tutorial, nothing is closed or skipped.
class iTutorialHints : public Singleton<iTutorialHints>
{
public:
    // False while the shown hint stops the level time (callers without hints take it as true).
    virtual bool isTimerAllowed() const = 0;
    // The mouse is over the shown hint: clicks there do not reach the level.
    virtual bool isMouseOver() const = 0;
    // While off (the level is paused), update does nothing.
    virtual bool isEnabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    // One frame of the hints, with the level's frame time in seconds.
    virtual void update(float timeStep) = 0;
    // The shown hint gives way (a tutorial step begins); nothing when none is shown.
    virtual void closeCurrentHint() = 0;
    // A shown hint holds the tutorial's next step back.
    virtual bool locksTutorial() const = 0;
    // The tutorial was skipped: the hints start over as in a level without tutorial.
    virtual void skipHints() = 0;
};

} // namespace Game
