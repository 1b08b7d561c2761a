/*
 * Creates the level frame's two filler pictures and loads them with the panel.
 */
#include "game/interface/Frame.h"

#include "engine/base/iResourceManager.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/Picture.h"

namespace Game {

void Frame::init()
{
    cGamePanel::init();
    const iIni& ini = *iResourceManager::getInstance()->getIni("config/game/interface/frame.ini");
    m_leftFiller = UI::createControl<UI::cPicture>(this);
    m_rightFiller = UI::createControl<UI::cPicture>(this);
    load(ini, "PANEL");
    requireTransitionCurves();
    // The panel's load does not know the fillers, so init loads each from its section.
    m_leftFiller->load(ini, "LEFT_FILLER");
    m_rightFiller->load(ini, "RIGHT_FILLER");
}

} // namespace Game
