#pragma once

#include "engine/base/Singleton.h"
#include "engine/ui/AlignedPanel.h"

// The one full-screen cover that fades the scene out to its colour and back in. Its value runs from
// 255 (the scene fully visible, the cover transparent) to 0 (the scene covered); it is the cover's
// own alpha seen the other way round. Fades run on the application clock, so they go on while the
// game is paused; callers poll getValue to learn that one has ended. The static functions work on
// the one instance, which must exist.
class Fade : public cAlignedPanel, public Singleton<Fade>
{
public:
    // A second fade throws "Object already exists." before it joins the parent.
    explicit Fade(UI::cControl* parent) : cAlignedPanel(firstFadeUnder(parent)) {}

    // The aligned panel's init, section "COMMON" of config/common/fade.ini ("fade_time", seconds for
    // a full sweep, 1 by default; 0 or below gives instant fades), then the value 255.
    void init() override;
    // The running fade's step, then the children.
    void update() override;
    // Nothing while the cover is fully transparent: no full-screen quad for nothing.
    void draw() override;

    static float getValue();
    // Clamped to 0..255; a running fade goes on from the new value.
    static void setValue(float value);
    // Raises the value to 255 at 255 / seconds a second, or at the default speed for 0 seconds.
    static void fadeIn(float seconds);
    // Lowers the value to 0, at the same speeds.
    static void fadeOut(float seconds);

    // The default speed in value units a second; 0 for instant fades.
    float getDefaultSpeed() const { return m_defaultSpeed; }
    bool isFading() const { return m_step != nullptr; }

private:
    static UI::cControl* firstFadeUnder(UI::cControl* parent);

    using Step = void (Fade::*)();
    static void start(float seconds, Step step);
    void raise();
    void lower();
    // The value units this frame's application step moves.
    float stepSize() const;

    Step m_step = nullptr;
    float m_defaultSpeed = 255.0f;
    // Units a second of the fade started last; 0 for the default speed.
    static inline float s_speed = 0.0f;
};
