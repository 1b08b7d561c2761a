#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/String.h"
#include "engine/base/iGeneralLoop.h"
#include "engine/ui/Control.h"

#include <list>
#include <memory>
#include <vector>

class ConfirmPanel;
class LevelManager;
class MessagePanel;
class cGamePanel;
class cWindowManager;
class cAmbientPlayer;
class cCheatManager;
class cCreditsPanel;
class cMusicPlayer;
class cOptionsPanel;
class cQuitConfirm;
class cSoundPlayer;
class cTestScreen;

// The application's root control. For now it loads the test screen's pictures behind the loading
// screen, then opens the test screen as the window manager's first window and fades it in; it
// keeps the level count, runs the sound-effect, music and ambient players and owns the common
// dialogs (quit question, options, credits, yes/no box, message box); a close request asks the
// platform to quit. The test screen stands in for the stage loops, which the options and the quit
// question switch off while they take input.
class cGeneralLoop : public UI::cControl, public iGeneralLoop
{
public:
    // Registers the control classes with the control factory.
    cGeneralLoop();
    // Deletes the cheat manager, the level manager and the players, then lets the common resources go.
    ~cGeneralLoop() override;

    // Loads the common resources, makes the cursor, the players, the cheat manager, the window
    // manager and the fade, starts loading the test screen and switches the loop on (shown, enabled and active) playing the menu music. A
    // common file, layout or picture that cannot be loaded throws.
    void init() override;
    // The children, then the players' frame.
    void update() override;
    // Sets the quitting flag first and lets the players fall silent at once.
    void deinit() override;

    // The window is to close: asks the platform to quit at once.
    void onClose();
    // Opens the panel as the top modal window: stack depth, not hidden when covered, appear sound.
    void openWindow(cGamePanel* panel);
    // The yes/no box with the literal text and its answers' delegates (owned by the box), opened
    // as a window.
    void showConfirm(const RBS::String& text, iDelegate0<void>* onYes, iDelegate0<void>* onNo);
    // The message box with the literal text, the caption and the close delegate (owned by the box),
    // opened as a window; without a caption, the one its ini gives.
    void showMessage(const RBS::String& text, const RBS::String& caption, iDelegate0<void>* onClose);
    void showMessage(const RBS::String& text, iDelegate0<void>* onClose);
    // Made by init; none before.
    cWindowManager* getWindowManager() const { return m_windowManager; }
    bool isQuitting() const override { return m_quitting; }
    int getCurrentLoop() const override { return m_currentLoop; }

    // Nothing while the options dialog shows; else the cursor's state is kept and made the normal
    // arrow, the dialog appears and the stages are switched off until it closes.
    void openOptions();
    // Nothing while the quit question shows; else the cursor's state is kept and made the normal
    // arrow, the question appears, and whatever took input below it (credits, options or the
    // stages) is switched off.
    void openQuitConfirm();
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

private:
    // The factory ids of the effect controls.
    static void registerEffectControls();
    // Every file under config/, common/ and fonts/, loaded for the whole run.
    void loadCommonResources();
    // Makes the players in order and loads their sets; the audio configuration under config/ is
    // among the common resources.
    void createPlayers();
    // Music first, then the effects with the listener over (0, 0).
    void updateSound();
    // A child loaded from config/common/window_manager.ini.
    void createWindowManager();
    // Makes the test screen with its dialog buttons, hidden, covers the scene and loads the
    // pictures behind the loading screen.
    void startLoading();
    // Opens the test screen as the first window and fades the scene in.
    void onStartLoaded();
    // As children, in this order: quit question, options, credits, yes/no box, message box.
    void createCommonDialogs();
    void onOptionsClosed();
    // Switches the stands-in for the stage loops on (active and enabled) or off.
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

    bool m_quitting = false;
    cWindowManager* m_windowManager = nullptr;
    // The stage that runs: none until the stages exist.
    int m_currentLoop = kNoLoop;
    cTestScreen* m_testScreen = nullptr;
    cQuitConfirm* m_quitConfirm = nullptr;
    cOptionsPanel* m_options = nullptr;
    cCreditsPanel* m_credits = nullptr;
    ConfirmPanel* m_confirm = nullptr;
    MessagePanel* m_message = nullptr;
    std::vector<sCursorState> m_cursorStates;
    // The common resources loaded so far, to unload.
    std::list<RBS::String> m_commonResources;
    std::unique_ptr<LevelManager> m_levelManager;
    std::unique_ptr<cSoundPlayer> m_soundPlayer;
    std::unique_ptr<cMusicPlayer> m_musicPlayer;
    std::unique_ptr<cAmbientPlayer> m_ambientPlayer;
    std::unique_ptr<cCheatManager> m_cheatManager;
};
