#pragma once

#include "engine/base/String.h"
#include "engine/ui/Control.h"
#include "engine/ui/Loop.h"

#include <vector>

class cGamePanel;
class iIni;

namespace Scene {

// One stage of a cut-scene, built from a stage file: a panel ("PANEL_PICTURES") that appears and
// disappears along its curves, the pictures "PICTURE_1", ... in their parent tree under it, the texts
// "TEXT_1", ... and the sounds "SOUND_1", ... started by stage time. Hidden and inactive until
// started; finished once its panel has gone after an end. Application clock.
class Stage : public UI::cControl, public iLoop
{
public:
    struct sSound
    {
        RBS::String name;
        float start = 0.0f;
        bool played = false;
    };

    explicit Stage(UI::cControl* parent) : UI::cControl(parent) {}

    // Makes the panel; the stage stays hidden and inactive.
    void init() override;
    // Reads the stage file, which must be loaded.
    void loadFile(const RBS::String& fileName);
    // The time, the end of an appear or end, the due sounds, then the children.
    void update() override;
    bool isReady() const override { return !m_appearing && !m_ending; }

    // The panel appears (with the fade in when asked); the stage is shown, enabled and active.
    void start();
    bool isTimeUp() const { return m_stageTime <= m_time; }
    // Each ends an active stage that is not ending yet: by time and by next along the panel's
    // disappear curves, at once without them. The fade follows "fade_out" or "skip_fade_out".
    void finishByTime();
    void finishByNext();
    void finishAtOnce();

    bool isAppearing() const { return m_appearing; }
    bool isEnding() const { return m_ending; }
    bool hasNextButton() const { return m_nextButton; }
    bool hasSkipButton() const { return m_skipButton; }
    float getStageTime() const { return m_stageTime; }
    float getTime() const { return m_time; }
    cGamePanel* getPanel() const { return m_panel; }
    const std::vector<sSound>& getSounds() const { return m_sounds; }

private:
    void readCommon(const iIni& ini);
    // Passes over the picture sections in name order until each has its picture under its parent.
    void createPictures(const iIni& ini);
    void createTexts(const iIni& ini);
    void readSounds(const iIni& ini);
    void playDueSounds();
    // Appearing off and ending on; false when the stage is ending already or inactive.
    bool beginEnd();
    // Full view fading out over a second with the flag, else nothing.
    static void fadeOutIf(bool fade);

    cGamePanel* m_panel = nullptr;
    float m_stageTime = 0.0f;
    float m_time = 0.0f;
    bool m_fadeIn = false;
    bool m_fadeOut = false;
    bool m_skipFadeOut = true;
    bool m_nextButton = true;
    bool m_skipButton = true;
    bool m_appearing = false;
    bool m_ending = false;
    std::vector<sSound> m_sounds;
};

} // namespace Scene
