#pragma once

#include "engine/ui/Control.h"

namespace UI {
class cControlLayout;
class cPicture;
class cProgressBar;
class cScrollBar;
class cText;
class iButton;
} // namespace UI

// A stand-in screen until the menus exist: the controls of "config/test_screen.ini" (the test
// card, an animation cut from a sheet, one from a frame folder, a progress bar and texts in the
// game's language; buttons, a check button, two clouds, a scroll bar and a trackbar). It counts
// the button's clicks and shows the scroll bar's value in texts. It advances both animations by its application step and sweeps the bar from 0
// to 1 over and over.
class cTestScreen : public UI::cControl
{
public:
    explicit cTestScreen(UI::cControl* parent) : UI::cControl(parent) {}
    // Lets go of the card's picture.
    ~cTestScreen() override;

    // Loads the card's picture, builds the layout under itself and switches itself on. A bad
    // layout or a missing picture throws.
    void init() override;
    void update() override;

private:
    // The button's clicks and the scroll bar's value, each shown in its text.
    void bindButtons(const UI::cControlLayout& layout);
    void onButtonClicked(UI::iButton* button);
    void onScrollChanged(UI::cScrollBar* bar);

    UI::cPicture* m_sheetAnimation = nullptr;
    UI::cPicture* m_folderAnimation = nullptr;
    UI::cProgressBar* m_progress = nullptr;
    float m_sweepTime = 0.0f;
    bool m_cardLoaded = false;
    UI::cText* m_clicksText = nullptr;
    UI::cText* m_valueText = nullptr;
    int m_clicks = 0;
};
