/*
 * Shows a picture with a curve animation at a given place and removes it when that animation
 * finishes. init loads both from one section, and the animation's finished signal leads to
 * onShown, which deletes the control.
 */
#include "game/effects/FxWrongClick.h"

#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/CurveController.h"

namespace Game {

namespace {

const char* const kWrongClickIni = "config/game/effects/wrong_click.ini";

} // namespace

FxWrongClick::FxWrongClick(UI::cControl* parent, const Vector2& position) : UI::cPicture(parent), m_place(position) {}

void FxWrongClick::init()
{
    UI::cPicture::init();
    const iIni& ini = *iResourceManager::getInstance()->getIni(kWrongClickIni);
    load(ini, "COMMON");
    auto* animation = UI::createControl<cCurveController>(this, uint32_t(cCurveController::FLAG_SET_END));
    animation->load(ini, "COMMON");
    animation->finished.add(new MethodDelegate1<FxWrongClick, void, cCurveController*>(this, &FxWrongClick::onShown));
    // Placed after both loads, so the constructor's place is the last one set here.
    setPosition(m_place);
    setRelativeDepth(false);
}

void FxWrongClick::onShown(cCurveController* /*controller*/) { UI::deleteControl(this); }

} // namespace Game
