/*
 * Shows a caption cloud once the pointer has rested long enough. The owner places the popup, sets
 * its text and calls setHovered each frame, which adds up the hover time and starts the appear or
 * disappear.
 */
#include "game/interface/TrophyPopup.h"

#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/ui/CloudButton.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlLayout.h"
#include "engine/ui/IniKey.h"

namespace Game {

void TrophyPopup::init()
{
    cGamePanel::init();
    m_background = UI::createControl<UI::cCloudButton>(this);
    const iIni& ini = *iResourceManager::getInstance()->getIni(kFile);
    UI::loadFromSection(*this, ini, "POPUP_PANEL");
    requireTransitionCurves();
    UI::loadFromSection(*m_background, ini, "POPUP_BACKGROUND");
    UI::readKey(ini, "POPUP_PANEL", "show_delay", m_showDelay);
    hide();
}

void TrophyPopup::realign()
{
    setAlignment(UI::ALIGN_NONE, UI::ALIGN_NONE);
    setBasePosition(getPosition());
    cGamePanel::realign();
}

void TrophyPopup::place(const Vector2& position)
{
    setPosition(position);
    realign();
}

void TrophyPopup::setText(const RBS::String& text)
{
    m_background->setText(text);
    // A cloud that was never shown has no look to lay out around its text yet.
    if (m_background->getState() == UI::BUTTON_UNSET)
        m_background->setState(UI::BUTTON_NORMAL);
    // The update lays the cloud out around the new text, so the size read next is current; a full
    // height of 60 moves the cloud up by 30.
    m_background->update();
    m_background->setPosition(Vector2(0.0f, -m_background->getFullSize().y * 0.5f));
}

void TrophyPopup::setHovered(bool hovered)
{
    if (isVisibleInTree() && isReady() && !hovered)
        disappear(false);
    if (isVisibleInTree() || !isReady() || !hovered)
        return;
    m_hoverTime += getAppDelta();
    // With a delay of 0.5 and steps of 0.2 the third hovered call reaches 0.6 and shows the popup.
    if (m_showDelay <= m_hoverTime)
    {
        appear(false);
        m_hoverTime = 0.0f;
    }
}

} // namespace Game
