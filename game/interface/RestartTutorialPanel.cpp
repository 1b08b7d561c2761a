#include "game/interface/RestartTutorialPanel.h"

#include "engine/base/Format.h"
#include "engine/base/iGeneralLoop.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/ui/Button.h"
#include "game/world/iLevelLoop.h"

namespace Game {

namespace {

const char* const kIni = "config/game/interface/panel_restart_tutorial.ini";
const char* const kButtonSection = "BUTTON_RESTART_TUTORIAL";

} // namespace

void RestartTutorialPanel::init()
{
    cGamePanel::init();
    const iIni& ini = *iResourceManager::getInstance()->getIni(kIni);
    load(ini, "PANEL");
    m_confirmKey = ini.getValue(kButtonSection, "confirm");
    m_button = UI::iButton::create(this, ini, kButtonSection);
    m_button->clicked.add(
        new MethodDelegate1<RestartTutorialPanel, void, UI::iButton*>(this, &RestartTutorialPanel::onRestartClicked));
}

void RestartTutorialPanel::onRestartClicked(UI::iButton*)
{
    iGeneralLoop::getInstance()->showConfirm(getLocalizedText(m_confirmKey),
                                             new StaticDelegate0<void>(&restartCurrentLevel), nullptr);
}

} // namespace Game
