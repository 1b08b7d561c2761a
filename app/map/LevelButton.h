#pragma once

#include "engine/base/Color.h"
#include "engine/base/String.h"
#include "engine/ui/Button.h"

#include <array>

class iIni;

namespace UI {
class cPicture;
}

namespace Map {

// The map ini of the current campaign ("config/map/panel_map.ini" behind its content prefix).
const iIni& getMapIni();

// One level's button on the map: open (unlocked or passed) buttons take clicks, locked ones show the
// disabled look. Each wears its level's number; a passed one a badge of its best medal, or of a win
// without one. The selected one wears its selected face, a glow and a waving flag, and takes no
// click.
class LevelButton : public UI::cButton
{
public:
    // The level's state is read from the level manager now.
    LevelButton(UI::cControl* parent, int level);

    // The button, its number, badge, flash and flag, loaded from LEVEL_BUTTON of the map ini; deselected.
    void init() override;
    // The button keys, "texture_normal", "texture_selected" and the selected face's number colour
    // "text_color_selected" (the normal one without it); the locked face of its level, "level_%02d"
    // of LEVEL_BUTTON_LOCKED, in place of "texture_disabled" where it has one; the flash from LEVEL_BUTTON_FLASH,
    // the flag from LEVEL_BUTTON_FLAG, the badge from LEVEL_BUTTON_BADGE (its picture keys, and
    // "picture_" + the medal's name, "picture_none" for a win without one).
    void load(const iIni& ini, const RBS::String& section) override;
    // The button's update, then the flag's animation.
    void update() override;

    // Selected: the selected face and number colour, flash and flag, no click. Deselected: the
    // normal face and number colour, no flash or flag, and the availability of its state.
    void setSelected(bool selected);
    // Open: enabled and active; locked: neither.
    void updateAvailability();
    // A locked button turns unlocked on the map; the stored state stays.
    void unlock();
    // The mouse in the hit area, whatever the flags, so that locked buttons are hovered too.
    bool containsMouse();

    int getLevel() const { return m_level; }
    int getLevelState() const { return m_state; }
    bool isOpen() const;
    bool isSelected() const { return m_selected; }
    UI::cPicture* getFlash() const { return m_flash; }
    UI::cPicture* getFlag() const { return m_flag; }
    // Shown on a passed level only.
    UI::cPicture* getBadge() const { return m_badge; }

private:
    // The badge of the level's best medal while it is passed, else none.
    void showBadge();

    int m_level;
    int m_state;
    bool m_selected = false;
    UI::cPicture* m_flash = nullptr;
    UI::cPicture* m_flag = nullptr;
    UI::cPicture* m_badge = nullptr;
    // Indexed by eMedal: gold, silver, bronze, none.
    std::array<RBS::String, 4> m_badgePictures;
    RBS::String m_normalTexture;
    RBS::String m_selectedTexture;
    Color m_normalTextColor;
    Color m_selectedTextColor;
};

} // namespace Map
