#include "app/map/LevelButtonPopup.h"

#include "app/map/LevelButton.h"
#include "engine/ui/CloudButton.h"
#include "engine/ui/ControlFactory.h"

namespace Map {

void LevelButtonPopup::init()
{
    cGamePanel::init();
    m_bubble = UI::createControl<UI::cCloudButton>(this);
    const iIni& ini = getMapIni();
    cGamePanel::load(ini, "POPUP_PANEL");
    m_bubble->load(ini, "POPUP_BACKGROUND");
}

void LevelButtonPopup::realign()
{
    setAlignment(UI::ALIGN_NONE, UI::ALIGN_NONE);
    setBasePosition(getPosition());
    cGamePanel::realign();
}

void LevelButtonPopup::setText(const RBS::String& text)
{
    m_bubble->setText(text);
    // A cloud never shown has no look to lay out around its text yet.
    if (m_bubble->getState() == UI::BUTTON_UNSET)
        m_bubble->setState(UI::BUTTON_NORMAL);
    m_bubble->update();
    m_bubble->setPosition(Vector2(0.0f, -m_bubble->getFullSize().y * 0.5f));
}

} // namespace Map
