#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/Polygon.h"
#include "engine/base/String.h"
#include "engine/base/Vector2.h"
#include "engine/ui/GamePanel.h"
#include "engine/ui/Picture.h"
#include "game/world/Vocabulary.h"

#include <array>

namespace UI {
class iButton;
class cText;
} // namespace UI

namespace Menu {

class TrophyPopup;

// One trophy of the room: its earned or locked picture and a popup with its title and text, shown
// while the pointer rests in its click area. Its section "TROPHY_<NAME>" of
// "config/trophy/trophies.ini" is also its layout (the picture keys). With cheats on, "DT" outlines
// the click area in magenta and a middle click inside it takes the trophy away or awards it.
class Trophy : public UI::cPicture
{
public:
    static constexpr const char* kFile = "config/trophy/trophies.ini";

    Trophy(UI::cControl* parent, eTrophy trophy) : UI::cPicture(parent), m_trophy(trophy) {}

    // Makes the popup, loads the trophy's section, refreshes and registers "DT".
    void init() override;
    // Unregisters "DT".
    void deinit() override;
    // The picture keys, then "picture_earned", "picture_locked", "text_title", "text_earned",
    // "text_locked", "text_offset", "click_area", and the templates of COMMON.
    void load(const iIni& ini, const RBS::String& section) override;
    // The plain update; the hover logic while visible in the tree; the outline while it is on.
    void update() override;
    // Listens to the middle mouse button while cheats are on; a press toggles the trophy only while
    // they still are.
    void onEnable() override;
    void onDisable() override;

    // The look and the popup text from the trophy manager's earned flag and counter.
    void refresh();
    // The mouse position, relative to the world position, strictly inside the click area.
    bool isPointerInside() const;
    void toggleClickArea() { m_showClickArea = !m_showClickArea; }

    eTrophy getTrophy() const { return m_trophy; }
    TrophyPopup* getPopup() const { return m_popup; }
    const Polygon& getClickArea() const { return m_clickArea; }
    bool isClickAreaShown() const { return m_showClickArea; }
    float getHoverTime() const { return m_hoverTime; }
    // The popup's text as refresh built it.
    const RBS::String& getPopupText() const { return m_popupText; }

private:
    void updateHover();
    static bool cheatsEnabled();
    void onMiddleButton();
    iDelegate0<void>* newOutlineCheat();
    iDelegate0<void>* newMiddleButtonListener();

    TrophyPopup* m_popup = nullptr;
    eTrophy m_trophy;
    RBS::String m_earnedPicture;
    RBS::String m_lockedPicture;
    RBS::String m_titleKey;
    RBS::String m_earnedTextKey;
    RBS::String m_lockedTextKey;
    RBS::String m_earnedTemplate;
    RBS::String m_lockedTemplate;
    RBS::String m_popupText;
    Vector2 m_textOffset;
    Polygon m_clickArea;
    float m_hoverTime = 0.0f;
    bool m_showClickArea = false;
    bool m_listening = false;
};

// The trophy room: the trophies in their earned or locked looks, the player's total score and the
// number of levels holding each medal, from "config/menu/screen_trophy_room.ini". Resting the
// pointer on a medal counter shows a popup with its description; BUTTON_OK closes the room. The
// the_invader trophy is there only when the extra campaign has levels.
class TrophyRoom : public cGamePanel
{
public:
    static constexpr const char* kFile = "config/menu/screen_trophy_room.ini";

    explicit TrophyRoom(UI::cControl* parent) : cGamePanel(parent) {}

    // The panel, its layout, the screen frame, the trophies and the medal popup; listens to the
    // trophy manager's awards. A missing BUTTON_OK, TEXT_SCORE or medal button throws the layout's
    // error.
    void init() override;
    void deinit() override;
    // The panel's update, then the medal popup.
    void update() override;
    // The panel's appear, then the score and the medal counters (a medal no level holds is hidden).
    void appear(bool withSound) override;

    // Null for a trophy that is not shown.
    Trophy* getTrophy(eTrophy trophy) const { return m_trophies[size_t(trophy)]; }
    TrophyPopup* getPopup() const { return m_popup; }
    UI::iButton* getMedalButton(eMedal medal) const { return m_medalButtons[size_t(medal)]; }
    UI::cText* getScoreText() const { return m_scoreText; }
    // An eMedal; MEDAL_NONE while no medal is hovered.
    int getHoveredMedal() const { return m_hoveredMedal; }
    float getHoverTime() const { return m_hoverTime; }

private:
    static constexpr size_t kMedals = 3;

    void createTrophies();
    // Visible and in its hover state.
    bool isMedalHovered(size_t medal) const;
    void updateMedalPopup();
    void showMedalPopup(size_t medal);
    void onOk(UI::iButton* button);
    void onEarned(eTrophy trophy);

    std::array<Trophy*, TROPHY_COUNT> m_trophies{};
    std::array<UI::iButton*, kMedals> m_medalButtons{};
    std::array<Vector2, kMedals> m_popupOffsets{};
    std::array<RBS::String, kMedals> m_medalTexts;
    UI::cText* m_scoreText = nullptr;
    TrophyPopup* m_popup = nullptr;
    RBS::String m_scoreTemplate;
    RBS::String m_medalPopupTemplate;
    float m_hoverTime = 0.0f;
    int m_hoveredMedal = MEDAL_NONE;
};

} // namespace Menu
