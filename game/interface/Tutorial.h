#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/DelegateList.h"
#include "engine/base/Singleton.h"
#include "game/interface/TutorialStep.h"
#include "game/world/ParamList.h"
#include "game/world/iTutorial.h"

#include <vector>

class cGamePanel;

namespace UI {
class cControl;
}

namespace Game {

class TutorialArrow;
class TutorialCircle;
class TutorialMarker;
class TutorialPanel;

// The scripted tutorial of a level: the steps of levels/NN/tutorial.ini run one at a time. A
// pending step starts once its start event has been heard and its start workplace is ready to be
// ordered, after its delay; it shows the tutorial window with its text, its arrows and circles,
// limits what the player may click, and ends when the window's button is pressed or, without a
// button, when every target event has come. Steps run commands as they start and finish (timer,
// enemies, infinite skills, trophy, production boost).
//
// Made by the level loop after the world, updated each frame of play with the game time, deleted
// with the level. Its window and markers are controls under the level's control; the window stays
// for the whole level, the markers only while their step runs. Steps and markers go by index.
class Tutorial : public iTutorial, public Singleton<Tutorial>
{
public:
    // The cheat that skips the tutorial and the hints.
    static constexpr const char* kSkipCheat = "Q";

    enum eState
    {
        STATE_WAITING = 0,
        STATE_DELAY = 1,
        STATE_RUNNING = 2,
        STATE_FINISHED = 3,
    };

    using Signal = DelegateList<iDelegate0<void>>;

    // The steps of the current level's file, unless the command line has "-no-tutorial", the
    // campaign is not the first or the file does not exist; the first step starts at once when it
    // can. Registers the cheat code "Q" (skip).
    Tutorial();
    // A step being delayed or shown finishes; nothing stays subscribed, the window and markers go.
    ~Tutorial() override;
    Tutorial(const Tutorial&) = delete;
    Tutorial& operator=(const Tutorial&) = delete;

    using Singleton<Tutorial>::getInstance;

    // iTutorial
    bool isProductionBoosted() const override { return m_productionBoosted; }
    bool areEnemiesEnabled() const override { return m_enemiesEnabled; }
    bool isTimerEnabled() const override { return m_timerEnabled; }
    int getCurrentStep() const override { return m_currentStep; }
    // The window is shown and the mouse is inside its bounds.
    bool isMouseOver() const override;
    bool isEnabled() const override { return m_enabled; }
    void setEnabled(bool enabled) override { m_enabled = enabled; }
    // Counts the delay down, or starts the next step that can start (not while a hint holds the
    // tutorial back).
    void update(float timeStep) override;

    // Cuts the tutorial short: nothing stays pending, a shown step finishes as its window goes,
    // timer and enemies on, production not boosted.
    void skip();

    eState getState() const { return m_state; }
    // The first step window has been shown (started has fired).
    bool hasStarted() const { return m_started; }
    const std::vector<TutorialStep>& getSteps() const { return m_steps; }
    // Pending step indices, the next to be tried first.
    const std::vector<int>& getPending() const { return m_pending; }
    // Null once the level has taken it down.
    TutorialPanel* getWindow() const { return m_window; }
    // The markers of the running step by index (null: taken down with the level).
    const std::vector<TutorialArrow*>& getArrows() const { return m_arrows; }
    const std::vector<TutorialCircle*>& getCircles() const { return m_circles; }

    // The first step window is shown.
    Signal started;
    // The tutorial has come to its end (the last step, or skip).
    Signal finished;

private:
    // What the destructor does: a step being delayed or shown finishes, nothing stays pending or
    // subscribed, the window goes.
    void tearDown();
    void loadSteps();
    void setState(eState state);
    void tryStartStep();
    // The first pending step whose event came and whose workplace is ready; -1 when none.
    int findStartableStep() const;
    bool isWorkplaceReady(const RBS::String& name) const;
    void addPendingStep(int index);
    void removePendingStep(int index);
    void tickStartDelay(float timeStep);
    void beginStep();
    void setClickFilter(const TutorialStep& step) const;
    void showStepWindow(const TutorialStep& step);
    void showMarkers(const TutorialStep& step);
    void watchMarker(TutorialMarker& marker, bool watch);
    void onMarkerDeinitialised(cGamePanel* marker);
    void onStartEvent(eEvent event, const RBS::String& key, const ParamList& params);
    void onTargetEvent(eEvent event, const RBS::String& key, const ParamList& params);
    void meetTarget(TutorialTarget& target);
    void onWindowClosed();
    void onWindowDeinitialised(cGamePanel* window);
    void finishStep();
    void subscribeTargets(const TutorialStep& step, bool subscribe);
    void removeMarkers();
    void runCommand(eScriptAction action);
    bool isWindowShown() const;

    bool m_enabled = true;
    std::vector<TutorialStep> m_steps;
    std::vector<int> m_pending;
    eState m_state = STATE_FINISHED;
    int m_currentStep = -1;
    float m_delay = 0.0f;
    int m_remainingTargets = 0;
    bool m_started = false;
    TutorialPanel* m_window = nullptr;
    std::vector<TutorialArrow*> m_arrows;
    std::vector<TutorialCircle*> m_circles;
    bool m_timerEnabled = true;
    bool m_enemiesEnabled = true;
    bool m_productionBoosted = false;
};

} // namespace Game
