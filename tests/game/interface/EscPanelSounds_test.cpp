// The pause panel and the sound effects, over the real sound player on OpenAL's null output.
#include "engine/sound/ExtendedSound.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "game/interface/EscPanel.h"
#include "tests/engine/sound/PlayerFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// A pause panel of plain buttons and empty texts, and one effect "FX" of a 2-second tone.
class EscPanelSoundsTest : public test::PlayerTest
{
protected:
    EscPanelSoundsTest()
    {
        putTone("sounds/tone.wav", 2.0f);
        files.setFile("config/audio/sounds.ini", "[FX]\npath1 = sounds/tone.wav\nvolume = 100\nmax_inst = 4\n");
        std::string panelIni = "[COMMON]\nvisible = 0\n[TITLE]\n[DESCRIPTION]\n[FADE]\n";
        for (const char* button : {"BUTTON_RESUME", "BUTTON_RESTART", "BUTTON_OPTIONS", "BUTTON_MENU", "BUTTON_MAP"})
            panelIni += std::string("[") + button + "]\nbutton_type = button\n";
        files.setFile("config/game/interface/panel_esc.ini", panelIni);
        start();
        resources->load("config/game/interface/panel_esc.ini");
        player = std::make_unique<cSoundPlayer>();
        player->loadSounds("config/audio/sounds.ini");
        root = UI::createControl<UI::cControl>(nullptr);
        root->show();
        root->enable();
        root->activate();
        panel = UI::createControl<Game::EscPanel>(root);
    }
    ~EscPanelSoundsTest() override
    {
        UI::deleteControl(root);
        UI::flushDeletedControls();
        player.reset();
    }

    // The states of the effect's instances (Sound::STATE_PAUSED, STATE_PLAYING, ...).
    std::vector<int> states() const
    {
        std::vector<int> found;
        for (const iSound* sound : player->getEffect("FX")->getInstances())
            found.push_back(sound->getState());
        return found;
    }

    UI::cControlTree tree;
    std::unique_ptr<cSoundPlayer> player;
    UI::cControl* root = nullptr;
    Game::EscPanel* panel = nullptr;
};

constexpr int kPaused = Sound::STATE_PAUSED;
constexpr int kPlaying = Sound::STATE_PLAYING;

TEST_F(EscPanelSoundsTest, EffectsStandPausedWhileThePanelShowsAndPlayOnOnceItIsHidden)
{
    player->play("FX");
    panel->appear(false);
    EXPECT_EQ(states(), std::vector<int>{kPaused});
    // An appear while shown is ignored and pauses nothing more.
    panel->appear(false);
    panel->disappear(false);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(states(), std::vector<int>{kPlaying});

    // Paused by the game while the panel is hidden: the panel has nothing of its own to resume.
    player->pauseAll();
    root->hide();
    root->show();
    EXPECT_EQ(states(), std::vector<int>{kPaused});
    player->resumeAll();
}

} // namespace
