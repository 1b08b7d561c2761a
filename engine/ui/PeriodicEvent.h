#pragma once

#include "engine/base/DelegateList.h"
#include "engine/ui/Control.h"

#include <cstdint>

// A timer in the control tree: calls its tick delegates every period of game or application time,
// a given number of times or endlessly, then its finished delegates, and may delete itself. Being a
// control it waits while it is not active in the tree and follows its parent's timer.
//
// The creator makes it with createControl, subscribes and activates it. At most one tick comes per
// frame; time left over is kept, so a long frame is caught up one tick per frame.
class cPeriodicEvent : public UI::cControl
{
public:
    using Event = DelegateList<iDelegate1<void, cPeriodicEvent*>>;

    enum eFlag : unsigned
    {
        FLAG_ENDLESS = 1,           // the count is ignored
        FLAG_FIRE_AT_START = 2,     // the first tick comes as soon as it is activated
        FLAG_APPLICATION_CLOCK = 4, // ticks go on while the game clock is paused
        FLAG_AUTO_DELETE = 8,       // deletes itself when finished
    };

    // A count of 0 acts as 1.
    cPeriodicEvent(UI::cControl* parent, float period, int32_t count, unsigned flags);

    // The children, then the time step and at most one tick.
    void update() override;
    // A tick when a full period is already due (the first one with FLAG_FIRE_AT_START).
    void onActivate() override;

    bool isFinished() const { return m_finished; }
    int32_t getCount() const { return m_count; }

    Event onTick;
    // Once, after the last tick; never for an endless event.
    Event onFinished;

private:
    void tickWhenDue();
    void tick();
    void finish();

    bool m_finished = false;
    unsigned m_flags;
    int32_t m_count;
    float m_period;
    float m_elapsed;
};
