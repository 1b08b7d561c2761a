/*
 * Replays one loaded curve on the given pictures each time a countdown of game time runs out.
 */
#include "game/objects/ProductPulse.h"

#include "engine/base/ValueTypeText.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/CurveController.h"
#include "game/objects/Workplace.h"

namespace Game {

ProductPulse::ProductPulse(UI::cControl& pictures)
{
    const iIni& common = *iResourceManager::getInstance()->getIni(Workplace::kCommonIni);
    fromString(m_period, common.getValue("PRODUCT_PULSE", "period"));
    m_countdown = m_period;
    m_controller = UI::createControl<cCurveController>(&pictures, cCurveController::FLAG_SET_END);
    m_controller->load(common, "PRODUCT_PULSE");
    // The same controller is replayed every period, so it must outlast the end of its curve.
    m_controller->keepWhenFinished();
    m_controller->deactivate();
}

void ProductPulse::update(float seconds)
{
    m_countdown -= seconds;
    if (m_countdown > 0.0f)
        return;
    m_controller->activate();
    m_controller->restart();
    // Time past zero is dropped, so a long frame gives one swell and not several.
    m_countdown = m_period;
}

} // namespace Game
