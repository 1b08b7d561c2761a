/*
 * Fades a splash picture in and out with a small state machine that uses the control's alpha as
 * its progress. Loading leaves the screen hidden and idle; start arms it, and each update then
 * makes one step through appearing, showing and disappearing to done, where it hides itself. A
 * skip jumps straight to disappearing with another duration.
 */
#include "app/logo/LogoScreen.h"

#include "engine/base/Format.h"
#include "engine/base/iIni.h"
#include "engine/base/iLogManager.h"
#include "engine/ui/ControlLayout.h"
#include "engine/ui/IniKey.h"

#include <algorithm>
#include <cmath>

namespace Logo {

namespace {

// A time of section "TIME"; negative or NaN counts as 0 (such a fade would never end).
float readTime(const iIni& ini, const char* key)
{
    float time = 0.0f;
    UI::readKey(ini, "TIME", key, time);
    // NaN fails this comparison too, so it takes the warning path along with negative times.
    if (time >= 0.0f)
        return time;
    writeLogLine("game", eLogLevel::Warning,
                 RBS::format("'%1%' [TIME]: %2% = %3% is negative or not a number; 0 is taken.", ini.getName(),
                             RBS::String(key), ini.getValue("TIME", key)));
    return 0.0f;
}

// The fade's change over dt for a duration; a duration of 0 completes it at once.
float fadeStep(float dt, float duration) { return duration > 0.0f ? dt / duration : 1.0f; }

} // namespace

void Screen::load(const iIni& ini, const RBS::String& section)
{
    cAlignedPanel::load(ini, section);
    m_appearTime = readTime(ini, "appear");
    m_disappearTime = readTime(ini, "disappear");
    m_displayTime = readTime(ini, "display");
    m_breakTime = readTime(ini, "break");
    UI::readKey(ini, "COMMON", "breakable", m_breakable);
    // Its layers stand still until the loop starts it.
    hide();
    deactivate();
}

// The layout object is a temporary: constructing it with this screen as parent does all the work.
void Screen::loadLayers(const iIni& layout) { UI::cControlLayout(this, layout); }

void Screen::update()
{
    cAlignedPanel::update();
    step(getGameDelta());
}

void Screen::step(float dt)
{
    switch (m_state)
    {
    case STATE_START:
        // Alpha is cleared before show, so the picture does not flash up at full strength. This
        // step uses no time.
        setAlpha(0.0f);
        show();
        m_state = STATE_APPEARING;
        break;
    case STATE_APPEARING:
        // Tested before alpha is raised, so the change of state takes a step of its own: with dt
        // 0.5 and an appear time of 2, four steps of 0.25 reach 1 and the fifth switches.
        if (getAlpha() >= 1.0f)
        {
            m_shownTime = 0.0f;
            m_state = STATE_SHOWING;
        }
        else
            setAlpha(std::clamp(getAlpha() + fadeStep(dt, m_appearTime), 0.0f, 1.0f));
        break;
    case STATE_SHOWING:
        // The time must be exceeded, not just reached: with a display time of 1 and dt 0.5, the
        // sum goes 0.5, 1, 1.5 and the fourth step switches.
        if (m_shownTime > m_displayTime)
            m_state = STATE_DISAPPEARING;
        else
            m_shownTime += dt;
        break;
    case STATE_DISAPPEARING:
        if (getAlpha() <= 0.0f)
        {
            m_state = STATE_DONE;
            hide();
        }
        else
            setAlpha(std::clamp(getAlpha() - fadeStep(dt, m_disappearTime), 0.0f, 1.0f));
        break;
    case STATE_IDLE:
    case STATE_DONE:
        break;
    }
}

void Screen::skip()
{
    // Alpha is left alone and the break time counts for a full fade, so a skip at alpha 0.5 takes
    // about half of it.
    m_disappearTime = m_breakTime;
    m_state = STATE_DISAPPEARING;
}

} // namespace Logo
