#pragma once

#include "engine/ui/Picture.h"

namespace Game {

// A fading copy of a figure's current picture, left behind under the terrain while a skill acts on
// the figure: it copies the picture once, in init, and then never touches it again; it stands
// where the picture stood, one depth step below it (lower) or above it, and fades from the start
// alpha to 0 over the fade time, then deletes itself. A fade time of 0 or less makes it vanish in
// its first update.
class FxCharacterBlur : public UI::cPicture
{
public:
    FxCharacterBlur(UI::cPicture* source, float startAlpha, float fadeTime, bool additive, bool lower);

    // Copies the source and shows itself.
    void init() override;
    // The children, then the fade.
    void update() override;

    float getFadeSpeed() const { return m_fadeSpeed; }

private:
    // Alpha per second when the fade time is 0 or less.
    static constexpr float kInstantFadeSpeed = 100000.0f;

    UI::cPicture* m_source;
    float m_startAlpha;
    float m_fadeSpeed;
    bool m_additive;
    bool m_lower;
};

} // namespace Game
