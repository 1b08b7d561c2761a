/*
 * Loads a panel and its single button from the ini given at construction, and opens a confirm box
 * on each click. The derived class supplies a new action for every box, and the box takes it over,
 * so the panel keeps none.
 */
#include "game/interface/ConfirmButtonPanel.h"

#include "engine/base/Format.h"
#include "engine/base/iGeneralLoop.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/ui/Button.h"

namespace Game {

void ConfirmButtonPanel::init()
{
    cGamePanel::init();
    const iIni& ini = *iResourceManager::getInstance()->getIni(m_iniPath);
    load(ini, "PANEL");
    requireTransitionCurves();
    m_confirmKey = ini.getValue(m_buttonSection, "confirm");
    m_button = UI::iButton::create(this, ini, m_buttonSection);
    m_button->clicked.add(
        new MethodDelegate1<ConfirmButtonPanel, void, UI::iButton*>(this, &ConfirmButtonPanel::onButtonClicked));
}

void ConfirmButtonPanel::onButtonClicked(UI::iButton*)
{
    iGeneralLoop::getInstance()->showConfirm(getLocalizedText(m_confirmKey), makeConfirmedAction(), nullptr);
}

} // namespace Game
