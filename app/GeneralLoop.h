#pragma once

#include "engine/base/String.h"
#include "engine/base/iGeneralLoop.h"
#include "engine/ui/Control.h"

#include <list>
#include <memory>
#include <vector>

class LevelManager;
class cGamePanel;
class cWindowManager;
class cAmbientPlayer;
class cCheatManager;
class cMusicPlayer;
class cTestScreen;
class cSoundPlayer;

// The application's root control. For now it loads the test screen's pictures behind the loading
// screen, then opens the test screen as the window manager's first window and fades it in; it
// keeps the level count and runs the sound-effect, music and ambient players; a close request asks
// the platform to quit.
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
    // Made by init; none before.
    cWindowManager* getWindowManager() const { return m_windowManager; }
    bool isQuitting() const override { return m_quitting; }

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
    // Makes the test screen, hidden, covers the scene and loads the pictures behind the loading
    // screen.
    void startLoading();
    // Opens the test screen as the first window and fades the scene in.
    void onStartLoaded();

    bool m_quitting = false;
    cWindowManager* m_windowManager = nullptr;
    cTestScreen* m_testScreen = nullptr;
    // The common resources loaded so far, to unload.
    std::list<RBS::String> m_commonResources;
    std::unique_ptr<LevelManager> m_levelManager;
    std::unique_ptr<cSoundPlayer> m_soundPlayer;
    std::unique_ptr<cMusicPlayer> m_musicPlayer;
    std::unique_ptr<cAmbientPlayer> m_ambientPlayer;
    std::unique_ptr<cCheatManager> m_cheatManager;
};
