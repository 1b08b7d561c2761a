// The won level's sound, over the real sound player on OpenAL's null output.
#include "engine/sound/ExtendedSound.h"
#include "engine/sound/SoundPlayer.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "game/world/Level.h"
#include "tests/common/FakeUserData.h"
#include "tests/engine/sound/PlayerFixture.h"

#include <memory>
#include <string>

namespace {

// The effects "WIN" and "WIN_MEDAL" named by common.ini, and a level without goals, won at its
// first update, with the params of the test.
class LevelWinSoundTest : public test::PlayerTest
{
protected:
    // The order matters: the files are set before start(), the settings are loaded before the
    // level is created, and the player exists with its effects before the level's update, which is
    // where the win sound is started.
    void startLevel(const std::string& params)
    {
        // Both effects play the same tone, so they can be told apart only by the name under which
        // an instance is counted.
        putTone("sounds/win.wav", 0.5f);
        files.setFile("config/audio/sounds.ini", "[WIN]\npath1 = sounds/win.wav\nmax_inst = 2\n"
                                                 "[WIN_MEDAL]\npath1 = sounds/win.wav\nmax_inst = 2\n");
        files.setFile("config/game/scoring.ini", "[COMMON]\n");
        files.setFile("config/game/common.ini", "[SOUND]\nlevel_win = WIN\nlevel_win_medal = WIN_MEDAL\n");
        files.setFile("levels/01/level.xml", "<level>" + params + "</level>");
        start();
        for (const char* file : {"config/game/scoring.ini", "config/game/common.ini", "levels/01/level.xml"})
            resources->load(file);
        player = std::make_unique<cSoundPlayer>();
        player->loadSounds("config/audio/sounds.ini");
        root = UI::createControl<UI::cControl>(nullptr);
        root->show();
        root->enable();
        root->activate();
        level = UI::createControl<Game::Level>(root);
        level->update();
    }
    ~LevelWinSoundTest() override { closeLevel(); }
    // Flushing comes before the player goes, so the level's controls are destroyed while it still
    // exists. The null check lets the destructor call this again after a test has closed.
    void closeLevel()
    {
        if (root)
            UI::deleteControl(root);
        root = nullptr;
        UI::flushDeletedControls();
        player.reset();
    }
    // Counts the instances the effect holds at the moment. The effect has to be loaded, as the
    // pointer is not checked.
    size_t playing(const char* effect) const { return player->getEffect(effect)->getInstances().size(); }

    UI::cControlTree tree;
    test::FakeUserData user{0, 1};
    std::unique_ptr<cSoundPlayer> player;
    UI::cControl* root = nullptr;
    Game::Level* level = nullptr;
};

TEST_F(LevelWinSoundTest, TheWinPlaysTheMedalSoundWithAMedalAndThePlainOneWithout)
{
    struct sCase
    {
        const char* params;
        eMedal medal;
        const char* played;
        const char* silent;
    };
    // Won at the first update, the level is well within a gold time of 10; without that parameter
    // there is no medal to earn.
    const sCase cases[] = {{"<params time_gold=\"10\"/>", MEDAL_GOLD, "WIN_MEDAL", "WIN"},
                           {"", MEDAL_NONE, "WIN", "WIN_MEDAL"}};
    for (const sCase& c : cases)
    {
        startLevel(c.params);
        EXPECT_EQ(level->getMedal(), c.medal) << c.played;
        EXPECT_EQ(playing(c.played), 1u) << c.played;
        EXPECT_EQ(playing(c.silent), 0u) << c.played;
        // The player goes with the level, so the next case counts its instances from zero.
        closeLevel();
    }
}

} // namespace
