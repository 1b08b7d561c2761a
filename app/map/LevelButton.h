#pragma once

#include "engine/base/String.h"
#include "engine/ui/Button.h"

class iIni;

namespace UI {
class cPicture;
}

namespace Map {

// The map ini of the current campaign ("config/map/panel_map.ini" behind its content prefix).
const iIni& getMapIni();

// One level's button on the map: open (unlocked or passed) buttons take clicks, locked ones show the
// disabled look. The selected one wears its selected face, a glow and a waving flag, and takes no
// click.
class LevelButton : public UI::cButton
{
public:
    // The level's state is read from the level manager now.
    LevelButton(UI::cControl* parent, int level);

    // The button, its flash and flag, loaded from LEVEL_BUTTON of the map ini; deselected.
    void init() override;
    // The button keys, "texture_normal" and "texture_selected"; the flash from LEVEL_BUTTON_FLASH
    // and the flag from LEVEL_BUTTON_FLAG.
    void load(const iIni& ini, const RBS::String& section) override;
    // The button's update, then the flag's animation.
    void update() override;

    // Selected: the selected face, flash and flag, no click. Deselected: the normal face, no flash
    // or flag, and the availability of its state.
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

private:
    int m_level;
    int m_state;
    bool m_selected = false;
    UI::cPicture* m_flash = nullptr;
    UI::cPicture* m_flag = nullptr;
    RBS::String m_normalTexture;
    RBS::String m_selectedTexture;
};

} // namespace Map
