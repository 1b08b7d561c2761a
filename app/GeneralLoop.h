#pragma once

#include "engine/base/String.h"
#include "engine/base/iGeneralLoop.h"
#include "engine/ui/Control.h"

#include <list>
#include <memory>
#include <vector>

class LevelManager;
class cAmbientPlayer;
class cMusicPlayer;
class cSoundPlayer;

// The application's root control. For now it shows the test screen, keeps the level count and
// runs the sound-effect, music and ambient players; a close request asks the platform to quit.
class cGeneralLoop : public UI::cControl, public iGeneralLoop
{
public:
    cGeneralLoop();
    // Deletes the level manager and the players, then lets the audio configuration go.
    ~cGeneralLoop() override;

    // Switches the loop on (shown, enabled and active) with the players made and playing the menu
    // music, and shows the test screen.
    void init() override;
    // The children, then the players' frame.
    void update() override;
    // Sets the quitting flag first, lets the players fall silent at once, then lets go of the test
    // screen's resources.
    void deinit() override;

    // The window is to close: asks the platform to quit at once.
    void onClose();
    bool isQuitting() const override { return m_quitting; }

private:
    // The test card placed by section "TEST_CARD" of "config/test_screen.ini": a stand-in screen
    // until there are stages to show. A screen that cannot be loaded is logged as a warning and
    // nothing is shown.
    void showTestScreen();
    // Loads the audio configuration, makes the players in order and loads their sets.
    void createPlayers();
    // Music first, then the effects with the listener over (0, 0).
    void updateSound();

    bool m_quitting = false;
    // The resources of the test screen, to unload.
    std::vector<RBS::String> m_resources;
    // The audio configuration files this loop loaded; they stay until the players are gone.
    std::list<RBS::String> m_audioFiles;
    std::unique_ptr<LevelManager> m_levelManager;
    std::unique_ptr<cSoundPlayer> m_soundPlayer;
    std::unique_ptr<cMusicPlayer> m_musicPlayer;
    std::unique_ptr<cAmbientPlayer> m_ambientPlayer;
};
