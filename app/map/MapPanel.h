#pragma once

#include "engine/base/Rect.h"
#include "engine/base/String.h"
#include "engine/base/Vector2.h"
#include "engine/ui/GamePanel.h"

#include <array>
#include <memory>
#include <vector>

namespace UI {
class cControlLayout;
class iButton;
} // namespace UI

namespace Map {

class LevelButton;
class LevelButtonPopup;

// The world map of the current campaign from its map ini: a button per level at its place in
// LEVEL_POSITIONS, the path picture "pathNN" of every level (a locked level's dimmed), BUTTON_PLAY and BUTTON_MENU, and a
// popup with the hovered level's title and best medal, kept inside the window. The current level's button starts selected;
// a selection becomes the current level.
class MapPanel : public cGamePanel
{
public:
    explicit MapPanel(UI::cControl* parent);
    ~MapPanel() override;

    // The layout, the buttons, the first selection, the paths and the hidden popup; the panel starts
    // hidden for its appear. A campaign without levels shows no button and keeps play disabled.
    void init() override;
    // COMMON, the play and menu delegates, a button per level, the popup keys and the locked paths' alpha.
    void load(const iIni& ini, const RBS::String& section) override;
    // The panel's update, then the popup.
    void update() override;

    // The button becomes the selected one and its level the current one; play turns available.
    // Nothing for the selected button. Also every level button's click.
    void selectLevel(UI::iButton* button);
    // Every level's path, a locked level's at PATH_LOCKED "alpha".
    void showPaths();
    // Every locked button turns open on the map.
    void unlockAllLevels();
    // The hover and the popup, once a frame.
    void updatePopup();
    // POPUP_PANEL "string_title" of the map ini: the string-table key pattern of a level's title,
    // "%02d" standing for the level's number.
    static RBS::String readTitleKeyPattern(const iIni& ini);
    void onPlayClicked(UI::iButton* button);
    void onMenuClicked(UI::iButton* button);
    // Result 0, finished: the selected level is played.
    void play();

    const std::vector<LevelButton*>& getLevelButtons() const { return m_buttons; }
    LevelButton* getSelectedButton() const { return m_selected; }
    LevelButtonPopup* getPopup() const { return m_popup; }
    const UI::cControlLayout& getLayout() const { return *m_layout; }
    int getHoveredIndex() const { return m_hoveredIndex; }
    float getHoverTime() const { return m_hoverTime; }

private:
    void createButtons(const iIni& ini);
    void readPopupKeys(const iIni& ini);
    void selectInitialLevel();
    void hoverFirstButtonUnderMouse();
    bool isPopupShown() const;
    void hidePopup();
    void showPopup(const LevelButton& button);
    // The game area in the panel's space.
    Rect windowArea() const;
    RBS::String popupText(const LevelButton& button) const;
    UI::iButton* playButton() const;

    std::vector<LevelButton*> m_buttons;
    LevelButton* m_selected = nullptr;
    std::unique_ptr<UI::cControlLayout> m_layout;
    LevelButtonPopup* m_popup = nullptr;
    int m_hoveredIndex = -1;
    float m_hoverTime = 0.0f;
    float m_showDelay = 0.0f;
    Vector2 m_popupOffset;
    float m_lockedPathAlpha = 1.0f;
    RBS::String m_titleKeyPattern;
    RBS::String m_lockedTitleKey;
    RBS::String m_medalKeyPattern;
    std::array<RBS::String, 3> m_medalTexts;
    RBS::String m_openTemplate;
    RBS::String m_lockedTemplate;
};

} // namespace Map
