#pragma once

#include "engine/ui/GamePanel.h"

namespace UI {
class cPicture;
class cText;
class iButton;
} // namespace UI

namespace Game {

// The pause panel of a level (config/game/interface/panel_esc.ini): resume, restart, options, menu
// and map. Restart, menu and map ask first and, on yes, end the level through the level loop; no
// leaves the panel as it is. While it shows, the sound effects stand paused (music and ambient
// sound play on).
class EscPanel : public cGamePanel
{
public:
    explicit EscPanel(UI::cControl* parent) : cGamePanel(parent) {}

    // The title, description and fade, the five buttons with their handlers, then load.
    void init() override;
    // The panel's keys from the section, its texts and fade from theirs.
    void load(const iIni& ini, const RBS::String& section) override;
    // Pauses the playing sound effects when the panel will appear, then appears.
    void appear(bool withSound) override;
    // Resumes the sound effects it paused.
    void onHide() override;

    UI::iButton* getResumeButton() const { return m_resume; }
    UI::iButton* getRestartButton() const { return m_restart; }
    UI::iButton* getOptionsButton() const { return m_options; }
    UI::iButton* getMenuButton() const { return m_menu; }
    UI::iButton* getMapButton() const { return m_map; }

private:
    void onResume(UI::iButton* button);
    void onRestart(UI::iButton* button);
    void onOptions(UI::iButton* button);
    void onMenu(UI::iButton* button);
    void onMap(UI::iButton* button);
    void restartLevel();
    void exitToMenu();
    void exitToMap();

    UI::cPicture* m_fade = nullptr;
    UI::cText* m_title = nullptr;
    UI::iButton* m_resume = nullptr;
    UI::iButton* m_restart = nullptr;
    UI::iButton* m_options = nullptr;
    UI::iButton* m_menu = nullptr;
    UI::iButton* m_map = nullptr;
    UI::cText* m_description = nullptr;
    // Set while the sound effects stand paused by this panel, so that they resume once.
    bool m_soundsPaused = false;
};

} // namespace Game
