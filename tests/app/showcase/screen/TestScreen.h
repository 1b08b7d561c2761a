#pragma once

#include "engine/ui/GamePanel.h"

namespace UI {
class cControlLayout;
class cPicture;
class cProgressBar;
class cScrollBar;
class cText;
class iButton;
} // namespace UI
class cPanelFX;
class cPictureHL;

// A stand-in screen until the menus exist: the controls of "config/test_screen.ini" (the test
// card, an animation cut from a sheet, one from a frame folder, a progress bar, texts in the game's
// language, buttons, a check button, two clouds, a scroll bar, a trackbar and a picture that lights
// up under the mouse) and the panels and effects of "config/test_effects.ini" (a right-aligned and a
// design-canvas panel, a texture scroller and a group of pulsing effect pictures), and a name field
// and a list of "config/test_entry.ini" (TestEntries.h) and the hint clouds of "config/test_hints.ini"
// (TestHints.h). It counts the button's clicks, shows the scroll bar's value in texts and hides and
// shows the effect group with another button. The screen frame borders it, and a button opens a
// page window over it. The screen is a panel that appears along its curves when the general loop
// opens it as its first window. It advances both animations by its application step and sweeps the
// bar from 0 to 1 over and over.
class cTestScreen : public cGamePanel
{
public:
    explicit cTestScreen(UI::cControl* parent) : cGamePanel(parent) {}
    // Lets go of the card's picture.
    ~cTestScreen() override;

    // Loads the card's picture and builds the layout and the effects under itself, hidden. A bad
    // layout or a missing picture throws.
    void init() override;
    // The animations, the bar and the highlight under the mouse.
    void update() override;

private:
    // The button's clicks and the scroll bar's value, each shown in its text; the effect group's
    // button.
    void bindButtons(const UI::cControlLayout& layout);
    void onButtonClicked(UI::iButton* button);
    void onScrollChanged(UI::cScrollBar* bar);
    void buildEffects();
    void toggleEffects(UI::iButton* button);

    UI::cPicture* m_sheetAnimation = nullptr;
    UI::cPicture* m_folderAnimation = nullptr;
    UI::cProgressBar* m_progress = nullptr;
    cPictureHL* m_hover = nullptr;
    cPanelFX* m_effects = nullptr;
    float m_sweepTime = 0.0f;
    bool m_cardLoaded = false;
    UI::cText* m_clicksText = nullptr;
    UI::cText* m_valueText = nullptr;
    int m_clicks = 0;
};
