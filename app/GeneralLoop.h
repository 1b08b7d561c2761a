#pragma once

#include "app/DebugSpeedKeys.h"
#include "app/StageProgress.h"
#include "app/StageTable.h"
#include "engine/base/Delegate.h"
#include "engine/base/String.h"
#include "engine/base/iGeneralLoop.h"
#include "engine/ui/Control.h"

#include <memory>
#include <vector>

class ConfirmPanel;
class LevelManager;
class MessagePanel;
class SceneManager;
class Statistics;
class TipManager;
class TrophyManager;
class UserData;
class cAmbientPlayer;
class cCheatManager;
class cCreditsPanel;
class cGamePanel;
class cMusicPlayer;
class cOptionsPanel;
class cQuitConfirm;
class cResourceLoader;
class cSoundPlayer;
class cStageSwitch;
class cWindowManager;

// The application's root control. It loads the common resources for the whole run, owns the
// progress managers, the players, the cheat manager, the window manager with the common dialogs
// and the resource loader, runs one stage at a time through the stage switch and offers the
// dialogs and the progress operations to the stages; a close request asks the platform to quit.
class cGeneralLoop : public UI::cControl, public iGeneralLoop, public iStageProgress
{
public:
    // Registers the control classes with the control factory; the stages come from the table, which
    // outlives the loop.
    explicit cGeneralLoop(const StageTable& stages);
    // Deletes the managers and the players, then lets the common resources go.
    ~cGeneralLoop() override;

    // The logged start-up: common resources, loader and cursor, managers, the first stage (by the
    // command line), players, cheats, window manager, dialogs and fade; then it is switched on. A
    // common file or layout that cannot be loaded, or a command-line value that cannot be used, throws.
    void init() override;
    // The switch, the statistics, the children, then the players' frame.
    void update() override;
    // Sets the quitting flag, lets the players fall silent, opens the survey page of a beta run and
    // ends the running stage while every manager still lives.
    void deinit() override;
    // The debug speed keys while cheats are on.
    void onEnable() override;
    void onDisable() override;

    // The window is to close: asks the platform to quit at once.
    void onClose();
    // Stage operations: see cStageSwitch.
    void requestLoop(eLoop id);
    void playCutsceneThen(int scene, eLoop next);
    void advanceLevel();

    // Each manager's keys into the store, then the store's file.
    void saveProgress() override;
    void loadProgress() override;
    // Every manager's reset values, saved.
    void resetProgress() override;

    // Opens the panel as the top modal window: stack depth, not hidden when covered, appear sound.
    void openWindow(cGamePanel* panel) override;
    void closeWindow(cGamePanel* panel) override;
    void showConfirm(const RBS::String& text, iDelegate0<void>* onYes, iDelegate0<void>* onNo) override;
    void showMessage(const RBS::String& text, const RBS::String& caption, iDelegate0<void>* onClose) override;
    void showMessage(const RBS::String& text, iDelegate0<void>* onClose) override;
    WindowEvent& getFirstWindowOpenedEvent() override;
    WindowEvent& getAllWindowsClosedEvent() override;
    WindowEvent& getWindowsChangedEvent() override;
    void closeAllWindows() override;
    // Made by init; none before.
    cWindowManager* getWindowManager() const { return m_windowManager; }
    bool isQuitting() const override { return m_quitting; }
    bool isBeta() const override { return m_beta; }
    // Whether the second campaign's extras button file exists.
    bool hasExtras() const override { return m_extras; }
    int getCurrentLoop() const override;

    // Nothing while the options dialog shows; else the cursor's state is kept and made the normal
    // arrow, the dialog appears and the stage is switched off until it closes.
    void openOptions() override;
    // Nothing while the quit question shows; else the cursor's state is kept and made the normal
    // arrow, the question appears, and whatever took input below it (credits, options or the
    // stage) is switched off.
    void openQuitConfirm() override;
    void openCredits() override;
    void closeCredits() override;
    // The quit question's "no": it disappears, the cursor comes back and input returns to what had it.
    void onQuitCancelled();
    // The quit question's "yes".
    void quit();

    cOptionsPanel* getOptions() const { return m_options; }
    cCreditsPanel* getCredits() const { return m_credits; }
    cQuitConfirm* getQuitConfirm() const { return m_quitConfirm; }
    ConfirmPanel* getConfirm() const { return m_confirm; }
    MessagePanel* getMessage() const { return m_message; }

    // iStageProgress, over the user data and the scene manager.
    void setCurrentCampaign(unsigned campaign) override;
    void setCurrentLevel(unsigned level) override;
    bool isCampaignStarted() const override;
    void setCampaignStarted() override;
    void setCampaignCompleted() override;
    int getNewGameScene() const override;
    int getSceneBeforeLevel(unsigned level) const override;
    int getSceneAfterLevel(unsigned level) const override;

private:
    // The factory ids of the effect controls.
    static void registerEffectControls();
    // Every file of the common folders, loaded for the whole run.
    void loadCommonResources();
    // In this order: user data, levels, trophies, tips, scenes.
    void createProgressManagers();
    // "-test" or "-test-scene" runs save nothing and start their stage; else the stored progress
    // loads and the first stage starts.
    void chooseFirstLoop();
    // The store's players dropped and read again, saving off, and the player "Anonymous" current.
    static void startAnonymousRun();
    void startTestLevel();
    void startTestScene();
    // Makes the players in order and loads their sets; the audio configuration under config/ is
    // among the common resources.
    void createPlayers();
    // Music first, then the effects' listener: the game stage's place, or (0, 0).
    void updateSound();
    // A child loaded from config/common/window_manager.ini.
    void createWindowManager();
    // As children, in this order: quit question, options, credits, yes/no box, message box.
    void createCommonDialogs();
    void onOptionsClosed();
    // Switches the running stage on (active and enabled) or off.
    void setStagesRunning(bool running);
    // The cursor as the normal arrow, shown and enabled.
    static void showNormalCursor();
    void pushCursorState();
    // False when nothing was kept; else the kept mode, visibility and enabling come back.
    bool popCursorState();

    struct sCursorState
    {
        int mode = 0;
        bool visible = false;
        bool enabled = false;
    };

    const StageTable& m_stages;
    cResourceLoader* m_loader = nullptr;
    std::unique_ptr<UserData> m_userData;
    std::unique_ptr<LevelManager> m_levelManager;
    std::unique_ptr<TrophyManager> m_trophyManager;
    std::unique_ptr<TipManager> m_tipManager;
    std::unique_ptr<SceneManager> m_sceneManager;
    std::unique_ptr<Statistics> m_statistics;
    cWindowManager* m_windowManager = nullptr;
    cQuitConfirm* m_quitConfirm = nullptr;
    cOptionsPanel* m_options = nullptr;
    cCreditsPanel* m_credits = nullptr;
    ConfirmPanel* m_confirm = nullptr;
    MessagePanel* m_message = nullptr;
    std::unique_ptr<cStageSwitch> m_switch;
    std::unique_ptr<cSoundPlayer> m_soundPlayer;
    std::unique_ptr<cMusicPlayer> m_musicPlayer;
    std::unique_ptr<cAmbientPlayer> m_ambientPlayer;
    std::unique_ptr<cCheatManager> m_cheatManager;
    cDebugSpeedKeys m_speedKeys;
    bool m_quitting = false;
    bool m_beta = false;
    bool m_extras = false;
    std::vector<sCursorState> m_cursorStates;
    // The common resources loaded, to unload.
    std::vector<RBS::String> m_commonResources;
};
