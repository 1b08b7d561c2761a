#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/DelegateList.h"
#include "engine/ui/Control.h"

namespace Game {

// The base of the effects an obstacle (or a product, artifact or skill holder) plays at a moment of
// its life. The owner makes it, loads it, hides the pictures it stands in for, and hears the
// finished event, which fires once, with the effect, when it is over; the owner then deletes it
// (in its finished handler, or in its own deinit).
class iFxObstacle : public UI::cControl
{
public:
    using FinishedEvent = DelegateList<iDelegate1<void, iFxObstacle*>>;

    FinishedEvent finished;

    explicit iFxObstacle(UI::cControl* parent) : UI::cControl(parent) {}

    // The owner's work progress 0..1; no effect uses it.
    virtual void setProgress(float /*progress*/) {}
    // Whether the effect stands in for the owner's stand or clean pictures while it plays.
    virtual bool hidesStandPicture() const { return false; }
    virtual bool hidesCleanPicture() const { return false; }

    bool isOver() const { return m_over; }

protected:
    // Fires the finished event the first time only, however long the owner keeps the effect.
    void end()
    {
        if (m_over)
            return;
        m_over = true;
        finished.fire(this);
    }

private:
    bool m_over = false;
};

} // namespace Game
