#include "app/menu/TrophyPopup.h"

#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/ui/CloudButton.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlLayout.h"
#include "engine/ui/IniKey.h"

namespace Menu {

void TrophyPopup::init()
{
    cGamePanel::init();
    m_bubble = UI::createControl<UI::cCloudButton>(this);
    const iIni& ini = *iResourceManager::getInstance()->getIni(kFile);
    UI::loadFromSection(*this, ini, "POPUP_PANEL");
    UI::loadFromSection(*m_bubble, ini, "POPUP_BACKGROUND");
    UI::readKey(ini, "POPUP_PANEL", "show_delay", m_showDelay);
    hide();
}

void TrophyPopup::realign()
{
    // Never anchored to an edge: the owner's placement is the rest position.
    setAlignment(UI::ALIGN_NONE, UI::ALIGN_NONE);
    setBasePosition(getPosition());
    cGamePanel::realign();
}

void TrophyPopup::setText(const RBS::String& text)
{
    m_bubble->setText(text);
    // A cloud that was never shown has no look to lay out around its text yet.
    if (m_bubble->getState() == UI::BUTTON_UNSET)
        m_bubble->setState(UI::BUTTON_NORMAL);
    m_bubble->update();
    m_bubble->setPosition(Vector2(0.0f, -m_bubble->getFullSize().y * 0.5f));
}

} // namespace Menu
