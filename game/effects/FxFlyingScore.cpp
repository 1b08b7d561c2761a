/*
 * Shows a score text that flies along a curve and then removes itself. init builds everything: the
 * text is a child of this control and the curve controller animates the control itself, so the
 * text moves along with it. The controller's finished event is what leads to the deletion.
 */
#include "game/effects/FxFlyingScore.h"

#include "engine/base/Format.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/CurveController.h"
#include "engine/ui/Text.h"

namespace Game {

namespace {

const char* const kFlyingScoreIni = "config/game/effects/flying_score.ini";

} // namespace

FxFlyingScore::FxFlyingScore(UI::cControl* parent, const Vector2& position, uint32_t value)
    : UI::cControl(parent), m_start(position), m_value(value)
{}

void FxFlyingScore::init()
{
    UI::cControl::init();
    setPosition(m_start);
    m_text = UI::createControl<UI::cText>(this);
    const iIni& ini = *iResourceManager::getInstance()->getIni(kFlyingScoreIni);
    load(ini, "COMMON");
    m_text->load(ini, "TEXT");
    auto* flight = UI::createControl<cCurveController>(this, uint32_t(cCurveController::FLAG_SET_END));
    flight->load(ini, "CURVE");
    // Without this link nothing here would delete the control, and it would stay on after its
    // flight.
    flight->finished.add(new MethodDelegate1<FxFlyingScore, void, cCurveController*>(this, &FxFlyingScore::onFlown));
    m_text->setText(getLocalizedText("counter_add", unsigned(m_value)));
}

// This runs inside the controller's own event, so the control goes through UI::deleteControl and
// not a plain delete.
void FxFlyingScore::onFlown(cCurveController* /*controller*/) { UI::deleteControl(this); }

} // namespace Game
