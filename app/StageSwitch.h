#pragma once

#include "app/LoadList.h"
#include "app/StageTable.h"

class cResourceLoader;
class iStageProgress;

// Runs one stage at a time and turns a finished stage's result into the next stage, through a
// cut-scene where one belongs. Before making the next stage it brings the loaded files in line with
// that stage's group: what the new group lacks of the old is released at once, what it adds is
// loaded by the loader over several frames (behind the loading screen for the menu, map and game).
// No stage exists while a group loads: a request deletes the running stage at once.
class cStageSwitch
{
public:
    // The switch states; the loader's states are its own.
    enum eState
    {
        STATE_WAITING = 0, // for a request
        STATE_START = 1,   // waits for the loader to be idle, then starts the group
        STATE_SHOWING = 2, // waits for the loading screen, then lets the loader load
        STATE_LOADING = 3, // waits for the loader to finish
        STATE_HIDING = 4,  // waits for the loader to be idle, then makes the stage
        STATE_RUNNING = 5, // the stage runs until it is finished and ready
    };

    // The stages are made under the host; the table outlives the switch.
    cStageSwitch(UI::cControl& host, cResourceLoader& loader, iStageProgress& progress, const StageTable& stages);

    // Deletes the running stage (its deinit runs at once), goes to the id and, for the game, plays
    // the level stored under "#cheat_level" and removes the key. An id without a stage throws
    // Debug::Exception naming it.
    void requestLoop(eLoop id);
    // The scene first, stored with what follows it under "#cutscene" and "#loop_after_cutscene";
    // straight to next for scene -1.
    void playCutsceneThen(int scene, eLoop next);
    // The next level of the current campaign, at most the campaign's count and at least 1, saved.
    void advanceLevel();
    // One step of the switch, once a frame; at most one state change, except that a stage's end
    // starts the next switch in the same frame.
    void update();
    // Deletes the running stage; the stage's deinit runs at once.
    void destroyLoops();

    eState getState() const { return m_state; }
    eLoop getCurrentLoop() const { return m_currentLoop; }
    // The running stage's control; null while none runs.
    UI::cControl* getStage() const { return m_stage.control; }
    const StageTable& getStages() const { return m_stages; }
    // The running stage places the sound listener; false when it has no such step.
    bool updateListener() const;

private:
    // The group of the next stage replaces the current one.
    void startLoading();
    void createLoop();
    // The result of a finished stage that may be left requests what follows it.
    void checkLoop();
    void afterCutscene();
    void afterMenu(int result);
    void afterMap(int result);
    void afterGame(int result);
    // The id stored under "#loop_after_cutscene"; the menu when absent, empty or not a stage id.
    eLoop storedLoopAfterCutscene() const;
    LoadList getLoopResources(eLoop id) const;

    UI::cControl& m_host;
    cResourceLoader& m_loader;
    iStageProgress& m_progress;
    const StageTable& m_stages;
    sStage m_stage;
    eState m_state = STATE_WAITING;
    eLoop m_currentLoop = LOOP_NONE;
    eLoop m_nextLoop = LOOP_NONE;
    bool m_switchRequested = false;
    // The running stage's group, by file key.
    std::vector<RBS::String> m_currentFiles;
};
