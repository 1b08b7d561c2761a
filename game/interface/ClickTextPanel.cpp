/*
 * Builds a text inside the panel and a looped curve controller inside that text. The text and the
 * controller both load from the same section, so one place in the ini sets the look and the pulse.
 */
#include "game/interface/ClickTextPanel.h"

#include "engine/base/iResourceManager.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/CurveController.h"
#include "engine/ui/Text.h"

namespace Game {

void ClickTextPanel::init()
{
    cGamePanel::init();
    const iIni& ini = *iResourceManager::getInstance()->getIni("config/game/interface/panel_click_to_start.ini");
    m_text = UI::createControl<UI::cText>(this);
    auto* pulse = UI::createControl<cCurveController>(m_text, cCurveController::FLAG_LOOPED);
    load(ini, "PANEL");
    requireTransitionCurves();
    m_text->load(ini, "TEXT_MESSAGE");
    pulse->load(ini, "TEXT_MESSAGE");
}

} // namespace Game
