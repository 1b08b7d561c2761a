#pragma once

#include "engine/ui/Picture.h"
#include "game/world/Vocabulary.h"

#include <functional>

class cCurveController;
class iIni;

namespace UI {
class cText;
}

namespace Game {

// An earned trophy's announcement in the middle of the screen: the trophy's picture with its title
// on a plate (when the file gives one, so that the title reads over any ground),
// animated by the "CURVES" of config/game/effects/trophy.ini and trailed by fading additive copies
// of the picture, one every 0.02 s of the application clock. When the animation ends it calls its
// finished handler once and deletes itself. A "looped" or "endless" animation would never end: both
// are cleared with a warning. A trophy without its section in config/trophy/trophies.ini is a
// warning; the announcement runs without picture and title.
class FxTrophy : public UI::cControl
{
public:
    FxTrophy(UI::cControl* parent, eTrophy trophy, std::function<void()> finished);

    // Centre of the screen, depth 4900, the picture and title, the animation, the appear sound.
    void init() override;
    // The children, a blur copy when due, then back to the centre of the screen.
    void update() override;

    eTrophy getTrophy() const { return m_trophy; }
    UI::cPicture* getPicture() const { return m_picture; }
    // The plate under the title ("PICTURE_BACK"); null when the file names none.
    UI::cPicture* getBack() const { return m_back; }
    UI::cText* getTitle() const { return m_title; }
    const RBS::String& getAppearSound() const { return m_appearSound; }

private:
    static constexpr float kDepth = 4900.0f;
    static constexpr float kBlurInterval = 0.02f;
    static constexpr float kBlurStartAlpha = 1.0f;
    static constexpr float kBlurFadeTime = 0.2f;

    void loadLook(const iIni& ini);
    void loadTrophy();
    void animate(const iIni& ini);
    void onAnimated(cCurveController* controller);
    static Vector2 screenCentre();

    std::function<void()> m_finished;
    eTrophy m_trophy;
    UI::cPicture* m_picture = nullptr;
    UI::cPicture* m_back = nullptr;
    UI::cText* m_title = nullptr;
    float m_blurTimer = 0.0f;
    RBS::String m_appearSound;
};

// A fading additive copy of the trophy's picture a little off its place, one depth step below it:
// it copies the picture once, in init, and fades on the game clock from the start alpha to 0 over
// the fade time (at once when that is 0), then deletes itself.
class FxTrophyBlur : public UI::cPicture
{
public:
    FxTrophyBlur(UI::cControl* parent, UI::cPicture* source, float startAlpha, float fadeTime);

    void init() override;
    void update() override;

    float getFadeSpeed() const { return m_fadeSpeed; }

private:
    static constexpr float kInstantFadeSpeed = 100000.0f;
    // The copy's greatest distance from the picture.
    static constexpr float kScatter = 3.0f;

    UI::cPicture* m_source;
    float m_startAlpha;
    float m_fadeSpeed;
};

} // namespace Game
