#include "engine/sound/AmbientPlayer.h"
#include "engine/sound/Music.h"
#include "tests/engine/sound/PlayerFixture.h"

namespace {

// Two campaigns, "normal" of 20 levels and "extra" of 3, and an ambient ini whose normal campaign
// names level 1 and level 3 only.
class AmbientPlayerTest : public test::PlayerTest
{
protected:
    void startWithAmbient(const std::string& more = "")
    {
        for (const char* name : {"ambient/meadow.wav", "ambient/river.wav", "ambient/test.wav"})
            putTone(name, 3.0f);
        files.setFile("config/audio/ambient.ini",
                      "[LEVELS_NORMAL]\nlevel_01 = ambient/meadow.wav\nlevel_02 =\nlevel_03 = ambient/river.wav\n"
                      "[COMMON]\ntest_sound = ambient/test.wav\n" +
                          more);
        start();
        ambient = std::make_unique<cAmbientPlayer>();
        ambient->load("config/audio/ambient.ini");
    }
    float gain() const { return sourceFloat(ambient->getStream()->getSource(), AL_GAIN); }

    test::FakeCampaigns campaigns{{{"normal", 20}, {"extra", 3}}};
    std::unique_ptr<cAmbientPlayer> ambient;
};

TEST_F(AmbientPlayerTest, ALevelWithoutAFileTakesTheOneBeforeItAndALevelAboveTheCountTheLastOne)
{
    startWithAmbient();
    struct Case
    {
        unsigned campaign;
        unsigned level;
        const char* file;
    };
    const Case cases[] = {
        {0, 1, "ambient/meadow.wav"},
        {0, 2, "ambient/meadow.wav"},
        {0, 3, "ambient/river.wav"},
        {0, 50, "ambient/river.wav"},
        {0, 0, ""},
        {1, 2, ""},  // a campaign without a section
        {7, 1, ""},  // no such campaign
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.campaign << "/" << c.level);
        ambient->playForLevel(c.campaign, c.level);
        EXPECT_EQ(ambient->getCurrentFile(), c.file);
        EXPECT_EQ(ambient->getStream() != nullptr, *c.file != '\0');
    }
    ambient->playTestSound();
    EXPECT_EQ(ambient->getCurrentFile(), "ambient/test.wav");
    ASSERT_NE(ambient->getStream(), nullptr);
    EXPECT_EQ(ambient->getStream()->getState(), Music::STATE_PLAYING);
    ambient->stop();
    EXPECT_EQ(ambient->getStream(), nullptr);
    EXPECT_EQ(ambient->getCurrentFile(), "");
}

TEST_F(AmbientPlayerTest, TheVolumeFollowsTheCurveAndTheCurveRepeatsEveryPass)
{
    putCurve("config/audio/swell.curve", "swell", {{0.0f, 100.0f}, {5.0f, 50.0f}, {10.0f, 100.0f}});
    startWithAmbient("[VOLUME_CURVE]\nfile = config/audio/swell.curve\nname = swell\n");
    prefs->setAmbientVolume(0.8f, iPrefs::kGlobalUser);
    clock.step(0);  // the step at the start then moves the curve by nothing
    ambient->playForLevel(0, 1);
    // The curve at whole seconds: down from 100 % to 50 % and back over 10 s, then again.
    const float expected[] = {0.8f, 0.72f, 0.64f, 0.56f, 0.48f, 0.4f, 0.48f, 0.56f, 0.64f, 0.72f, 0.8f, 0.72f, 0.64f};
    EXPECT_NEAR(gain(), expected[0], 1e-4f);
    // Each update reads the curve where the last one left it, then moves on by the real step.
    for (size_t second = 0; second < std::size(expected); ++second) {
        SCOPED_TRACE(second);
        clock.step(1000);
        ambient->update();
        EXPECT_NEAR(gain(), expected[second], 1e-4f);
    }
}

TEST_F(AmbientPlayerTest, MutingKeepsTheStreamPlayingAtVolumeZero)
{
    startWithAmbient();
    ambient->playForLevel(0, 1);
    EXPECT_FLOAT_EQ(gain(), 1.0f);
    settings.set("Sound", "mute", "1");
    ambient->update();
    EXPECT_EQ(gain(), 0.0f);
    EXPECT_EQ(ambient->getStream()->getState(), Music::STATE_PLAYING);
    settings.set("Sound", "mute", "0");
    ambient->update();
    EXPECT_FLOAT_EQ(gain(), 1.0f);
}

} // namespace
