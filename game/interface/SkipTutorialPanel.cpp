#include "game/interface/SkipTutorialPanel.h"

#include "engine/base/Format.h"
#include "engine/base/iGeneralLoop.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/ui/Button.h"
#include "game/interface/Tutorial.h"
#include "game/world/iLevelLoop.h"
#include "game/world/iTutorialHints.h"

namespace Game {

namespace {

const char* const kIni = "config/game/interface/panel_skip_tutorial.ini";
const char* const kButtonSection = "BUTTON_SKIP_TUTORIAL";

using Handler = MethodDelegate0<SkipTutorialPanel, void>;

} // namespace

void SkipTutorialPanel::init()
{
    cGamePanel::init();
    const iIni& ini = *iResourceManager::getInstance()->getIni(kIni);
    load(ini, "PANEL");
    m_confirmKey = ini.getValue(kButtonSection, "confirm");
    m_button = UI::iButton::create(this, ini, kButtonSection);
    m_button->clicked.add(
        new MethodDelegate1<SkipTutorialPanel, void, UI::iButton*>(this, &SkipTutorialPanel::onSkipClicked));
    listenToTutorial(true);
    // The tutorial is made first: its first step may have begun already, unheard.
    const Tutorial* tutorial = Tutorial::getInstance();
    if (tutorial && tutorial->hasStarted() && tutorial->getState() != Tutorial::STATE_FINISHED)
        onTutorialStarted();
}

void SkipTutorialPanel::deinit()
{
    listenToTutorial(false);
    cGamePanel::deinit();
}

void SkipTutorialPanel::listenToTutorial(bool listen)
{
    Tutorial* tutorial = Tutorial::getInstance();
    if (!tutorial)
        return;
    if (listen)
    {
        tutorial->started.add(new Handler(this, &SkipTutorialPanel::onTutorialStarted));
        tutorial->finished.add(new Handler(this, &SkipTutorialPanel::onTutorialFinished));
        return;
    }
    tutorial->started.remove(new Handler(this, &SkipTutorialPanel::onTutorialStarted));
    tutorial->finished.remove(new Handler(this, &SkipTutorialPanel::onTutorialFinished));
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

void SkipTutorialPanel::onSkipClicked(UI::iButton*)
{
    iGeneralLoop::getInstance()->showConfirm(getLocalizedText(m_confirmKey),
                                             new Handler(this, &SkipTutorialPanel::onSkipConfirmed), nullptr);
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
    m_skipped = false;
    if (iLevelLoop* loop = iLevelLoop::getInstance())
        loop->showRestartTutorialPanel();
}

} // namespace Game
