#pragma once

#include "engine/ui/GamePanel.h"

namespace UI {
class cText;
class iButton;
} // namespace UI

namespace Game {

// The panel of a lost level (config/game/interface/panel_fail.ini): the level's number, a message,
// and restart and map buttons that end the level through the level loop and disappear.
class FailPanel : public cGamePanel
{
public:
    // Builds the panel under the parent, hidden. A build that throws takes the children made so
    // far with it, so the parent keeps nothing of it.
    explicit FailPanel(UI::cControl* parent);

    // The panel's keys from the section, its texts from theirs; the level text shows the current
    // level's number.
    void load(const iIni& ini, const RBS::String& section) override;

    UI::cText* getLevelText() const { return m_levelText; }
    UI::cText* getMessageText() const { return m_messageText; }
    UI::iButton* getRestartButton() const { return m_restart; }
    UI::iButton* getMapButton() const { return m_map; }

private:
    void onRestart(UI::iButton* button);
    void onMap(UI::iButton* button);

    UI::cText* m_levelText = nullptr;
    UI::cText* m_messageText = nullptr;
    UI::iButton* m_restart = nullptr;
    UI::iButton* m_map = nullptr;
};

} // namespace Game
