/*
 * Builds, places and takes down an on-screen marker. The init call comes first, as it creates the
 * holder and picture that the sections are loaded into. Both release and remove end in
 * disappearNow, but only remove sets the flag that makes onDisappeared delete the control.
 */
#include "game/interface/TutorialMarker.h"

#include "engine/base/iResourceManager.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/PictureFX.h"

namespace Game {

void TutorialMarker::init()
{
    cGamePanel::init();
    m_holder = UI::createControl<UI::cControl>(this);
    m_picture = UI::createControl<cPictureFX>(m_holder);
    const iIni& ini = *iResourceManager::getInstance()->getIni(m_look.file);
    load(ini, "COMMON");
    requireTransitionCurves();
    m_holder->load(ini, m_look.holderSection);
    m_picture->load(ini, m_look.pictureSection);
    m_picture->show();
}

void TutorialMarker::place(const Vector2& position, int references)
{
    setBasePosition(position);
    m_references = references;
}

void TutorialMarker::release()
{
    // With two references, the first release leaves 1 and returns; the second leaves 0 and hides
    // the marker.
    if (--m_references > 0)
        return;
    disappearNow();
}

void TutorialMarker::remove()
{
    if (!isActive() || !isVisible())
    {
        UI::deleteControl(this);
        return;
    }
    // Set before disappearing, so that onDisappeared finds it however soon it is called.
    m_deleteWhenHidden = true;
    disappearNow();
}

void TutorialMarker::onDisappeared()
{
    if (m_deleteWhenHidden)
        UI::deleteControl(this);
}

void TutorialMarker::disappearNow()
{
    finishAnimation();
    disappear(false);
}

} // namespace Game
