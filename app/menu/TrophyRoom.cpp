/*
 * Shows the trophies, the medal counts and the total score, each with hover popups. Every Trophy
 * picks its picture and text from the TrophyManager in refresh and runs its own popup, while the
 * room shares one popup among the medal buttons. An award reaches the room through onEarned, which
 * refreshes the trophy concerned; score and medal counts are read when the room appears. With
 * cheats enabled, a middle click inside a trophy's click area awards or revokes it.
 */
#include "app/menu/TrophyRoom.h"

#include "app/LevelManager.h"
#include "app/TrophyManager.h"
#include "app/menu/TrophyPopup.h"
#include "engine/base/EnumRegistry.h"
#include "engine/base/Format.h"
#include "engine/base/MathUtils.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/graphics/DebugPrimitives.h"
#include "engine/platform/CheatManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlLayout.h"
#include "engine/ui/IniKey.h"
#include "engine/ui/ScreenFrame.h"
#include "engine/ui/Text.h"

namespace Menu {

namespace {

const char* const kOutlineCheat = "DT";
constexpr unsigned kOutlineColour = 0xFFFF00FFu;
// Indexed by the medal number that countMedals casts to eMedal, so the order must be that of the
// enum.
const char* const kMedalSections[] = {"MEDAL_GOLD", "MEDAL_SILVER", "MEDAL_BRONZE"};

using MiddleButtonListener = MethodDelegate0<Trophy, void>;
using EarnedListener = MethodDelegate1<TrophyRoom, void, eTrophy>;

RBS::String trophySection(eTrophy trophy) { return "TROPHY_" + toString(trophy).toUpper(); }

int countMedals(size_t medal) { return LevelManager::getInstance()->countMedals(eMedal(medal)); }

} // namespace

void Trophy::init()
{
    UI::cPicture::init();
    // Made before refresh, which writes into it.
    m_popup = UI::createControl<TrophyPopup>(this);
    load(*iResourceManager::getInstance()->getIni(kFile), trophySection(m_trophy));
    refresh();
    if (cCheatManager* cheats = cCheatManager::getInstance())
        cheats->registerCheat(kOutlineCheat, newOutlineCheat());
}

void Trophy::deinit()
{
    // Takes a second, newly made delegate: the match must go by object and method, not by pointer.
    // Without this the cheat would still call a trophy that is gone.
    if (cCheatManager* cheats = cCheatManager::getInstance())
        cheats->unregisterCheat(kOutlineCheat, newOutlineCheat());
    UI::cPicture::deinit();
}

void Trophy::load(const iIni& ini, const RBS::String& section)
{
    UI::cPicture::load(ini, section);
    UI::readKey(ini, section, "picture_earned", m_earnedPicture);
    UI::readKey(ini, section, "picture_locked", m_lockedPicture);
    UI::readKey(ini, section, "text_title", m_titleKey);
    UI::readKey(ini, section, "text_earned", m_earnedTextKey);
    UI::readKey(ini, section, "text_locked", m_lockedTextKey);
    UI::readKey(ini, section, "text_offset", m_textOffset);
    UI::readKey(ini, section, "click_area", m_clickArea);
    // The two templates are shared by all trophies, so they come from "COMMON" whatever section is
    // passed.
    UI::readKey(ini, "COMMON", "string_template_trophy_earned", m_earnedTemplate);
    UI::readKey(ini, "COMMON", "string_template_trophy_locked", m_lockedTemplate);
}

iDelegate0<void>* Trophy::newOutlineCheat()
{
    return new MethodDelegate0<Trophy, void>(this, &Trophy::toggleClickArea);
}

iDelegate0<void>* Trophy::newMiddleButtonListener() { return new MiddleButtonListener(this, &Trophy::onMiddleButton); }

void Trophy::refresh()
{
    const TrophyManager& trophies = *TrophyManager::getInstance();
    const bool earned = trophies.isEarned(m_trophy);
    const unsigned counter = trophies.getActionCount(m_trophy);
    setPicture(earned ? m_earnedPicture : m_lockedPicture);
    // Formatted in two steps: the counter goes into the trophy's own text, then title and result
    // go into the common template.
    const RBS::String text = RBS::format(getLocalizedText(earned ? m_earnedTextKey : m_lockedTextKey), counter);
    m_popupText = RBS::format(earned ? m_earnedTemplate : m_lockedTemplate, getLocalizedText(m_titleKey), text);
    m_popup->setText(m_popupText);
    m_popup->setPosition(m_textOffset);
    // Follows the new text and position, so the popup is aligned by them and not by the old ones.
    m_popup->realign();
}

bool Trophy::isPointerInside() const
{
    // The click area is given relative to the trophy's world position, so the mouse is moved into
    // the same frame first.
    return Math::pointInPolygon(getMousePosition() - getWorldPosition(), m_clickArea);
}

void Trophy::update()
{
    UI::cPicture::update();
    // While the trophy is hidden its hover time stands still.
    if (isVisibleInTree())
        updateHover();
    if (m_showClickArea)
        drawPolygon(m_clickArea, getWorldPosition(), Color(kOutlineColour));
}

void Trophy::updateHover() { m_popup->followHover(isPointerInside(), m_hoverTime, getAppDelta()); }

void Trophy::onEnable()
{
    UI::cPicture::onEnable();
    // The flag keeps a repeated enable from adding a second listener, which would toggle the
    // trophy twice per click. Cheats switched on later take effect at the next enable.
    if (m_listening || !cheatsEnabled())
        return;
    addKeyListener(eControl::MouseMiddleDown, newMiddleButtonListener());
    m_listening = true;
}

void Trophy::onDisable()
{
    // Removed only if it was added; cheats may have been off when the trophy was enabled.
    if (m_listening)
        removeKeyListener(eControl::MouseMiddleDown, newMiddleButtonListener());
    m_listening = false;
    UI::cPicture::onDisable();
}

bool Trophy::cheatsEnabled()
{
    const cCheatManager* cheats = cCheatManager::getInstance();
    return cheats && cheats->isEnabled();
}

void Trophy::onMiddleButton()
{
    // Only a trophy on screen is toggled (a hidden room can still be enabled), and only while the
    // cheats are still on.
    if (!isVisibleInTree() || !isPointerInside() || !cheatsEnabled())
        return;
    TrophyManager& trophies = *TrophyManager::getInstance();
    if (trophies.isEarned(m_trophy))
        trophies.revoke(m_trophy);
    else
        trophies.award(m_trophy);
    // Needed for a revoke in particular, as the room's handler is bound to the earned event.
    refresh();
}

void TrophyRoom::init()
{
    cGamePanel::init();
    const iIni& ini = *iResourceManager::getInstance()->getIni(kFile);
    load(ini, "COMMON");
    const UI::cControlLayout layout(this, ini);
    layout.getButton("BUTTON_OK")
        ->clicked.add(new MethodDelegate1<TrophyRoom, void, UI::iButton*>(this, &TrophyRoom::onOk));
    m_scoreText = layout.getText("TEXT_SCORE");
    UI::readKey(ini, "TEXT_SCORE", "string", m_scoreTemplate);
    // The member first holds the string key and then the text found for it, so this must run only
    // once per read.
    m_scoreTemplate = getLocalizedText(m_scoreTemplate);
    for (size_t medal = 0; medal < kMedals; ++medal)
    {
        m_medalButtons[medal] = layout.getButton(kMedalSections[medal]);
        UI::readKey(ini, kMedalSections[medal], "popup_offset", m_popupOffsets[medal]);
        UI::readKey(ini, kMedalSections[medal], "text", m_medalTexts[medal]);
    }
    UI::readKey(ini, "COMMON", "medal_popup_common_template", m_medalPopupTemplate);
    UI::createControl<cScreenFrame>(this);
    createTrophies();
    m_popup = UI::createControl<TrophyPopup>(this);
    // Added last, when the trophies that onEarned looks up are in place.
    TrophyManager::getInstance()->onEarned.add(new EarnedListener(this, &TrophyRoom::onEarned));
}

void TrophyRoom::deinit()
{
    // The manager may be gone already. The listener is removed before the panel's deinit, so no
    // award reaches trophies being taken down.
    if (TrophyManager* trophies = TrophyManager::getInstance())
        trophies->onEarned.remove(new EarnedListener(this, &TrophyRoom::onEarned));
    cGamePanel::deinit();
}

void TrophyRoom::createTrophies()
{
    const bool extraLevels = LevelManager::getInstance()->getLevelCount(CAMPAIGN_EXTRA) != 0;
    // The trophy left out without extra levels keeps its slot empty, so every use of m_trophies
    // has to check for null.
    for (int id = 0; id < TROPHY_COUNT; ++id)
        if (id != TROPHY_THE_INVADER || extraLevels)
            m_trophies[size_t(id)] = UI::createControl<Trophy>(this, eTrophy(id));
}

void TrophyRoom::onEarned(eTrophy trophy)
{
    // An award can bring another one with it (just_a_hero): its look follows.
    if (Trophy* shown = m_trophies[size_t(trophy)])
        shown->refresh();
}

void TrophyRoom::onOk(UI::iButton*) { disappear(true); }

void TrophyRoom::appear(bool withSound)
{
    cGamePanel::appear(withSound);
    m_scoreText->setText(RBS::format(m_scoreTemplate, LevelManager::getInstance()->getTotalScore()));
    for (size_t medal = 0; medal < kMedals; ++medal)
    {
        // Read anew on each appearance. A medal with count 0 has its button hidden, so
        // isMedalHovered is false for it and it gets no popup.
        const int count = countMedals(medal);
        UI::iButton& button = *m_medalButtons[medal];
        button.setVisible(count >= 1);
        if (count >= 1)
            button.setText(toString(count));
    }
}

void TrophyRoom::update()
{
    cGamePanel::update();
    updateMedalPopup();
}

bool TrophyRoom::isMedalHovered(size_t medal) const
{
    const UI::iButton& button = *m_medalButtons[medal];
    // The visibility test keeps a hidden button or a hidden room from holding a medal as hovered.
    return button.isVisibleInTree() && button.isHovered();
}

// One step of the shared popup. With no medal held and the popup hidden, the first hovered medal
// is taken; its time starts with the next update. A held medal counts up to the delay and shows
// the popup. Another medal is taken only after the held one is given up and the popup is hidden,
// so the text never changes under a shown popup.
void TrophyRoom::updateMedalPopup()
{
    const bool popupShown = m_popup->isVisibleInTree();
    if (m_hoveredMedal == MEDAL_NONE)
    {
        if (!popupShown)
        {
            for (size_t medal = 0; medal < kMedals && m_hoveredMedal == MEDAL_NONE; ++medal)
                if (isMedalHovered(medal))
                    m_hoveredMedal = int(medal);
        }
        else if (m_popup->isReady())
        {
            m_hoverTime = 0.0f;
            m_popup->disappear(false);
        }
        return;
    }
    const size_t medal = size_t(m_hoveredMedal);
    // A ready popup is told to disappear and the medal is held on; a later update gives it up when
    // the popup is hidden or not ready. Leaving before the popup shows keeps the time: 0.3 of a
    // 0.5 delay leaves 0.2 to wait, on any medal.
    if (!isMedalHovered(medal))
    {
        if (popupShown && m_popup->isReady())
        {
            m_hoverTime = 0.0f;
            m_popup->disappear(false);
        }
        else
            m_hoveredMedal = MEDAL_NONE;
        return;
    }
    m_hoverTime += getAppDelta();
    const float showDelay = m_popup->getShowDelay();
    if (showDelay <= m_hoverTime)
    {
        // Held at the delay: with 0.5 and steps of 0.2, the third step's 0.6 becomes 0.5. The
        // condition then stays true on later updates, and popupShown keeps the popup from
        // appearing again.
        m_hoverTime = showDelay;
        if (!popupShown)
            showMedalPopup(medal);
    }
}

void TrophyRoom::showMedalPopup(size_t medal)
{
    // Moved before it appears, since one popup serves all medals and still stands at the last one.
    m_popup->setPosition(m_medalButtons[medal]->getPosition() + m_popupOffsets[medal]);
    const RBS::String text = RBS::format(getLocalizedText(m_medalTexts[medal]), countMedals(medal));
    m_popup->setText(RBS::format(m_medalPopupTemplate, text));
    m_popup->appear(false);
}

} // namespace Menu
