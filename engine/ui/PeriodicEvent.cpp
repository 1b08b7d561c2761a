/*
 * Adds up frame time and fires onTick when a period is full, from update or on activation; the
 * last counted tick leads to finish.
 */
#include "engine/ui/PeriodicEvent.h"

#include "engine/ui/ControlTree.h"

cPeriodicEvent::cPeriodicEvent(UI::cControl* parent, float period, int32_t count, unsigned flags)
    : UI::cControl(parent),
      m_flags(flags),
      m_count(count),
      m_period(period),
      m_elapsed((flags & FLAG_FIRE_AT_START) ? period : 0.0f)
{}

void cPeriodicEvent::update()
{
    UI::cControl::update();
    if (m_finished)
        return;
    m_elapsed += (m_flags & FLAG_APPLICATION_CLOCK) ? getAppDelta() : getGameDelta();
    tickWhenDue();
}

void cPeriodicEvent::onActivate()
{
    if (!m_finished)
        tickWhenDue();
}

void cPeriodicEvent::tickWhenDue()
{
    if (m_period <= m_elapsed)
    {
        tick();
        m_elapsed -= m_period;
    }
}

void cPeriodicEvent::tick()
{
    onTick.fire(this);
    if (m_flags & FLAG_ENDLESS)
        return;
    // A count of 3 falls to 2, 1 and 0, finishing on the third tick.
    if (m_count != 0 && --m_count != 0)
        return;
    finish();
}

void cPeriodicEvent::finish()
{
    // Set first, so an onFinished handler that activates the event again causes no further tick.
    m_finished = true;
    deactivate();
    onFinished.fire(this);
    if (m_flags & FLAG_AUTO_DELETE)
        UI::deleteControl(this);
}
