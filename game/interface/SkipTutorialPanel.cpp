/*
 * Shows a confirm panel while a tutorial runs and turns a confirmed press into a skip. The
 * tutorial's started and finished signals drive appear and disappear, and init catches up by hand
 * with a tutorial already running. A confirmed press sets m_skipped and tells the tutorial and the
 * hints; onDisappeared then reads that flag to decide whether the level loop shows the restart
 * panel.
 */
#include "game/interface/SkipTutorialPanel.h"

#include "game/interface/Tutorial.h"
#include "game/world/iLevelLoop.h"
#include "game/world/iTutorialHints.h"

namespace Game {

namespace {

using SkipPanelHandler = MethodDelegate0<SkipTutorialPanel, void>;

} // namespace

void SkipTutorialPanel::init()
{
    ConfirmButtonPanel::init();
    listenToTutorial(true);
    // The tutorial is made first: its first step may have begun already, unheard.
    const Tutorial* tutorial = Tutorial::getInstance();
    if (tutorial && tutorial->hasStarted() && tutorial->getState() != Tutorial::STATE_FINISHED)
        onTutorialStarted();
}

void SkipTutorialPanel::deinit()
{
    listenToTutorial(false);
    ConfirmButtonPanel::deinit();
}

void SkipTutorialPanel::listenToTutorial(bool listen)
{
    Tutorial* tutorial = Tutorial::getInstance();
    if (!tutorial)
        return;
    if (listen)
    {
        tutorial->started.add(new SkipPanelHandler(this, &SkipTutorialPanel::onTutorialStarted));
        tutorial->finished.add(new SkipPanelHandler(this, &SkipTutorialPanel::onTutorialFinished));
        return;
    }
    // The delegates passed here are new objects, so what ties them to the ones added above is the
    // same panel and the same method; change both pairs together.
    tutorial->started.remove(new SkipPanelHandler(this, &SkipTutorialPanel::onTutorialStarted));
    tutorial->finished.remove(new SkipPanelHandler(this, &SkipTutorialPanel::onTutorialFinished));
}

void SkipTutorialPanel::onTutorialStarted()
{
    if (!isVisible())
        appear(false);
}

void SkipTutorialPanel::onTutorialFinished()
{
    finishAnimation();
    disappear(false);
}

iDelegate0<void>* SkipTutorialPanel::makeConfirmedAction()
{
    return new SkipPanelHandler(this, &SkipTutorialPanel::onSkipConfirmed);
}

// The flag comes first: a panel without a disappear curve goes inside skip.
void SkipTutorialPanel::onSkipConfirmed()
{
    m_skipped = true;
    if (Tutorial* tutorial = Tutorial::getInstance())
        tutorial->skip();
    if (iTutorialHints* hints = iTutorialHints::getInstance())
        hints->skipHints();
}

void SkipTutorialPanel::onDisappeared()
{
    if (!m_skipped)
        return;
    // Cleared before the call, so a later disappearance without a skip brings no restart panel.
    m_skipped = false;
    if (iLevelLoop* loop = iLevelLoop::getInstance())
        loop->showRestartTutorialPanel();
}

} // namespace Game
