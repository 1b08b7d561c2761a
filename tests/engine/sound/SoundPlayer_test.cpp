/*
 * Runs a sound player over ini sections and tones held in memory, and checks its instances and
 * their OpenAL sources. A test writes its files, startWithEffect() starts the managers, builds the
 * player and loads the section "FX", and play() or playAt() then answers with the length of the
 * chosen take in seconds, or 0 when nothing started. Chance is scripted through a queue of draws
 * and time through a settable clock, so results are repeatable. Volume changes and silencing reach
 * playing sources at player->update(), while stopped instances end at manager->update(). A test
 * that starts repeatedly deletes its player first, because start() replaces the managers beneath
 * it.
 */
#include "engine/base/Random.h"
#include "engine/sound/DistanceAttenuation.h"
#include "engine/sound/ExtendedSound.h"
#include "engine/sound/MusicPlayer.h"
#include "engine/sound/SoundPlayer.h"
#include "tests/common/CallCounter.h"
#include "tests/engine/sound/PlayerFixture.h"

#include <cmath>
#include <deque>
#include <functional>
#include <optional>
#include <set>

namespace {

class SoundPlayerTest : public test::PlayerTest
{
protected:
    // The sounds ini of one effect "FX" playing sounds/beep.wav, with the section's other lines.
    void startWithEffect(const std::string& lines)
    {
        putTone("sounds/beep.wav", 0.5f);
        // Must be in place before start(), which loads the files found under config/audio at that
        // moment.
        files.setFile("config/audio/sounds.ini", "[FX]\npath1 = sounds/beep.wav\n" + lines);
        start();
        player = std::make_unique<cSoundPlayer>();
        // The effects' draws: those queued, then 0.5.
        player->setRandomSource([this] {
            // With nothing queued, 0.5 is the middle of both spreads: pitch and gain stay at their
            // plain values.
            if (draws.empty())
                return 0.5f;
            const float next = draws.front();
            draws.pop_front();
            return next;
        });
        player->loadSounds("config/audio/sounds.ini");
        effect = player->getEffect("FX");
    }
    size_t instances() const { return effect->getInstances().size(); }
    // The instance ends as if it had run out: stopped, then the manager's next update.
    void endInstance(size_t index)
    {
        // stop() alone leaves the instance in the effect's list; the manager's update is what
        // removes it, so max_inst counts it until then.
        effect->getInstances().at(index)->stop();
        manager->update();
    }

    // Declared in the derived fixture, so it is destroyed before the managers it inherits.
    std::unique_ptr<cSoundPlayer> player;
    // Owned by the player: it dangles after player.reset() until startWithEffect() fetches it
    // again.
    cExtendedSound* effect = nullptr;
    // A play draws, in order: the probability, the take, the pitch, the gain.
    std::deque<float> draws;
};

TEST_F(SoundPlayerTest, MaxInstLetsAnotherInstanceStartOnlyAfterOneHasEnded)
{
    startWithEffect("volume = 100\nmax_inst = 1\n");
    EXPECT_FLOAT_EQ(player->play("FX"), 0.5f);
    // Refused although the first instance has just begun; a refusal shows as length 0 and adds no
    // instance.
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
        // Kept as text because the ini parser has to meet "nan" and "1e30" as written. The unit is
        // seconds: 0.25 is 250 ms.
        const char* minDelay;
        // Milliseconds after the first start at which a second start is refused, and at which it
        // is let through.
        std::optional<uint32_t> refusedAt;
        // An empty optional skips that check, for delays that have no refused moment or none worth
        // waiting for.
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
        // The clock runs on from case to case, so the moments are counted from this start and not
        // from a fixed time.
        const uint32_t first = clock.getSystemTime();
        ASSERT_GT(player->play("FX"), 0.0f);
        if (c.refusedAt) {
            // The refused attempt must not restart the delay: after a refusal at 249 ms, the start
            // at 250 ms still goes through.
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
    for (const float draw : {1.0f, 0.5f, 1e-4f})
    {
        // One draw is enough, since the probability is drawn first and decides the refusal.
        // Assigning the queue also drops leftovers of an earlier play.
        draws = {draw};
        EXPECT_EQ(player->play("FX"), 0.0f) << draw;
    }
    // A draw equal to the probability passes, so 0 against 0 starts the effect.
    draws = {0.0f};
    EXPECT_GT(player->play("FX"), 0.0f);
}

TEST_F(SoundPlayerTest, APlayDrawsFromThePlayersOwnSourceAndLeavesTheGamesRandomNumbersAlone)
{
    putTone("sounds/two.wav", 1.0f);
    // Two takes, a probability and both spreads give every kind of draw something to decide.
    startWithEffect("path2 = sounds/two.wav\nvolume = 100\nprobability = 50\npitch_spread = 4\ngain_spread = 2\n");
    // Notes the first number after seed 7, then seeds again. If any of the ten plays took a number
    // from the shared generator, the next one would no longer match.
    Math::seedRandom(7);
    const int expected = Math::randomRaw();
    Math::seedRandom(7);
    for (int play = 0; play < 10; ++play)
        player->play("FX");
    EXPECT_EQ(Math::randomRaw(), expected);
}

TEST_F(SoundPlayerTest, NoTakeSoundsTwiceRunningAndEveryOtherTakeComes)
{
    // Three takes told apart by their lengths.
    putTone("sounds/second.wav", 1.0f);
    putTone("sounds/third.wav", 1.5f);
    startWithEffect("path2 = sounds/second.wav\npath3 = sounds/third.wav\nvolume = 100\n");
    float last = 0.0f;
    std::set<float> heard;
    // The same take draw every time, and draws across the whole range.
    for (const float takeDraw : {0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0.3f, 0.7f, 0.5f, 0.5f, 0.99f})
    {
        // The leading 0 passes the probability, the second value picks the take, and pitch and
        // gain fall back to 0.5.
        draws = {0.0f, takeDraw};
        const float length = player->play("FX");
        ASSERT_GT(length, 0.0f);
        EXPECT_NE(length, last) << "take draw " << takeDraw;
        heard.insert(length);
        last = length;
        // Ending the instance keeps the next one at index 0.
        endInstance(0);
    }
    EXPECT_EQ(heard, (std::set<float>{0.5f, 1.0f, 1.5f}));
}

TEST_F(SoundPlayerTest, PitchAndGainSpreadAroundTheirValuesPerPlayAndKeepThroughAVolumeChange)
{
    startWithEffect("volume = 50\npitch_spread = 4\ngain_spread = 2\n");
    prefs->setSoundVolume(1.0f, iPrefs::kGlobalUser);
    player->update(Vector2(0.0f, 0.0f));
    struct Case
    {
        float draw;
        float pitch;
        float gain;
    };
    // The pitch spread is in percent, 4 giving 0.96 to 1.04. The gain spread is in decibels: 2 dB
    // down is 10^(-2/20) = 0.794328, multiplied by the 0.5 of volume 50.
    const Case cases[] = {{0.0f, 0.96f, 0.5f * 0.794328f}, {1.0f, 1.04f, 0.5f * 1.258925f}, {0.5f, 1.0f, 0.5f}};
    for (const Case& c : cases)
    {
        // The same draw serves the pitch and then the gain, so both stand at the same end of their
        // spreads.
        draws = {0.0f, 0.0f, c.draw, c.draw};
        ASSERT_GT(player->play("FX"), 0.0f);
    }
    for (size_t index = 0; index < 3; ++index)
    {
        const uint32_t source = sourceOf(effect->getInstances().at(index));
        EXPECT_NEAR(sourceFloat(source, AL_PITCH), cases[index].pitch, 1e-5f);
        EXPECT_NEAR(sourceFloat(source, AL_GAIN), cases[index].gain, 1e-5f);
    }
    // The factor drawn at the start has to survive: the first instance goes from 0.397164 to
    // 0.198582 and is not drawn anew.
    prefs->setSoundVolume(0.5f, iPrefs::kGlobalUser);
    player->update(Vector2(0.0f, 0.0f));
    for (size_t index = 0; index < 3; ++index)
        EXPECT_NEAR(sourceFloat(sourceOf(effect->getInstances().at(index)), AL_GAIN), cases[index].gain * 0.5f, 1e-5f);
}

TEST_F(SoundPlayerTest, WithoutSpreadsEveryPlayKeepsPitchOneAndTheExactVolume)
{
    startWithEffect("volume = 40\n");
    prefs->setSoundVolume(1.0f, iPrefs::kGlobalUser);
    for (const float draw : {0.0f, 1.0f})
    {
        draws = {0.0f, 0.0f, draw, draw};
        ASSERT_GT(player->play("FX"), 0.0f);
        // The instance of the first pass is still playing, so the newest one is taken from the
        // back.
        const uint32_t source = sourceOf(effect->getInstances().back());
        EXPECT_FLOAT_EQ(sourceFloat(source, AL_PITCH), 1.0f);
        EXPECT_FLOAT_EQ(sourceFloat(source, AL_GAIN), 0.4f);
    }
}

// What a placed effect keeps of its gain at the listener's feet and at the edge of a 1024 wide
// game area, by the distance model the player sets.
std::pair<float, float> onScreenGains(const cExtendedSound& effect, float listenerOffset)
{
    const auto gainAt = [&](float across) {
        // The listener stands listenerOffset away from the line the sounds lie on. With an offset
        // of 500 the edge is hypot(512, 500), about 715.6 away, and the middle 500.
        const float distance = std::hypot(across, listenerOffset);
        // Rolloff 1, model 1 and clamping repeat what the player sets on its sources and the
        // manager; if those change, this call must follow.
        return computeDistanceAttenuation(distance, effect.getReferenceDistance(), effect.getMaxDistance(), 1.0f, 1,
                                          true);
    };
    return {gainAt(0.0f), gainAt(512.0f)};
}

TEST_F(SoundPlayerTest, AnEffectWithoutItsOwnDistancesLosesAtMostSixDecibelsOnScreen)
{
    const char* const schemes[] = {
        "", // the built-in defaults
        "[STEREO_SCHEME]\ndefault_radius = 400\nlistener_offset = 500\n",
        "[STEREO_SCHEME]\ndefault_radius = 500\nlistener_offset = 500\ndefault_max_distance = 1400\n",
    };
    for (const char* scheme : schemes)
    {
        SCOPED_TRACE(scheme);
        // Replaces the scheme before startWithEffect(), whose start() loads it.
        files.setFile("config/audio/stereo_scheme.ini", scheme);
        startWithEffect("volume = 100\n");
        const auto [below, edge] = onScreenGains(*effect, player->getListenerOffset());
        // A gain of 0.5 is a loss of about 6 dB.
        EXPECT_GE(below, 0.5f);
        EXPECT_GE(edge, 0.5f);
        ASSERT_GT(player->playAt("FX", Vector2(512.0f, 0.0f)), 0.0f);
        // Ties the computed gains to the real output: the distance read from the effect is also
        // the one its source gets.
        EXPECT_FLOAT_EQ(sourceFloat(sourceOf(effect->getInstances().at(0)), AL_MAX_DISTANCE), effect->getMaxDistance());
        player.reset();
    }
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
    // Volume 50 times the user's 0.8.
    EXPECT_FLOAT_EQ(sourceFloat(source, AL_GAIN), 0.4f);
    for (const auto& [name, silence] : silencers) {
        SCOPED_TRACE(name);
        silence(*this, true);
        // The refusal needs no player update first; the gain of the running source does, and is
        // checked after it.
        EXPECT_EQ(player->play("FX"), 0.0f);
        EXPECT_EQ(instances(), 1u);
        player->update(Vector2(0.0f, 0.0f));
        EXPECT_EQ(sourceFloat(source, AL_GAIN), 0.0f);
        // The source runs on at gain 0 and is neither stopped nor paused, so lifting the silence
        // needs no new start.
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
    // A relative source at the origin moves with the listener, so distance takes nothing from it.
    EXPECT_EQ(sourcePosition(atListener), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(sourceFloat(atListener, AL_GAIN), 1.0f);

    ASSERT_GT(player->playAt("FX", Vector2(300.0f, 40.0f)), 0.0f);
    const uint32_t placed = sourceOf(effect->getInstances().at(1));
    EXPECT_EQ(sourceInt(placed, AL_SOURCE_RELATIVE), AL_FALSE);
    // The y of 40 is dropped: placed effects lie on the line y = 0, and only x carries over.
    EXPECT_EQ(sourcePosition(placed), Vector3(300.0f, 0.0f, 0.0f));
    // The section's radius becomes the maximum distance; the reference distance keeps its default
    // of 400.
    EXPECT_FLOAT_EQ(sourceFloat(placed, AL_MAX_DISTANCE), 900.0f);
    EXPECT_FLOAT_EQ(sourceFloat(placed, AL_REFERENCE_DISTANCE), 400.0f);
    EXPECT_FLOAT_EQ(sourceFloat(placed, AL_ROLLOFF_FACTOR), 1.0f);
    EXPECT_EQ(manager->getDistanceModel(), 1);
    EXPECT_TRUE(manager->isDistanceClamped());
}

TEST_F(SoundPlayerTest, AnEffectsOwnPositionPlacesItAndASectionWithoutVolumePlaysAtOnePercent)
{
    // With a position in its section, a plain play() is placed as playAt() would place it, y again
    // dropped.
    startWithEffect("position = -120, 7\nref_distance = 30\n");
    ASSERT_GT(player->play("FX"), 0.0f);
    const uint32_t source = sourceOf(effect->getInstances().at(0));
    EXPECT_EQ(sourceInt(source, AL_SOURCE_RELATIVE), AL_FALSE);
    EXPECT_EQ(sourcePosition(source), Vector3(-120.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(sourceFloat(source, AL_REFERENCE_DISTANCE), 30.0f);
    EXPECT_FLOAT_EQ(sourceFloat(source, AL_MAX_DISTANCE), 1400.0f);
    EXPECT_FLOAT_EQ(sourceFloat(source, AL_GAIN), 0.01f);
}

TEST_F(SoundPlayerTest, TwoEqualUpdatesMoveTheListenerOnce)
{
    startWithEffect("");
    test::CallCounter moves;
    // Attached after the start, so listener changes made while setting up are not counted.
    manager->onListenerChanged.add(moves.delegate());
    player->update(Vector2(250.0f, 80.0f));
    player->update(Vector2(250.0f, 80.0f));
    EXPECT_EQ(moves.calls, 1);
    // x follows the position given, while y is the listener offset of 500; the 80 has no effect.
    EXPECT_EQ(manager->getListenerPosition(), Vector3(250.0f, 500.0f, 0.0f));
    EXPECT_EQ(manager->getListenerAt(), Vector3(0.0f, 1.0f, 0.0f));
    // Facing +y with z up puts +x on the listener's right.
    EXPECT_EQ(manager->getListenerUp(), Vector3(0.0f, 0.0f, 1.0f));
    player->update(Vector2(260.0f, 80.0f));
    EXPECT_EQ(moves.calls, 2);
    // The counter is a local that dies before the manager, so its delegate must not stay
    // registered.
    manager->onListenerChanged.clear();
}

TEST_F(SoundPlayerTest, ASecondIniKeepsTheEffectsAlreadyLoaded)
{
    putTone("sounds/other.wav", 1.0f);
    // Its FX would last 1 s; the 0.5 s returned below shows that the first definition stayed.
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
        // start() has already run when this file is written, so it is loaded by hand before the
        // player reads it.
        resources->load("config/audio/failing.ini");
        player->loadSounds("config/audio/failing.ini");
        for (int attempt = 0; attempt < 3; ++attempt)
            EXPECT_EQ(player->play("BAD"), 0.0f);
        // Each attempt returns 0 whether it failed or met max_inst, so the empty list is what
        // shows that nothing was left behind.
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
    // Two instances muffle to 50 percent, yet the factor is 0.5 and not 0.25: their ducks do not
    // multiply.
    EXPECT_FLOAT_EQ(music.getFadeFactor(), 0.5f);

    player->stopAll();
    // stopAll() empties the effect's list at once, unlike a single stop(), which waits for the
    // manager's update.
    EXPECT_EQ(instances(), 0u);
    // Half of the 1 s restore brings 0.5 to 0.75; after a stop the restore_delay of 2 s is not
    // waited for.
    clock.advance(500);
    music.update();
    EXPECT_FLOAT_EQ(music.getFadeFactor(), 0.75f);  // both ducks restoring from the stop on
    manager->update();

    ASSERT_GT(player->play("FX"), 0.0f);
    // The effect goes with the player while its instance is still held by the manager, whose next
    // update ends it.
    player.reset();
    manager->update();
}

} // namespace
