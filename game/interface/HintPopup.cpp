/*
 * Keeps a hint cloud in step with the text of its data and places it near its owner. An update or
 * a change of data leads to refreshText, which lays the cloud out and calls placeCloud when the
 * text has changed. Anchors and the cloud's centre are relative to the popup, while the safety
 * margins are screen distances. init must come before setData, because refreshing uses the cloud
 * without a null check.
 */
#include "game/interface/HintPopup.h"

#include "engine/base/iGraphics.h"
#include "engine/base/iResourceManager.h"
#include "engine/ui/CloudButton.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/IniKey.h"
#include "engine/ui/Text.h"
#include "game/interface/HintMarkup.h"
#include "game/interface/iHintData.h"

#include <algorithm>

namespace Game {

HintPopup::~HintPopup()
{
    if (m_owned)
        delete m_data;
}

void HintPopup::init()
{
    cGamePanel::init();
    m_background = UI::createControl<UI::cCloudButton>(this);
    const iIni& ini = *iResourceManager::getInstance()->getIni(HintMarkup::kIni);
    cGamePanel::load(ini, "COMMON");
    // Over the level's panels wherever its owner stands.
    setRelativeDepth(false);
    requireTransitionCurves();
    m_background->load(ini, "BACKGROUND");
    m_background->getCaption()->setParseTags(true);
    UI::readKey(ini, "SAFETY_ZONES", "top", m_safetyTop);
    UI::readKey(ini, "SAFETY_ZONES", "left", m_safetyLeft);
    UI::readKey(ini, "SAFETY_ZONES", "right", m_safetyRight);
    // Hidden and idle until the first show, whatever the file says, as after a disappear.
    hide();
    deactivate();
}

void HintPopup::update()
{
    cGamePanel::update();
    refreshText();
}

void HintPopup::onShow()
{
    if (m_data)
        m_data->setActive(true);
}

void HintPopup::onHide()
{
    if (m_data)
        m_data->setActive(false);
}

void HintPopup::loadAnchors(const iIni& ini, const RBS::String& section)
{
    UI::readKey(ini, section, "hint_pos_top", m_topAnchor);
    UI::readKey(ini, section, "hint_pos_left", m_leftAnchor);
    UI::readKey(ini, section, "hint_pos_right", m_rightAnchor);
}

void HintPopup::setData(iHintData* data, bool owned)
{
    // Without this case the same owned object would be deleted below and then kept as the current
    // data.
    if (data == m_data)
    {
        m_owned = owned;
        return;
    }
    if (m_data)
    {
        // The old data is told before it may be deleted.
        m_data->setActive(false);
        if (m_owned)
            delete m_data;
    }
    m_data = data;
    m_owned = owned;
    if (m_data)
        m_data->setActive(true);
    refreshText();
}

void HintPopup::refreshText()
{
    if (!m_data || m_data->isEmpty())
    {
        m_background->setText(RBS::String());
        placeCloud();
        return;
    }
    // Kept from before setText to detect a change; equal text skips both the layout and the
    // placing.
    const RBS::String before = m_background->getText();
    m_background->setText(m_data->getText());
    if (m_background->getText() == before)
        return;
    // Laid out at once, so the cloud is placed by its new size.
    m_background->update();
    placeCloud();
}

void HintPopup::placeCloud()
{
    const Vector2 origin = getWorldPosition();
    const Vector2 size = m_background->getSize();
    const iGraphics* graphics = iGraphics::getInstance();
    const float width = graphics ? float(graphics->getWidth()) : 0.0f;
    Vector2 centre;
    // Above is chosen if the cloud's top edge stays below the margin: with origin 300, anchor -40
    // and height 80 the edge is at 180.
    if (m_safetyTop < origin.y + m_topAnchor.y - size.y)
    {
        // The limits hold the cloud's centre, moved into popup coordinates. With width 200, left
        // margin 10 and origin 50, lowest is 60, which puts the left edge at screen x 10. The
        // outer max lets the left margin win when the cloud is too wide for both.
        const float lowest = size.x / 2 + m_safetyLeft - origin.x;
        const float highest = width - m_safetyRight - size.x / 2 - origin.x;
        centre = Vector2(std::max(lowest, std::min(m_topAnchor.x, highest)), m_topAnchor.y - size.y / 2);
    }
    else
    {
        // Half the width turns an anchor at the cloud's near edge into its centre.
        centre =
            origin.x < width / 2 ? m_rightAnchor + Vector2(size.x / 2, 0.0f) : m_leftAnchor - Vector2(size.x / 2, 0.0f);
        centre.y = std::max(centre.y, size.y / 2 + m_safetyTop - origin.y);
    }
    m_background->setPosition(centre);
}

} // namespace Game
