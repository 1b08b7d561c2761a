/*
 * Gives a level its button on the map. Its look follows two separate facts: the level state,
 * copied from the level manager at construction, and the selection. Setting up creates the child
 * pictures, loads them and both faces, then applies the badge and the deselected look. Later
 * setSelected swaps the faces, and updateAvailability turns the state into the enabled and active
 * flags.
 */
#include "app/map/LevelButton.h"

#include "app/LevelManager.h"
#include "engine/base/EnumRegistry.h"
#include "engine/base/Format.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/platform/ContentPath.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/IniKey.h"
#include "engine/ui/Picture.h"

namespace Map {

const iIni& getMapIni()
{
    // The path is worked out on each call, so the result follows a change of campaign.
    return *iResourceManager::getInstance()->getIni(campaignContentPath("config/map/panel_map.ini"));
}

LevelButton::LevelButton(UI::cControl* parent, int level)
    : UI::cButton(parent), m_level(level), m_state(LevelManager::getInstance()->getLevelState(level))
{}

void LevelButton::init()
{
    UI::cButton::init();
    // The three pictures must exist before load, which uses their pointers unchecked.
    m_flash = UI::createControl<UI::cPicture>(this);
    m_flag = UI::createControl<UI::cPicture>(this);
    m_badge = UI::createControl<UI::cPicture>(this);
    load(getMapIni(), "LEVEL_BUTTON");
    setText(RBS::format("%d", m_level));
    // Badge and selection come after load, because they apply the pictures, textures and colours
    // read there.
    showBadge();
    setSelected(false);
}

void LevelButton::load(const iIni& ini, const RBS::String& section)
{
    UI::cButton::load(ini, section);
    m_flash->load(ini, "LEVEL_BUTTON_FLASH");
    m_flag->load(ini, "LEVEL_BUTTON_FLAG");
    m_badge->load(ini, "LEVEL_BUTTON_BADGE");
    // The medal's value is the index into the four badge pictures, so the enum and the array size
    // have to change together.
    for (const eMedal medal : {MEDAL_GOLD, MEDAL_SILVER, MEDAL_BRONZE, MEDAL_NONE})
        UI::readKey(ini, "LEVEL_BUTTON_BADGE", "picture_" + toString(medal), m_badgePictures[size_t(medal)]);
    RBS::String lockedTexture;
    // The number has at least two digits: level 7 reads "level_07", level 12 "level_12". Without a
    // value the disabled texture from the button's own keys stays.
    UI::readKey(ini, "LEVEL_BUTTON_LOCKED", RBS::format("level_%02d", m_level), lockedTexture);
    if (!lockedTexture.isEmpty())
        setTextureDisabled(lockedTexture);
    UI::readKey(ini, section, "texture_normal", m_normalTexture);
    UI::readKey(ini, section, "texture_selected", m_selectedTexture);
    UI::readKey(ini, section, "text_color", m_normalTextColor);
    // Copied before the next read, so a missing "text_color_selected" leaves the normal colour.
    m_selectedTextColor = m_normalTextColor;
    UI::readKey(ini, section, "text_color_selected", m_selectedTextColor);
}

void LevelButton::update()
{
    UI::cButton::update();
    m_flag->advanceAnimation(getAppDelta());
}

void LevelButton::showBadge()
{
    const int medal = LevelManager::getInstance()->getBestMedal(m_level);
    // The range test protects the array index below. MEDAL_NONE is inside it, so a level passed
    // without a medal still gets a badge.
    if (m_state != LEVEL_STATE_PASSED || medal < MEDAL_GOLD || medal > MEDAL_NONE)
    {
        m_badge->hide();
        return;
    }
    m_badge->setPicture(m_badgePictures[size_t(medal)]);
    m_badge->show();
}

bool LevelButton::isOpen() const { return m_state != LEVEL_STATE_LOCKED; }

void LevelButton::setSelected(bool selected)
{
    m_selected = selected;
    if (selected)
    {
        m_flash->show();
        m_flag->show();
        setTextureNormal(m_selectedTexture);
        setTextColorNormal(m_selectedTextColor);
        // Stops clicks on the level already selected; deselecting an open button enables it again
        // through updateAvailability.
        disable();
        return;
    }
    m_flash->hide();
    m_flag->hide();
    setTextureNormal(m_normalTexture);
    setTextColorNormal(m_normalTextColor);
    // A locked button stays locked when it loses the selection.
    updateAvailability();
}

void LevelButton::updateAvailability()
{
    if (isOpen())
    {
        enable();
        activate();
    }
    else
    {
        disable();
        deactivate();
    }
}

void LevelButton::unlock()
{
    // Without this return a passed level would drop back to unlocked.
    if (isOpen())
        return;
    m_state = LEVEL_STATE_UNLOCKED;
    updateAvailability();
}

bool LevelButton::containsMouse() { return isMouseInHitArea(); }

} // namespace Map
