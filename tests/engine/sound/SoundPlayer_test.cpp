#include "engine/sound/ExtendedSound.h"
#include "engine/sound/MusicPlayer.h"
#include "engine/sound/SoundPlayer.h"
#include "tests/common/CallCounter.h"
#include "tests/engine/sound/PlayerFixture.h"

#include <functional>
#include <optional>

namespace {

class SoundPlayerTest : public test::PlayerTest
{
protected:
    // The sounds ini of one effect "FX" playing sounds/beep.wav, with the section's other lines.
    void startWithEffect(const std::string& lines)
    {
        putTone("sounds/beep.wav", 0.5f);
        files.setFile("config/audio/sounds.ini", "[FX]\npath1 = sounds/beep.wav\n" + lines);
        start();
        player = std::make_unique<cSoundPlayer>();
        player->loadSounds("config/audio/sounds.ini");
        effect = player->getEffect("FX");
    }
    size_t instances() const { return effect->getInstances().size(); }
    // The instance ends as if it had run out: stopped, then the manager's next update.
    void endInstance(size_t index)
    {
        effect->getInstances().at(index)->stop();
        manager->update();
    }

    std::unique_ptr<cSoundPlayer> player;
    cExtendedSound* effect = nullptr;
};

// A draw of Math::random that is exactly 0 comes next.
void seedForAZeroDraw()
{
    for (uint32_t seed = 0;; ++seed) {
        Math::seedRandom(seed);
        if (Math::randomRaw() == 0) {
            Math::seedRandom(seed);
            return;
        }
    }
}

TEST_F(SoundPlayerTest, MaxInstLetsAnotherInstanceStartOnlyAfterOneHasEnded)
{
    startWithEffect("volume = 100\nmax_inst = 1\n");
    EXPECT_FLOAT_EQ(player->play("FX"), 0.5f);
    EXPECT_EQ(player->play("FX"), 0.0f);
    EXPECT_EQ(instances(), 1u);
    endInstance(0);
    EXPECT_EQ(instances(), 0u);
    EXPECT_FLOAT_EQ(player->play("FX"), 0.5f);
}

TEST_F(SoundPlayerTest, MinDelayIsKeptInWholeMillisecondsOfTheSystemClock)
{
    struct Case
    {
        const char* minDelay;
        // Milliseconds after the first start at which a second start is refused, and at which it
        // is let through.
        std::optional<uint32_t> refusedAt;
        std::optional<uint32_t> allowedAt;
    };
    const Case cases[] = {
        {"0.25", 249, 250},
        {"0.0019", 0, 1},              // 1.9 ms is 1 ms
        {"-3", std::nullopt, 0},       // out of range: no delay
        {"nan", std::nullopt, 0},      // not a number: no delay
        // Huge: the longest delay, never wrapped to a short one; the first start waits for none.
        {"1e30", 86400000, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minDelay);
        startWithEffect(std::string("volume = 100\nmin_delay = ") + c.minDelay + "\n");
        const uint32_t first = clock.getSystemTime();
        ASSERT_GT(player->play("FX"), 0.0f);
        if (c.refusedAt) {
            clock.setSystemTime(first + *c.refusedAt);
            EXPECT_EQ(player->play("FX"), 0.0f);
        }
        if (c.allowedAt) {
            clock.setSystemTime(first + *c.allowedAt);
            EXPECT_GT(player->play("FX"), 0.0f);
        }
        player.reset();
    }
}

TEST_F(SoundPlayerTest, ProbabilityZeroRefusesEveryDrawButExactlyZero)
{
    startWithEffect("volume = 100\nprobability = 0\n");
    Math::seedRandom(1);
    for (int attempt = 0; attempt < 20; ++attempt)
        EXPECT_EQ(player->play("FX"), 0.0f);
    seedForAZeroDraw();
    EXPECT_GT(player->play("FX"), 0.0f);
}

TEST_F(SoundPlayerTest, MuteAnInactiveWindowAndQuittingSilenceEveryInstanceAndRefuseNewOnes)
{
    const std::pair<const char*, std::function<void(test::PlayerTest&, bool)>> silencers[] = {
        {"mute", [](test::PlayerTest& t, bool on) { t.settings.set("Sound", "mute", on ? "1" : "0"); }},
        {"inactive window", [](test::PlayerTest& t, bool on) { t.platform.active = !on; }},
        {"quitting", [](test::PlayerTest& t, bool on) { t.generalLoop.quitting = on; }},
    };
    startWithEffect("volume = 50\n");
    prefs->setSoundVolume(0.8f, iPrefs::kGlobalUser);
    player->update(Vector2(0.0f, 0.0f));
    ASSERT_GT(player->play("FX"), 0.0f);
    const uint32_t source = sourceOf(effect->getInstances().at(0));
    EXPECT_FLOAT_EQ(sourceFloat(source, AL_GAIN), 0.4f);
    for (const auto& [name, silence] : silencers) {
        SCOPED_TRACE(name);
        silence(*this, true);
        EXPECT_EQ(player->play("FX"), 0.0f);
        EXPECT_EQ(instances(), 1u);
        player->update(Vector2(0.0f, 0.0f));
        EXPECT_EQ(sourceFloat(source, AL_GAIN), 0.0f);
        EXPECT_EQ(sourceInt(source, AL_SOURCE_STATE), AL_PLAYING);
        silence(*this, false);
        player->update(Vector2(0.0f, 0.0f));
        EXPECT_FLOAT_EQ(sourceFloat(source, AL_GAIN), 0.4f);
    }
    prefs->setSoundVolume(0.0f, iPrefs::kGlobalUser);
    EXPECT_EQ(player->play("FX"), 0.0f);
    EXPECT_EQ(player->play("NO_SUCH_EFFECT"), 0.0f);
}

TEST_F(SoundPlayerTest, AnEffectWithoutAPositionSoundsAtTheListenerAndAPlacedOneOnTheLineBelowIt)
{
    startWithEffect("volume = 100\nradius = 900\n");
    ASSERT_GT(player->play("FX"), 0.0f);
    const uint32_t atListener = sourceOf(effect->getInstances().at(0));
    EXPECT_EQ(sourceInt(atListener, AL_SOURCE_RELATIVE), AL_TRUE);
    EXPECT_EQ(sourcePosition(atListener), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(sourceFloat(atListener, AL_GAIN), 1.0f);

    ASSERT_GT(player->playAt("FX", Vector2(300.0f, 40.0f)), 0.0f);
    const uint32_t placed = sourceOf(effect->getInstances().at(1));
    EXPECT_EQ(sourceInt(placed, AL_SOURCE_RELATIVE), AL_FALSE);
    EXPECT_EQ(sourcePosition(placed), Vector3(300.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(sourceFloat(placed, AL_MAX_DISTANCE), 900.0f);
    EXPECT_FLOAT_EQ(sourceFloat(placed, AL_REFERENCE_DISTANCE), 400.0f);
    EXPECT_FLOAT_EQ(sourceFloat(placed, AL_ROLLOFF_FACTOR), 1.0f);
    EXPECT_EQ(manager->getDistanceModel(), 1);
    EXPECT_TRUE(manager->isDistanceClamped());
}

TEST_F(SoundPlayerTest, AnEffectsOwnPositionPlacesItAndASectionWithoutVolumePlaysAtOnePercent)
{
    startWithEffect("position = -120, 7\nref_distance = 30\n");
    ASSERT_GT(player->play("FX"), 0.0f);
    const uint32_t source = sourceOf(effect->getInstances().at(0));
    EXPECT_EQ(sourceInt(source, AL_SOURCE_RELATIVE), AL_FALSE);
    EXPECT_EQ(sourcePosition(source), Vector3(-120.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(sourceFloat(source, AL_REFERENCE_DISTANCE), 30.0f);
    EXPECT_FLOAT_EQ(sourceFloat(source, AL_MAX_DISTANCE), 500.0f);
    EXPECT_FLOAT_EQ(sourceFloat(source, AL_GAIN), 0.01f);
}

TEST_F(SoundPlayerTest, TwoEqualUpdatesMoveTheListenerOnce)
{
    startWithEffect("");
    test::CallCounter moves;
    manager->onListenerChanged.add(moves.delegate());
    player->update(Vector2(250.0f, 80.0f));
    player->update(Vector2(250.0f, 80.0f));
    EXPECT_EQ(moves.calls, 1);
    EXPECT_EQ(manager->getListenerPosition(), Vector3(250.0f, 500.0f, 0.0f));
    EXPECT_EQ(manager->getListenerAt(), Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(manager->getListenerUp(), Vector3(0.0f, 0.0f, 1.0f));
    player->update(Vector2(260.0f, 80.0f));
    EXPECT_EQ(moves.calls, 2);
    manager->onListenerChanged.clear();
}

TEST_F(SoundPlayerTest, ASecondIniKeepsTheEffectsAlreadyLoaded)
{
    putTone("sounds/other.wav", 1.0f);
    files.setFile("config/audio/more.ini", "[FX]\npath1 = sounds/other.wav\n[EXTRA]\npath1 = sounds/other.wav\n");
    startWithEffect("volume = 100\n");
    player->loadSounds("config/audio/more.ini");
    EXPECT_FLOAT_EQ(player->play("FX"), 0.5f);
    EXPECT_FLOAT_EQ(player->play("EXTRA"), 1.0f);
}

TEST_F(SoundPlayerTest, AFailedPlayLeavesNoInstanceBehind)
{
    files.setFile("sounds/broken.wav", "RIFF, but nothing more");
    files.setFile("sounds/unknown.mp3", "whatever");
    const char* const variants[] = {"sounds/broken.wav", "sounds/unknown.mp3"};
    for (const char* variant : variants) {
        SCOPED_TRACE(variant);
        startWithEffect(std::string("volume = 100\nmax_inst = 1\n"));
        files.setFile("config/audio/failing.ini", std::string("[BAD]\nmax_inst = 1\npath1 = ") + variant + "\n");
        resources->load("config/audio/failing.ini");
        player->loadSounds("config/audio/failing.ini");
        for (int attempt = 0; attempt < 3; ++attempt)
            EXPECT_EQ(player->play("BAD"), 0.0f);
        EXPECT_TRUE(player->getEffect("BAD")->getInstances().empty());
        manager->update();
        player.reset();
    }
}

// Under ASan: the instances end after their effect has forgotten them or is gone.
TEST_F(SoundPlayerTest, InstancesStoppedByStopAllOrTheDestructorEndLaterWithoutReachingTheirEffect)
{
    startWithEffect("volume = 100\nmuffle_volume = 50\nmuffle_time = 1\nrestore_delay = 2\nrestore_time = 1\n");
    cMusicPlayer music;
    ASSERT_GT(player->play("FX"), 0.0f);
    ASSERT_GT(player->play("FX"), 0.0f);
    clock.advance(1000);
    music.update();
    EXPECT_FLOAT_EQ(music.getFadeFactor(), 0.5f);

    player->stopAll();
    EXPECT_EQ(instances(), 0u);
    clock.advance(500);
    music.update();
    EXPECT_FLOAT_EQ(music.getFadeFactor(), 0.75f);  // both ducks restoring from the stop on
    manager->update();

    ASSERT_GT(player->play("FX"), 0.0f);
    player.reset();
    manager->update();
}

} // namespace
