/*
 * Drives the music player through fades, changes of mode and the choice of tracks, on a clock that
 * the tests move by hand. Each test first calls startWithSets, which writes the files, starts the
 * world of the fixture, makes the player and loads its three modes. The test then steps time and
 * the player, mostly through musicFrame, and checks two sides: the state that a set reports, and
 * the gain and track length found through its stream's OpenAL source. Two objects have a
 * nextTrack: the player's leaves the running track alone, while the stream's changes it at once.
 */
#include "engine/base/Random.h"
#include "engine/sound/ExtendedSound.h"
#include "engine/sound/Music.h"
#include "engine/sound/MusicPlayer.h"
#include "engine/sound/MusicSetFiles.h"
#include "engine/sound/SoundPlayer.h"
#include "tests/common/CallCounter.h"
#include "tests/engine/sound/PlayerFixture.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// Three tracks told apart by their lengths (3, 4 and 5 s, so they are streamed), and a fade curve
// "smooth" rising straight from 0 to 100 % over 2 s.
class MusicPlayerTest : public test::PlayerTest
{
protected:
    void startWithSets(const std::string& gameLines = "", SoundVariation::RandomSource random = nullptr,
                       uint32_t seed = 1)
    {
        putTone("music/one.wav", 3.0f);
        putTone("music/two.wav", 4.0f);
        putTone("music/three.wav", 5.0f);
        putCurve("config/audio/fades.curve", "smooth", {{0.0f, 0.0f}, {2.0f, 100.0f}});
        // The text of gameLines comes after the last line of [GAME], so whatever a test passes
        // belongs to that section. [CUTSCENE] has no keys at all, which gives a set without
        // tracks.
        files.setFile("config/audio/music.ini",
                      "[MENU]\nsmooth = config/audio/fades.curve\ntrack_1 = music/one.wav\n"
                      "[CUTSCENE]\n"
                      "[GAME]\nsmooth = config/audio/fades.curve\ntrack_1 = music/one.wav\ntrack_2 = music/two.wav\n"
                      "track_3 = music/three.wav\n" +
                          gameLines);
        start();
        music = std::make_unique<cMusicPlayer>(seed);
        // An empty function leaves the player with the source it made from the seed. A given one
        // has to be in place before the first setMode, because that is where the first track is
        // drawn.
        if (random)
            music->setRandomSource(std::move(random));
        for (int mode : {cMusicPlayer::MODE_MENU, cMusicPlayer::MODE_CUTSCENE, cMusicPlayer::MODE_GAME})
            music->load(mode);
    }
    // The mode must have been loaded, since the pointer is dereferenced unchecked; a set of
    // another type throws std::bad_cast.
    cMusicSetFiles& set(int mode) { return dynamic_cast<cMusicSetFiles&>(*music->getSet(mode)); }
    float gain(int mode) { return sourceFloat(set(mode).getMusic()->getSource(), AL_GAIN); }
    // The length of the track the set's stream is on: 3, 4 or 5 s.
    float track(int mode) { return manager->getDuration(set(mode).getMusic()->getSource()); }
    // A frame of 100 ms of application time, then the player's step.
    void musicFrame()
    {
        // The clock moves before the player steps, so update already works with the new time.
        frame(100);
        music->update();
    }

    // Tests that call startWithSets in a loop reset this at the end of each round, so the old
    // player is gone before the world starts again.
    std::unique_ptr<cMusicPlayer> music;
};

TEST_F(MusicPlayerTest, TheDuckEnvelopeGoesDownHoldsAndComesBack)
{
    startWithSets();
    // The arguments are the seconds down, the seconds held, the seconds back and the factor held.
    // Half a second into the first ramp gives 1 - 0.5 * 0.5 = 0.75; the hold lasts from 1 s to 3
    // s, and 3.5 s is halfway back.
    music->addFade(1.0f, 2.0f, 1.0f, 0.5f);
    // Seconds after the fade began, and the music factor then.
    const std::pair<uint32_t, float> steps[] = {
        {0, 1.0f}, {500, 0.75f}, {1000, 0.5f}, {2000, 0.5f}, {3000, 0.5f}, {3500, 0.75f}, {4000, 1.0f},
    };
    // Taken before the clock moves, so it is also the time the fade began. Each step sets the time
    // from here and adds up no rounding.
    const uint32_t start = clock.getSystemTime();
    for (const auto& [at, factor] : steps) {
        SCOPED_TRACE(at);
        clock.setSystemTime(start + at);
        music->update();
        EXPECT_NEAR(music->getFadeFactor(), factor, 1e-5f);
    }
}

TEST_F(MusicPlayerTest, PhasesWithoutLengthEndAtOnceWithoutDividingByZero)
{
    startWithSets();
    // Both ramps have no length, so elapsed time over length would be 0 / 0 at the first update.
    // The factor has to land on 0.25 although the clock has not moved.
    music->addFade(0.0f, 1.0f, 0.0f, 0.25f);
    music->update();
    EXPECT_FLOAT_EQ(music->getFadeFactor(), 0.25f);
    clock.advance(1000);
    music->update();  // the hold ends here
    music->update();  // and the restore at its first step
    EXPECT_FLOAT_EQ(music->getFadeFactor(), 1.0f);
}

TEST_F(MusicPlayerTest, AnEffectsDuckIsReleasedWhenItsInstanceEndsEarly)
{
    startWithSets();
    putTone("sounds/horn.wav", 2.5f);
    // The same envelope as a fade of 1 s down, 2 s held and 1 s back at a factor of 0.5, this time
    // asked for by the effect itself. The tone lasts 2.5 s, so a stop after 1 s is an early end.
    files.setFile("config/audio/sounds.ini",
                  "[HORN]\npath1 = sounds/horn.wav\nvolume = 100\nmuffle_volume = 50\nmuffle_time = 1\n"
                  "restore_delay = 2\nrestore_time = 1\n");
    resources->load("config/audio/sounds.ini");
    cSoundPlayer player;
    player.loadSounds("config/audio/sounds.ini");
    ASSERT_GT(player.play("HORN"), 0.0f);
    clock.advance(1000);
    music->update();
    EXPECT_FLOAT_EQ(music->getFadeFactor(), 0.5f);

    // The stop reaches its listeners in the manager's update, and there the duck is let go. Half a
    // second later the restore is halfway, at 0.75; without the release the hold would still keep
    // the factor at 0.5.
    player.getEffect("HORN")->getInstances().at(0)->stop();
    manager->update();
    clock.advance(500);
    music->update();
    EXPECT_FLOAT_EQ(music->getFadeFactor(), 0.75f);
}

TEST_F(MusicPlayerTest, AnOldHandleReleasesNoNewFade)
{
    startWithSets();
    const cMusicPlayer::FadeHandle old = music->addFade(1.0f, 0.0f, 1.0f, 0.5f);
    music->setMode(cMusicPlayer::MODE_MENU, false);  // drops every fade
    music->addFade(1.0f, 0.0f, 1.0f, 0.5f);
    // The new fade has the same values as the dropped one, so only the handle tells them apart.
    // Were the new one released here, it would not stand at 0.5 after its full second down.
    music->releaseFade(old);
    clock.advance(1000);
    music->update();
    EXPECT_FLOAT_EQ(music->getFadeFactor(), 0.5f);
}

TEST_F(MusicPlayerTest, AChangeOfModeCrossFadesAlongTheCurve)
{
    startWithSets();
    music->setMode(cMusicPlayer::MODE_MENU, false);
    musicFrame();
    EXPECT_EQ(set(cMusicPlayer::MODE_MENU).getState(), cMusicSetFiles::STATE_PLAYING);
    EXPECT_FLOAT_EQ(gain(cMusicPlayer::MODE_MENU), 1.0f);

    // With true the change follows the fade curve, so both sets sound for a while; with false, as
    // above, the set is at full gain after one frame.
    music->setMode(cMusicPlayer::MODE_GAME, true);
    EXPECT_EQ(set(cMusicPlayer::MODE_MENU).getState(), cMusicSetFiles::STATE_FADING_TO_STOP);
    EXPECT_EQ(set(cMusicPlayer::MODE_GAME).getState(), cMusicSetFiles::STATE_FADING_IN);
    for (int step = 1; step <= 5; ++step)
        musicFrame();
    // Five frames are 0.5 s of the 2 s curve, which is 25 %: the new set has risen to 0.25 and the
    // old one has fallen to 0.75.
    EXPECT_NEAR(gain(cMusicPlayer::MODE_MENU), 0.75f, 1e-4f);
    EXPECT_NEAR(gain(cMusicPlayer::MODE_GAME), 0.25f, 1e-4f);
    for (int step = 6; step <= 20; ++step)
        musicFrame();
    EXPECT_EQ(set(cMusicPlayer::MODE_MENU).getState(), cMusicSetFiles::STATE_STOPPED);
    EXPECT_EQ(set(cMusicPlayer::MODE_GAME).getState(), cMusicSetFiles::STATE_PLAYING);
    EXPECT_FLOAT_EQ(gain(cMusicPlayer::MODE_GAME), 1.0f);
    // A set and its stream keep separate states, so the end of the fade must have stopped the
    // stream as well.
    EXPECT_EQ(set(cMusicPlayer::MODE_MENU).getMusic()->getState(), Music::STATE_STOPPED);
    EXPECT_EQ(set(cMusicPlayer::MODE_GAME).getMusic()->getState(), Music::STATE_PLAYING);
}

TEST_F(MusicPlayerTest, ALoopedSetStartsAgainWithItsFirstTrackAndAnUnloopedOneEnds)
{
    for (const bool looped : {true, false}) {
        SCOPED_TRACE(looped);
        startWithSets(looped ? "" : "looped = 0\n");
        test::CallCounter stops;
        cMusicSetFiles& game = set(cMusicPlayer::MODE_GAME);
        game.stopList.add(stops.delegate());
        music->setMode(cMusicPlayer::MODE_GAME, false);
        // From a random first track on to the last one.
        for (float length = track(cMusicPlayer::MODE_GAME); length < 5.0f; length += 1.0f) {
            // Starting on the 3 s track this runs twice, on the 4 s track once, and on the 5 s
            // track not at all.
            game.getMusic()->nextTrack();
            EXPECT_FLOAT_EQ(track(cMusicPlayer::MODE_GAME), length + 1.0f);
        }
        // One step past the last track. The stop is not reported from inside this call, so the
        // count is still zero on the next line.
        game.getMusic()->nextTrack();
        EXPECT_EQ(stops.calls, 0);
        musicFrame();
        if (looped) {
            EXPECT_FLOAT_EQ(track(cMusicPlayer::MODE_GAME), 3.0f);
            EXPECT_EQ(game.getState(), cMusicSetFiles::STATE_PLAYING);
            EXPECT_EQ(stops.calls, 0);
        } else {
            // The end found by the stream reaches the set at the player's next step.
            EXPECT_EQ(game.getState(), cMusicSetFiles::STATE_STOPPED);
            EXPECT_EQ(stops.calls, 1);
        }
        // The set's stopList still holds the delegate to stops, which dies at the end of this
        // round, so the player has to go first.
        music.reset();
    }
}

TEST_F(MusicPlayerTest, TheFirstTrackIsDrawnFromThePlayersOwnSourceNeverFromTheGames)
{
    // The game's sequence from a seed, untouched.
    const auto gameSequence = [] {
        // Four raw draws show a shift: had the player taken even one number from the game's
        // generator, the sequence would begin one place later.
        std::vector<int> numbers;
        for (int draw = 0; draw < 4; ++draw)
            numbers.push_back(Math::randomRaw());
        return numbers;
    };
    Math::seedRandom(17);
    const std::vector<int> untouched = gameSequence();
    // A draw and the track (its length) it starts the game set on.
    const std::pair<float, float> draws[] = {{0.0f, 3.0f}, {0.5f, 4.0f}, {0.99f, 5.0f}};
    // The expected tracks fit floor(draw * 3): 0 gives the first, 1.5 the second and 2.97 the
    // third.
    for (const auto& [draw, length] : draws) {
        SCOPED_TRACE(draw);
        int drawn = 0;
        // The init-capture is needed because C++17 lambdas cannot capture a structured binding by
        // name. The count is held by reference, so the player must be reset before drawn goes out
        // of scope.
        startWithSets("", [&drawn, draw = draw] {
            ++drawn;
            return draw;
        });
        // Seeded after the start, so that the check covers the change of mode and nothing drawn
        // earlier.
        Math::seedRandom(17);
        music->setMode(cMusicPlayer::MODE_GAME, false);
        EXPECT_FLOAT_EQ(track(cMusicPlayer::MODE_GAME), length);
        EXPECT_EQ(drawn, 1);
        EXPECT_EQ(gameSequence(), untouched);
        music.reset();
    }
}

TEST_F(MusicPlayerTest, EachSeedOfAStartBeginsTheGameSetOnATrackOfItsOwnDraw)
{
    // Players of neighbouring seeds, as successive starts of the program get them: each start
    // begins on a track drawn anew, every track reached, and the same seed begins the same way.
    std::vector<float> firstTracks;
    for (uint32_t seed = 100; seed < 124; ++seed)
    {
        startWithSets("", nullptr, seed);
        music->setMode(cMusicPlayer::MODE_GAME, false);
        firstTracks.push_back(track(cMusicPlayer::MODE_GAME));
        music.reset();
    }
    // Of 24 players an even spread would give each track 8; asking for 3 leaves room for chance
    // while still catching a track that is hardly ever drawn.
    for (const float length : {3.0f, 4.0f, 5.0f})
        EXPECT_GE(std::count(firstTracks.begin(), firstTracks.end(), length), 3) << length;
    startWithSets("", nullptr, 100);
    music->setMode(cMusicPlayer::MODE_GAME, false);
    EXPECT_FLOAT_EQ(track(cMusicPlayer::MODE_GAME), firstTracks.front());
}

TEST_F(MusicPlayerTest, NextTrackSendsTheGameSetToItsFirstTrackAtItsNextChange)
{
    startWithSets();
    music->setMode(cMusicPlayer::MODE_GAME, false);
    cMusicSetFiles& game = set(cMusicPlayer::MODE_GAME);
    const float playing = track(cMusicPlayer::MODE_GAME);
    // The request is only noted here and takes effect when the stream asks for its next track,
    // which then is the first one wherever the set was.
    music->nextTrack();
    EXPECT_FLOAT_EQ(track(cMusicPlayer::MODE_GAME), playing);  // not interrupted
    game.getMusic()->nextTrack();
    EXPECT_FLOAT_EQ(track(cMusicPlayer::MODE_GAME), 3.0f);
}

TEST_F(MusicPlayerTest, AStoppedSetPlaysAgainTheTrackItWasOn)
{
    startWithSets();
    music->setMode(cMusicPlayer::MODE_GAME, false);
    cMusicSetFiles& game = set(cMusicPlayer::MODE_GAME);
    // Brings the set from its random first track to a known one, the 3 s track.
    music->nextTrack();
    game.getMusic()->nextTrack();
    ASSERT_FLOAT_EQ(track(cMusicPlayer::MODE_GAME), 3.0f);
    game.stop(false);
    // Lets the stop finish before the set is played again.
    manager->update();
    game.play(false);
    EXPECT_EQ(game.getMusic()->getState(), Music::STATE_PLAYING);
    EXPECT_FLOAT_EQ(track(cMusicPlayer::MODE_GAME), 3.0f);
    // The second track follows, so the earlier request for the first one was used up and does not
    // hold the set there.
    game.getMusic()->nextTrack();
    EXPECT_FLOAT_EQ(track(cMusicPlayer::MODE_GAME), 4.0f);
}

TEST_F(MusicPlayerTest, ASetWithoutTracksEndsAtItsFirstPlayAndSoundsNothing)
{
    startWithSets();
    music->setMode(cMusicPlayer::MODE_CUTSCENE, false);
    musicFrame();
    EXPECT_EQ(set(cMusicPlayer::MODE_CUTSCENE).getState(), cMusicSetFiles::STATE_STOPPED);
    EXPECT_NE(set(cMusicPlayer::MODE_CUTSCENE).getMusic()->getState(), Music::STATE_PLAYING);
}

TEST_F(MusicPlayerTest, EverySetIsSilentWhileTheWindowIsInactiveAndTheMusicPlaysOn)
{
    startWithSets();
    prefs->setMusicVolume(0.6f, iPrefs::kGlobalUser);
    music->setMode(cMusicPlayer::MODE_MENU, false);
    platform.active = false;
    musicFrame();
    // Exactly zero and no small rest, for the playing set as well as for one that was never
    // started.
    EXPECT_EQ(gain(cMusicPlayer::MODE_MENU), 0.0f);
    EXPECT_EQ(gain(cMusicPlayer::MODE_GAME), 0.0f);
    EXPECT_EQ(set(cMusicPlayer::MODE_MENU).getMusic()->getState(), Music::STATE_PLAYING);
    platform.active = true;
    musicFrame();
    // The gain returns to the user's 0.6, so the silence did not overwrite the volume setting.
    EXPECT_FLOAT_EQ(gain(cMusicPlayer::MODE_MENU), 0.6f);
}

} // namespace
