/*
 * Builds a notice panel from its ini in init and closes it from the back button, with no other
 * state or logic of its own.
 */
#include "app/menu/LockedMap.h"

#include "engine/base/iResourceManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlLayout.h"
#include "engine/ui/CurveController.h"
#include "engine/ui/ScreenFrame.h"
#include "engine/ui/Text.h"

namespace Menu {

void LockedMap::init()
{
    cGamePanel::init();
    m_frame = UI::createControl<cScreenFrame>(this);
    const iIni& ini = *iResourceManager::getInstance()->getIni(kFile);
    load(ini, "COMMON");
    m_frame->load(ini, "FRAME");
    const UI::cControlLayout layout(this, ini);
    layout.getButton("BUTTON_BACK")
        ->clicked.add(new MethodDelegate1<LockedMap, void, UI::iButton*>(this, &LockedMap::onBack));
    if (UI::cText* message = layout.findText("TEXT_LOCK_MESSAGE"))
    {
        // The controller is created on the text itself and reads its curves from the same section,
        // so the text's placement and movement are set in one place.
        m_messageMovement = UI::createControl<cCurveController>(message, uint32_t(cCurveController::FLAG_LOOPED));
        m_messageMovement->load(ini, "TEXT_LOCK_MESSAGE");
    }
}

void LockedMap::onBack(UI::iButton*) { disappear(true); }

} // namespace Menu
