/*
 * Loads a panel and its layout from the ini file named at construction and ties the OK button to
 * close, so a click and an outside caller end the panel the same way.
 */
#include "game/interface/StartTutorialPanel.h"

#include "engine/base/iResourceManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlLayout.h"

namespace Game {

void StartTutorialPanel::init()
{
    cGamePanel::init();
    const iIni& ini = *iResourceManager::getInstance()->getIni(m_iniFile);
    load(ini, "COMMON");
    requireTransitionCurves();
    const UI::cControlLayout layout(this, ini);
    layout.getButton("BUTTON_OK")
        ->clicked.add(new MethodDelegate1<StartTutorialPanel, void, UI::iButton*>(this, &StartTutorialPanel::onOk));
}

void StartTutorialPanel::close() { disappear(true); }

void StartTutorialPanel::onOk(UI::iButton*) { close(); }

} // namespace Game
