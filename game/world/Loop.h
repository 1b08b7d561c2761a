#pragma once

#include "engine/base/Singleton.h"
#include "engine/ui/Control.h"
#include "engine/ui/Loop.h"
#include "game/world/LoopParts.h"
#include "game/world/iLevelClock.h"
#include "game/world/iLevelLoop.h"

#include <deque>
#include <memory>

namespace Game {

// The stage of one level: it makes the level's parts (LoopParts), runs the nine states from the
// fade-in through the start panels, the click that starts play, play, the won level and its result
// panel to the fade-out, pauses the level while a modal window is open, opens the pause panel when
// the game window loses focus, shows earned trophies one pop-up at a time and takes the developer
// cheats. Its result (eResult) tells the general loop where to go next. Nothing of the level
// advances outside play: the managers' time step is frameTime.
class Loop : public iLoop, public UI::cControl, public Singleton<Loop>, public iLevelLoop, public iLevelClock
{
public:
    using Singleton<Loop>::getInstance;

    enum eResult
    {
        RESULT_RESTART = 0,
        RESULT_PASSED = 1,
        RESULT_CAMPAIGN_COMPLETED = 2,
        RESULT_MENU = 3,
        RESULT_MAP = 4,
    };
    enum eState
    {
        STATE_FADE_IN = 0,
        STATE_START_PANEL = 1,
        STATE_START_TUTORIAL = 2,
        STATE_WAITING_FOR_CLICK = 3,
        STATE_PLAY = 4,
        STATE_WON = 5,
        STATE_RESULT = 6,
        STATE_SURVEY = 7,
        STATE_FADE_OUT = 8,
    };
    // Fade value units a second of application time.
    static constexpr float kFadeInSpeed = 300.0f;
    static constexpr float kFadeOutSpeed = 800.0f;
    static constexpr unsigned kSurveyFromLevel = 12;

    explicit Loop(UI::cControl* parent);
    ~Loop() override;

    // A point of the screen in game units lies on the game area, where the level takes the mouse.
    static bool isInGameArea(const Vector2& point);

    // The start-up with the level's real parts.
    void init() override;
    // The start-up with the given parts. When it throws, whatever it made is torn down and the loop
    // is scheduled for deletion before the error goes on.
    void initWith(std::unique_ptr<LoopParts> parts);
    // The cheats and subscriptions let go, the level's statistics closed, the progress saved; the
    // children are deinitialised before the managers die, the bus goes with the parts.
    void deinit() override;
    // Auto-pause, the frame time, the state's step, then the children.
    void update() override;
    // The Esc key and the mouse buttons, while enabled.
    void onEnable() override;
    void onDisable() override;
    bool isReady() const override { return true; }

    void setState(int state);
    void stepState();
    // Play starts when the loop waits for its first click.
    void startPlay();

    // iLevelLoop.
    bool canTakeClicks() const override;
    void blinkStorageSlots(const ResourceList& resources) override;
    void openEscPanel() override;
    void openGuidePanel() override;
    bool hasGuide() const override;
    void restartLevel() override;
    void exitToMap() override;
    void exitToMenu() override;
    bool isTutorialPanelShown() const override;
    void showRestartTutorialPanel() override;
    GoalPanel* getGoalPanel() const override;
    SkillPanel* getSkillPanel() const override;

    // iLevelClock.
    float getLevelTimeStep() const override { return m_frameTime; }

    // The ambient's step and the sound listener over the screen centre's world point.
    void updateListener();

    // The window manager's first window opened and last one closed.
    void pause();
    void resume();
    void onWindowActivated();
    void onWindowDeactivated();
    void onTrophyEarned(eTrophy trophy);
    void onTrophyEffectFinished();
    // Esc: the pause panel opens, or closes when it shows.
    void toggleEscPanel();
    void onLeftButton();
    void onRightButton();

    int getState() const { return m_state; }
    bool isPaused() const { return m_paused; }
    bool isAutoPausePending() const { return m_autoPausePending; }
    const std::deque<eTrophy>& getTrophyQueue() const { return m_trophyQueue; }
    bool isTrophyShown() const { return m_trophyEffect != nullptr; }
    LoopParts* getParts() const { return m_parts.get(); }

    // The cheats.
    void onReloadCheat();
    void onNextLevelCheat();
    void onPreviousLevelCheat();
    void onResourcesCheat();
    void onSpeedCheat(int speed);
    void onTrophyCheat(int trophy);

private:
    // Opens the panel as a modal window when it exists, is hidden and ready and nothing is open.
    void openPanelWhenIdle(cGamePanel* panel);
    void enterState(int state);
    void showNextTrophy();
    // Result 1, or 2 with its trophy (and the next campaign unlocked) when the campaign's last
    // level is passed.
    void checkCampaign();
    void checkAllGold() const;
    void checkLevelNumber() const;
    void writeLevelResult(bool exited);
    void setCheatLevel(unsigned level);
    // Start-up steps 1 to 12.
    void startUp();
    void tearDownParts();
    void subscribeWindowEvents();
    // The window, window-manager and trophy subscriptions.
    void unsubscribeEvents();
    void registerCheats();
    void unregisterCheats();

    std::unique_ptr<LoopParts> m_parts;
    std::deque<eTrophy> m_trophyQueue;
    UI::cControl* m_trophyEffect = nullptr;
    bool m_trophyEffectsOn = true;
    int m_state = STATE_FADE_IN;
    float m_frameTime = 0.0f;
    int m_savedCursorMode = 0;
    bool m_paused = false;
    bool m_autoPausePending = false;
    bool m_reloadOnRestart = false;
};

} // namespace Game
