#pragma once

#include "engine/ui/AlignedPanel.h"

namespace Logo {

// One splash picture: fades in over the appear time, stays for the display time, fades out over the
// disappear time, then is done and hidden. Its moving layers (pictures of a control layout under it)
// fade with it.
class Screen : public cAlignedPanel
{
public:
    enum eState
    {
        STATE_IDLE = 0,
        STATE_START = 1,
        STATE_APPEARING = 2,
        STATE_SHOWING = 3,
        STATE_DISAPPEARING = 4,
        STATE_DONE = 6,
    };

    explicit Screen(UI::cControl* parent) : cAlignedPanel(parent) {}

    // The aligned panel's keys of the section, the times of "TIME" and "breakable" of "COMMON";
    // then hidden and inactive (the loop activates it as it starts it). A negative or NaN time counts as 0, with a warning naming the file and key.
    void load(const iIni& ini, const RBS::String& section) override;
    // The controls of the layout file under the picture (every section with a "control" key).
    void loadLayers(const iIni& layout);
    // The children, then one step of the fade.
    void update() override;

    // From idle: the fade starts on the next update.
    void start() { m_state = STATE_START; }
    // Fades out from the current alpha over the break time.
    void skip();

    eState getState() const { return m_state; }
    bool isBreakable() const { return m_breakable; }
    float getAppearTime() const { return m_appearTime; }
    float getDisplayTime() const { return m_displayTime; }
    float getDisappearTime() const { return m_disappearTime; }
    float getBreakTime() const { return m_breakTime; }

private:
    void step(float dt);

    eState m_state = STATE_IDLE;
    float m_shownTime = 0.0f;
    float m_appearTime = 0.0f;
    float m_displayTime = 0.0f;
    float m_disappearTime = 0.0f;
    float m_breakTime = 0.0f;
    bool m_breakable = true;
};

} // namespace Logo
