#pragma once

#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"

class cCurveController;
class iCurve;

namespace Scene {

// A picture of a cut-scene stage: moved by the curves of the stage's curve set ("COMMON" "curve",
// its own "curve_folder") and animated plainly, after a pause before each pass ("anim_delay",
// "anim_loops"), or by a curve of the set ("anim_curve") read at the frame's step. Application clock.
class Picture : public UI::cPicture
{
public:
    enum eAnimationMode
    {
        ANIMATION_NONE = 0,
        ANIMATION_PLAIN = 1,
        ANIMATION_DELAYED = 2,
        ANIMATION_CURVE = 3,
    };

    explicit Picture(UI::cControl* parent) : UI::cPicture(parent) {}

    // Automatic filtering on unless the section turns it off.
    void init() override;
    // The picture keys, then the movement and the animation mode; the later setting wins: curve
    // over delayed over plain. An "anim_curve" the set lacks throws, naming the file, set and curve.
    void load(const iIni& ini, const RBS::String& section) override;
    // The children, then the animation by the mode.
    void update() override;

    cCurveController* getMovement() const { return m_movement; }
    eAnimationMode getAnimationMode() const { return m_mode; }
    int getFinishedPasses() const { return m_passes; }

private:
    void updateDelayed(float dt);

    cCurveController* m_movement = nullptr;
    float m_delay = -1.0f;
    float m_wait = 0.0f;
    int m_loops = -1;
    int m_passes = 0;
    eAnimationMode m_mode = ANIMATION_NONE;
    const iCurve* m_animationCurve = nullptr;
};

// A text of a cut-scene stage, moved by the curves of its "curve_folder" in the stage's set.
class Text : public UI::cText
{
public:
    explicit Text(UI::cControl* parent) : UI::cText(parent) {}

    // The text keys, the movement, then shown, enabled and active.
    void load(const iIni& ini, const RBS::String& section) override;

    cCurveController* getMovement() const { return m_movement; }

private:
    cCurveController* m_movement = nullptr;
};

} // namespace Scene
