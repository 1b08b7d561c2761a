#pragma once

#include "engine/ui/GamePanel.h"
#include "game/world/ParamList.h"

#include <vector>

namespace UI {
class iButton;
}

namespace Game {

class StoragePanelPart;
class StorageSlot;

// The stock bar of the level: the score part, a slot per resource, a slot per artifact in play and
// a closing part, joined edge to edge and centred on the panel; with the menu button and, when the
// guide exists and the level has one, the guide button. Built from
// config/game/interface/panel_storage.ini.
class StoragePanel : public cGamePanel
{
public:
    explicit StoragePanel(UI::cControl* parent) : cGamePanel(parent) {}
    void init() override;
    // Over a part's hit polygon, or the menu button hovered or pressed; the guide button is not asked.
    bool isMouseOver() const;
    // The resource slots whose entry is not 0 blink for want of resources.
    void blinkSlots(const ResourceList& lacking);

    const std::vector<StoragePanelPart*>& getParts() const { return m_parts; }
    const std::vector<StorageSlot*>& getSlots() const { return m_slots; }
    UI::iButton* getMenuButton() const { return m_menuButton; }
    UI::iButton* getGuideButton() const { return m_guideButton; }

private:
    void createButtons(const iIni& ini);
    void createParts(const iIni& ini);
    void addSlot(StorageSlot* slot);
    void layoutParts();
    void onMenu(UI::iButton* button);
    void onGuide(UI::iButton* button);

    std::vector<StoragePanelPart*> m_parts;
    std::vector<StorageSlot*> m_slots;
    UI::iButton* m_menuButton = nullptr;
    UI::iButton* m_guideButton = nullptr;
};

} // namespace Game
