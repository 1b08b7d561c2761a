/*
 * Runs a stack of panels from three sides: open and close calls, the two panel events hooked up by
 * watch, and the check in update. Closing the top window only asks it to disappear; its record
 * stays until update finds the panel finished and popTop removes it, while a covered window leaves
 * the list directly. Opening, closing one window and popping end in arrangeWindows, which works
 * out depth, hiding and input from the list positions.
 */
#include "engine/ui/WindowManager.h"

#include "engine/base/Delegate.h"
#include "engine/base/Format.h"
#include "engine/base/iIni.h"
#include "engine/ui/GamePanel.h"

#include <algorithm>

namespace {

using PanelDelegate = MethodDelegate1<cWindowManager, void, cGamePanel*>;

// Closing calls this whatever setDepth says, so a depth changed elsewhere since the opening is
// overwritten too.
void restoreDepth(const cWindowManager::sWindow& window)
{
    window.panel->setDepth(window.savedDepth);
    window.panel->setParentDepth(window.savedParentDepth);
    window.panel->setRelativeDepth(window.savedRelativeDepth);
}

// A covered window still appearing would ignore the disappear, stay open untracked and take input
// once its appear ended: the appear is finished first.
void disappearNow(const cWindowManager::sWindow& window)
{
    if (!window.panel->isReady())
        window.panel->finishAnimation();
    window.panel->disappear(window.withSound);
}

} // namespace

void cWindowManager::init() { activate(); }

void cWindowManager::deinit()
{
    // The panels are not owned and may live on, so the delegates pointing at this manager go
    // before the records naming the panels are lost.
    for (const sWindow& window : m_windows)
        unwatch(window.panel);
    m_windows.clear();
    UI::cControl::deinit();
}

void cWindowManager::load(const iIni& ini, const RBS::String& section)
{
    UI::cControl::load(ini, section);
    fromString(m_startDeep, ini.getValue(section, "start_deep"));
    fromString(m_deepStep, ini.getValue(section, "deep_step"));
}

void cWindowManager::update()
{
    UI::cControl::update();
    const cGamePanel* top = getTopWindow();
    if (!top || !top->isFinished() || !top->isReady())
        return;
    const sWindow& window = m_windows.back();
    // The arrangement at the end of closeWindow gives a closing top window its stack depth again,
    // so its own depth is put back once more before the record goes.
    if (window.setDepth)
        restoreDepth(window);
    popTop();
}

void cWindowManager::openWindow(cGamePanel* panel, bool setDepth, bool hideWhenCovered, bool withSound)
{
    if (!panel || find(panel) != m_windows.end())
        return;
    sWindow window;
    window.panel = panel;
    // Read before arrangeWindows below can overwrite them.
    window.savedDepth = panel->getDepth();
    window.savedParentDepth = panel->getParentDepth();
    window.savedRelativeDepth = panel->isRelativeDepth();
    window.withSound = withSound;
    window.setDepth = setDepth;
    window.hideWhenCovered = hideWhenCovered;
    panel->appear(withSound);
    const bool wasEmpty = m_windows.empty();
    m_windows.push_back(window);
    watch(panel);
    if (wasEmpty)
        onFirstWindowOpened.fire();
    onWindowsChanged.fire();
    arrangeWindows();
}

void cWindowManager::closeWindow(cGamePanel* panel)
{
    const auto found = find(panel);
    if (found == m_windows.end())
        return;
    // A copy, because the erase below destroys the record while disappearNow still needs it.
    const sWindow window = *found;
    restoreDepth(window);
    if (panel == getTopWindow())
    {
        // A top window still appearing ignores this and stays on the stack until closed again.
        panel->disappear(window.withSound);
    }
    else
    {
        // Forgotten first: the finished appear re-arranges the stack.
        unwatch(panel);
        m_windows.erase(found);
        disappearNow(window);
    }
    arrangeWindows();
}

void cWindowManager::closeAllWindows()
{
    if (m_windows.empty())
        return;
    // The stack is emptied and all panels are unwatched before the first one is told to disappear,
    // so an appear finished on the way cannot re-arrange a half-closed stack.
    std::vector<sWindow> windows;
    windows.swap(m_windows);
    for (const sWindow& window : windows)
        unwatch(window.panel);
    for (const sWindow& window : windows)
    {
        restoreDepth(window);
        disappearNow(window);
    }
    onAllWindowsClosed.fire();
}

void cWindowManager::arrangeWindows()
{
    const cGamePanel* top = getTopWindow();
    for (std::size_t i = 0; i < m_windows.size(); ++i)
    {
        cGamePanel* panel = m_windows[i].panel;
        if (m_windows[i].setDepth)
        {
            panel->setRelativeDepth(false);
            // With the default values the third window (i = 2) gets 2 * 100 + 8500 = 8700.
            panel->setDepth(float(i) * m_deepStep + m_startDeep);
        }
        if (panel != top && m_windows[i].hideWhenCovered)
            panel->disappear(m_windows[i].withSound);
        // A top window still appearing is disabled here and enables itself when its appear ends.
        panel->setEnabled(panel == top && panel->isReady());
    }
}

void cWindowManager::popTop()
{
    unwatch(m_windows.back().panel);
    m_windows.pop_back();
    if (m_windows.empty())
    {
        onAllWindowsClosed.fire();
    }
    else
    {
        // The uncovered window appears with sound, whatever its own withSound says.
        if (m_windows.back().hideWhenCovered)
            m_windows.back().panel->appear(true);
        onWindowsChanged.fire();
    }
    arrangeWindows();
}

std::vector<cWindowManager::sWindow>::iterator cWindowManager::find(const cGamePanel* panel)
{
    return std::find_if(m_windows.begin(), m_windows.end(),
                        [panel](const sWindow& window) { return window.panel == panel; });
}

void cWindowManager::watch(cGamePanel* panel)
{
    panel->appeared.add(new PanelDelegate(this, &cWindowManager::onPanelAppeared));
    panel->deinitialised.add(new PanelDelegate(this, &cWindowManager::onPanelDeinit));
}

void cWindowManager::unwatch(cGamePanel* panel)
{
    // A new delegate is never the pointer that watch added, so removal relies on comparing the
    // object and method; both lines must mirror watch.
    panel->appeared.remove(new PanelDelegate(this, &cWindowManager::onPanelAppeared));
    panel->deinitialised.remove(new PanelDelegate(this, &cWindowManager::onPanelDeinit));
}

void cWindowManager::onPanelAppeared(cGamePanel* panel)
{
    // A covered panel that has just appeared is disabled again, and hidden if it asks for that.
    if (panel != getTopWindow())
        arrangeWindows();
}

void cWindowManager::onPanelDeinit(cGamePanel* panel)
{
    auto found = find(panel);
    if (found == m_windows.end())
        return;
    // Going through popTop brings the window below back and fires the events; a covered panel
    // leaves without an event.
    if (panel == getTopWindow())
    {
        popTop();
        return;
    }
    unwatch(panel);
    m_windows.erase(found);
    arrangeWindows();
}
