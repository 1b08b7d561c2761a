#pragma once

#include "engine/base/String.h"
#include "engine/ui/GamePanel.h"

#include <vector>

namespace Menu {

// One layer of the menu's animated background: a panel whose pictures and animations come from one
// ini, plus sound effects played on timers through the control tree's sound function (sections "SOUND_1", "SOUND_2", ...: "name",
// "time_start", "time_loop"). An inactive stage stands still and stays silent.
class MenuStage : public cGamePanel
{
public:
    explicit MenuStage(UI::cControl* parent) : cGamePanel(parent) {}

    // The panel keys of "COMMON" (with the extra content its "offset_ce" as base position),
    // "stage_time", the controls of every section with a "control" key and the sound entries.
    void loadFile(const RBS::String& fileName);
    // The sound timers, the placement, then the children.
    void update() override;
    // Stops the stage's sounds, then the panel's deinit.
    void deinit() override;
    // Stops every instance of each of the stage's sounds.
    void stopSounds();

    struct sSound
    {
        RBS::String name;
        float start = 0.0f;
        float loop = 0.0f;
        float timer = 0.0f;
        bool played = false;
    };
    const std::vector<sSound>& getSounds() const { return m_sounds; }
    float getStageTime() const { return m_stageTime; }
    float getRunningTime() const { return m_runningTime; }

private:
    void readSounds(const iIni& ini);
    void updateSounds(float dt);

    std::vector<sSound> m_sounds;
    float m_stageTime = 0.0f;
    float m_runningTime = 0.0f;
};

} // namespace Menu
