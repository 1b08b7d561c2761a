#pragma once

#include "engine/ui/Control.h"

namespace UI {
class cPicture;
class cProgressBar;
} // namespace UI

// A stand-in screen until the menus exist: the controls of "config/test_screen.ini" (the test
// card, an animation cut from a sheet, one from a frame folder, a progress bar and texts in the
// game's language). It advances both animations by its application step and sweeps the bar from 0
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
    UI::cPicture* m_sheetAnimation = nullptr;
    UI::cPicture* m_folderAnimation = nullptr;
    UI::cProgressBar* m_progress = nullptr;
    float m_sweepTime = 0.0f;
    bool m_cardLoaded = false;
};
