#pragma once

#include "app/LoadList.h"
#include "engine/ui/Control.h"
#include "engine/ui/Loop.h"

#include <vector>

namespace Logo {

class Screen;

// The first stage of a normal start: the splash pictures "branding/splash1", "splash2", ... (PNG,
// else JPEG, else PVRTC; the first missing number ends them), one after the other, each fading in,
// staying and fading out; a click or a key skips the current one when its ini allows it. Finished
// after the last picture, or at once with Game/"show_logo" off or no picture. A picture with a file
// "config/logo/splash<number>.ini" shows that layout's controls over it (its moving layers).
class Loop : public UI::cControl, public iLoop
{
public:
    explicit Loop(UI::cControl* parent) : UI::cControl(parent) {}

    // The setting, the pictures from config/logo.ini, the first screen started; no fade cover.
    void init() override;
    // The control's keys, then a screen per splash picture.
    void load(const iIni& ini, const RBS::String& section) override;
    // The screens step; the next one starts when the current one is done.
    void update() override;
    // The skip handler on clicks, Esc, Space and Enter.
    void onEnable() override;
    void onDisable() override;
    bool isReady() const override { return true; }

    // The folder "branding", recursive.
    static LoadList getResources();

    // The current screen, when breakable, fades out now with its break time.
    void onSkip();
    // Shows the loop and starts the screen.
    void startScreen(unsigned index);

    const std::vector<Screen*>& getScreens() const { return m_screens; }
    unsigned getCurrentScreen() const { return m_current; }

private:
    bool m_showLogo = true;
    unsigned m_current = 0;
    std::vector<Screen*> m_screens;
};

} // namespace Logo
