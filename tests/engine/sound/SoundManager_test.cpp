// The sound manager on OpenAL's null output: what it hands to OpenAL is read back from OpenAL.

#include "engine/sound/DataSourceMemory.h"
#include "engine/sound/Music.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundStreamer.h"
#include "tests/common/CallCounter.h"
#include "tests/common/MessageOf.h"
#include "tests/common/TempFolder.h"
#include "tests/engine/sound/SoundFixture.h"

#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using test::tone;

// Adds shorthand for putting synthesized files into the fake file manager and for playing them.
class SoundManagerTest : public test::SoundTest
{
protected:
    void addWav(const std::string& name, const synth::sTone& shape) { files.setFile(name, synth::makeWav(shape)); }

    // A sound of the file, played; null (with a failure) when it could not be made.
    Sound* playing(const std::string& name)
    {
        Sound* sound = manager->loadSound(RBS::String::fromUtf8(name));
        EXPECT_NE(sound, nullptr);
        if (sound)
        {
            // With auto-delete on, the sound would delete itself in its finished step, and the
            // delete in the test would be a second one. Callers therefore own what they get from
            // here.
            sound->setAutoDelete(false);
            EXPECT_TRUE(sound->play()) << name;
        }
        return sound;
    }
};

// Returns a fixed file name and counts its calls.
struct NameList
{
    std::vector<RBS::String> names;
    size_t next = 0;
    int calls = 0;
    RBS::String nextName()
    {
        ++calls;
        // An empty name tells a stream that there is nothing more to play.
        if (names.empty())
            return RBS::String();
        // Past the end the last name repeats: {"long.wav"} plays one file over and over, while a
        // list that closes with "" keeps answering with the end.
        const RBS::String name = names[std::min(next, names.size() - 1)];
        ++next;
        return name;
    }
    // The delegate points to this list, so the list has to outlive the sound or stream made with
    // it.
    iSoundManager::NameSource* source() { return new MethodDelegate0<NameList, RBS::String>(this, &NameList::nextName); }
};

TEST_F(SoundManagerTest, OpensTheDeviceAndLogsWhatItFound)
{
    ASSERT_TRUE(manager->hasDevice());
    const auto& lines = logs.lines("sound");
    // The checks below reach up to the seventh line, so a shorter log must end the test here.
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[0].second.rfind("Sound devices list: ", 0), 0u);
    EXPECT_EQ(lines[1].second.rfind("Default sound device: ", 0), 0u);
    EXPECT_EQ(lines[2].second, "Sound Renderer: OpenAL Soft");
    EXPECT_EQ(lines[6].second.rfind("Max Sound Sources: ", 0), 0u);
    EXPECT_NE(lines[6].second, "Max Sound Sources: 0");
}

// OpenAL reads its drivers once per process: the manager without a device runs in a child.
TEST(SoundManagerWithoutADevice, WarnsAndStillProbesTheSources)
{
    // The threadsafe style starts the test program anew for the child, so OpenAL reads its drivers
    // there with the changed environment and not with what this process has already loaded.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    test::EnvironmentOverride environment;
    environment.set("ALSOFT_DRIVERS", "nosuchdriver");
    EXPECT_EXIT(
        {
            test::RecordingLogManager logs;
            test::FakeFileManager files;
            {
                const SoundManager manager;
                for (const char* log : {"game", "sound"})
                    for (const std::string& text : logs.texts(log))
                        std::fprintf(stderr, "%s: %s\n", log, text.c_str());
            }
            std::exit(0);
        },
        testing::ExitedWithCode(0),
        "game: WARNING    No sound device specified\\.\n.*sound: NOTICE Max Sound Sources: 0\n");
}

TEST_F(SoundManagerTest, ChoosesMemoryOrFileAndBufferOrStreamAtTheThresholds)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        bool inMemory, streamed;
    };
    // Files up to 524288 bytes stay in memory, and one byte more is read from the file. Sounds of
    // 3 s or longer are streamed: 131859 / 44100 is just under 2.99 s and gets a single buffer,
    // while 66150 / 22050 is exactly 3 s and does not.
    const std::vector<Case> cases = {
        {"a.wav", synth::makeWavOfSize(524288, 44100), true, true},
        {"b.wav", synth::makeWavOfSize(524289, 44100), false, true},
        {"c.wav", synth::makeWav(tone(1, 44100, 16, 131859)), true, false}, // 2.99 s
        {"d.wav", synth::makeWav(tone(1, 22050, 8, 66150)), true, true},   // 3.0 s
        {"e.ogg", synth::makeOgg(tone(2, 44100, 16, 132300)), true, true}, // 3.0 s
    };
    for (const Case& c : cases)
    {
        files.setFile(c.name, c.bytes);
        const sSoundInfo& info = manager->getSoundInfo(c.name);
        EXPECT_EQ(info.isInMemory(), c.inMemory) << c.name;
        EXPECT_EQ(info.isStreamed(), c.streamed) << c.name;
        EXPECT_EQ(info.fileSize, c.bytes.size()) << c.name;
        // Each acquire needs its release, or the file's bytes would still count as memory in use
        // at the end of the test.
        EXPECT_EQ(manager->acquireSource(c.name)->isInMemory(), c.inMemory) << c.name;
        manager->releaseSource(c.name);

        Sound* sound = playing(c.name);
        ASSERT_NE(sound, nullptr);
        const uint32_t source = sound->getSource();
        if (c.streamed)
        {
            // OpenAL sets the type itself: queued buffers make a source streaming, and one
            // attached buffer makes it static.
            EXPECT_EQ(sourceInt(source, AL_SOURCE_TYPE), AL_STREAMING) << c.name;
            EXPECT_EQ(sourceInt(source, AL_BUFFERS_QUEUED), 2) << c.name;
        }
        else
        {
            EXPECT_EQ(sourceInt(source, AL_SOURCE_TYPE), AL_STATIC) << c.name;
            // The single buffer holds the whole decoded sound.
            EXPECT_EQ(bufferSize(sourceInt(source, AL_BUFFER)), ALint(info.pcmBytes)) << c.name;
        }
        delete sound;
    }
    // Deleting a sound gives up its share of the file data, so after the last case nothing may be
    // left.
    EXPECT_EQ(manager->getMemoryInUse(), 0u);
}

TEST_F(SoundManagerTest, StreamsQueueOneSecondBuffers)
{
    struct Case
    {
        synth::sTone shape;
        ALint bufferBytes;
    };
    // A second of sound is rate * channels * bytes per sample: 44100 * 2 * 2 = 176400 and 22050 *
    // 1 * 1 = 22050.
    for (const Case& c : {Case{tone(2, 44100, 16, 44100 * 4), 176400}, Case{tone(1, 22050, 8, 22050 * 4), 22050}})
    {
        addWav("long.wav", c.shape);
        // Both cases use the same file name with different contents, so nothing the old manager
        // knows of the file may survive. Assigning null first also ends it before the new one is
        // constructed.
        manager = nullptr;
        manager = std::make_unique<SoundManager>();
        // Both queued buffers, read back through the queue after a stop. The sound thread may notice
        // the stop first and take the buffers back itself; the stream is then played again.
        std::vector<ALuint> buffers(2);
        for (int attempt = 0; attempt < 5 && buffers[1] == 0; ++attempt)
        {
            Sound* sound = playing("long.wav");
            ASSERT_NE(sound, nullptr);
            const uint32_t source = sound->getSource();
            ASSERT_EQ(sourceInt(source, AL_BUFFERS_QUEUED), 2);
            // Clears any earlier error, so that the check below speaks of this stop and unqueue
            // alone.
            alGetError();
            // OpenAL hands back only processed buffers, and stopping a source marks all of its
            // queued ones as processed.
            alSourceStop(source);
            buffers.assign(2, 0);
            alSourceUnqueueBuffers(source, 2, buffers.data());
            if (alGetError() != AL_NO_ERROR)
                buffers.assign(2, 0);
            else
            {
                EXPECT_EQ(bufferSize(ALint(buffers[0])), c.bufferBytes);
                EXPECT_EQ(bufferSize(ALint(buffers[1])), c.bufferBytes);
            }
            delete sound;
        }
        EXPECT_NE(buffers[1], 0u) << "the stopped stream's buffers were never read back";
    }
}

TEST_F(SoundManagerTest, AllSoundsOfAFileShareOneBufferUntilTheLastGoes)
{
    addWav("short.wav", tone(1, 22050, 16, 11025));
    Sound* first = playing("short.wav");
    Sound* second = playing("short.wav");
    ASSERT_TRUE(first && second);
    const ALint buffer = sourceInt(first->getSource(), AL_BUFFER);
    EXPECT_EQ(sourceInt(second->getSource(), AL_BUFFER), buffer);
    // The second sound still has the buffer attached, so it must survive this delete and go with
    // the next one.
    delete first;
    EXPECT_TRUE(alIsBuffer(ALuint(buffer)));
    delete second;
    EXPECT_FALSE(alIsBuffer(ALuint(buffer)));
}

TEST_F(SoundManagerTest, OnceFourMegabytesOfPcmWereCachedNewShortFilesAreStreamed)
{
    // 2.5 s of 16-bit stereo at 44100 Hz: 441000 bytes; nine fit into 4194304, the tenth does not.
    std::vector<Sound*> sounds;
    for (int i = 0; i < 10; ++i)
    {
        const std::string name = "effect" + std::to_string(i) + ".wav";
        // At 2.5 s each file is below the streaming length, so only the budget can turn the tenth
        // into a stream. The names differ because sounds of one file share a buffer.
        addWav(name, tone(2, 44100, 16, 110250));
        sounds.push_back(playing(name));
        ASSERT_NE(sounds.back(), nullptr);
        const bool cached = sourceInt(sounds.back()->getSource(), AL_SOURCE_TYPE) == AL_STATIC;
        EXPECT_EQ(cached, i < 9) << name;
    }
    // 9 * 441000 = 3969000 bytes; a tenth would make 4410000 and pass the limit. The streamed one
    // is not counted.
    EXPECT_EQ(manager->getBufferBytesLoaded(), 9u * 441000u);
    for (Sound* sound : sounds)
        delete sound;
    // The budget never comes back, though every buffer is gone.
    addWav("late.wav", tone(2, 44100, 16, 110250));
    Sound* late = playing("late.wav");
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(sourceInt(late->getSource(), AL_SOURCE_TYPE), AL_STREAMING);
    delete late;
}

TEST_F(SoundManagerTest, RefusesFormatsBeyondStereoAnd44100HzAtTheFirstPlay)
{
    files.setFile("high.wav", synth::makeWav(tone(1, 48000, 16, 4800)));
    files.setFile("high.ogg", synth::makeOgg(tone(1, 48000, 16, 4800)));
    files.setFile("three.wav", synth::makeWav(tone(3, 22050, 16, 2205)));
    // Begins with the quote that closes the file name, because the cases below put the name in
    // front of it.
    const std::string rate = "\":\nThe sample rate is too high (48000 Hz). The maximum sample rate is 44100 Hz.";
    const std::string channels = "Error while opening the sound \"three.wav\":\nThe number of channels is too high "
                                 "(3). Only mono and stereo sounds are supported.";
    for (const auto& [name, message] : std::vector<std::pair<std::string, std::string>>{
             {"high.wav", "Error while opening the sound \"high.wav" + rate},
             {"high.ogg", "Error while opening the sound \"high.ogg" + rate},
             {"three.wav", channels}})
    {
        Sound* sound = manager->loadSound(RBS::String::fromUtf8(name));
        ASSERT_NE(sound, nullptr);
        // Loading succeeds, as the file's format is looked at only when the sound is first played;
        // the refusal is an exception and leaves the sound new.
        EXPECT_EQ(test::messageOf([&] { sound->play(); }), message);
        EXPECT_EQ(sound->getState(), Sound::STATE_NEW);
        delete sound;
    }
}

TEST_F(SoundManagerTest, FilesWithoutAUsableFormatOrDecoderPlayNothing)
{
    files.setFile("bad.wav", "RIFF but not a sound at all, though longer than the header");
    files.setFile("bad.ogg", std::string(300, 'x'));
    // Valid Ogg data under an upper-case ending: it is the name that leaves this file without a
    // decoder.
    files.setFile("loud.OGG", synth::makeOgg(tone(1, 8000, 16, 800)));
    files.setFile("sound.mp3", "ID3");
    for (const char* name : {"bad.wav", "bad.ogg", "loud.OGG", "sound.mp3"})
    {
        Sound* sound = manager->loadSound(name);
        ASSERT_NE(sound, nullptr);
        // Unlike a rate or channel count beyond the limits, these files make play return false
        // instead of throwing.
        EXPECT_FALSE(sound->play()) << name;
        EXPECT_EQ(sound->getState(), Sound::STATE_NEW) << name;
        // A failed play must leave nothing attached to the source or queued on it.
        EXPECT_EQ(sourceInt(sound->getSource(), AL_BUFFER), 0) << name;
        EXPECT_EQ(sourceInt(sound->getSource(), AL_BUFFERS_QUEUED), 0) << name;
        delete sound;
    }
    EXPECT_TRUE(test::hasLine(logs, "sound", eLogLevel::Error, "Can't create sound decoder."));
    EXPECT_TRUE(test::hasLine(logs, "sound", eLogLevel::Error, "Incorrect wav file"));
}

TEST_F(SoundManagerTest, AMissingFileThrowsAtTheFirstPlayAndLeavesNoLockHeld)
{
    Sound* sound = manager->loadSound("gone.wav");
    ASSERT_NE(sound, nullptr);
    // The helper returns this text when nothing was thrown, so any other text means that play did
    // throw.
    EXPECT_NE(test::messageOf([&] { sound->play(); }), "no exception");
    // The sound thread still gets the source lock: a stream made now is refilled.
    addWav("long.wav", tone(1, 8000, 8, 8000 * 4));
    Sound* other = playing("long.wav");
    // The pass runs on a thread of its own because a lock left behind by this thread would block
    // it there, and the join would hang. Called from here, a recursive lock would let it through
    // unnoticed.
    std::thread pass([&] { manager->runThreadPass(); });
    pass.join();
    delete other;
    delete sound;
}

TEST_F(SoundManagerTest, DurationComesFromTheFileAndIsZeroBeforeANameSourceNamedOne)
{
    addWav("one.wav", tone(2, 22050, 16, 22050));
    NameList names{{"one.wav"}};
    Sound* sound = manager->createSound(names.source());
    ASSERT_NE(sound, nullptr);
    // No name has been asked for yet, so there is no file to measure. The first play fetches it,
    // and 22050 samples at 22050 Hz make one second.
    EXPECT_EQ(sound->getDuration(), 0.0f);
    sound->setAutoDelete(false);
    EXPECT_TRUE(sound->play());
    EXPECT_FLOAT_EQ(sound->getDuration(), 1.0f);
    delete sound;
}

TEST_F(SoundManagerTest, SourcesAreMadeOnlyForANameOrANameSource)
{
    EXPECT_EQ(manager->loadSound(RBS::String()), nullptr);
    // Zero stands for no source.
    EXPECT_EQ(manager->createSource(RBS::String(), nullptr), 0u);
}

TEST_F(SoundManagerTest, DeletingASoundNeverPlayedWarnsOfAnUnusedSource)
{
    delete manager->loadSound("never.wav");
    EXPECT_TRUE(test::hasLine(logs, "sound", eLogLevel::Warning, "SoundManager::releaseSource() : remove unused sound source"));
}

TEST_F(SoundManagerTest, PlayIsIdleWhilePlayingAndAStopFinishesAtTheNextUpdate)
{
    addWav("short.wav", tone(1, 22050, 16, 22050));
    Sound* sound = playing("short.wav");
    ASSERT_NE(sound, nullptr);
    const ALint buffer = sourceInt(sound->getSource(), AL_BUFFER);
    // A play while playing reports success and leaves the sound as it is.
    EXPECT_TRUE(sound->play());
    std::vector<int> statesSeen;
    sound->finishedList.add(new StaticDelegate<void, iSound*>([](iSound*) {}));
    ASSERT_TRUE(sound->stop());
    // The buffer comes off the source at once, while the stopped state arrives with the next
    // update.
    EXPECT_EQ(sourceInt(sound->getSource(), AL_BUFFER), 0);
    manager->update();
    EXPECT_EQ(sound->getState(), Sound::STATE_STOPPED);
    EXPECT_TRUE(sound->play());
    EXPECT_EQ(sourceInt(sound->getSource(), AL_BUFFER), buffer) << "the cached buffer is reused";
    EXPECT_EQ(sourceInt(sound->getSource(), AL_SOURCE_STATE), AL_PLAYING);
    delete sound;
}

// Records the finished steps it hears and acts in them.
struct FinishedSteps
{
    std::vector<iSound*> heard;
    std::function<void(iSound*)> action;
    void onFinished(iSound* sound)
    {
        // Recorded before the action runs, since the action may delete sounds. The pointers kept
        // here may be stale later, so they are compared and not followed.
        heard.push_back(sound);
        if (action)
            action(sound);
    }
    // The delegate points to this object, which must live as long as the sound can still finish.
    void listenTo(iSound* sound) { sound->finishedList.add(new MethodDelegate1<FinishedSteps, void, iSound*>(this, &FinishedSteps::onFinished)); }
};

TEST_F(SoundManagerTest, FinishedStepsMayDeleteTheirOwnSoundOrStopAndDeleteOthers)
{
    addWav("short.wav", tone(1, 22050, 16, 22050));
    enum eCase
    {
        AutoDelete,
        DeleteAnotherEnded,
        StopAndDeleteAPlayingOne,
        CreateAndPlayANewOne,
    };
    // Every round stops a and then b, leaves c3 playing, and lets the step of a change the set of
    // sounds while the manager is still delivering the ends.
    for (const eCase c : {AutoDelete, DeleteAnotherEnded, StopAndDeleteAPlayingOne, CreateAndPlayANewOne})
    {
        FinishedSteps steps;
        Sound* a = playing("short.wav");
        Sound* b = playing("short.wav");
        Sound* c3 = playing("short.wav");
        ASSERT_TRUE(a && b && c3);
        steps.listenTo(a);
        steps.listenTo(b);
        steps.listenTo(c3);
        Sound* created = nullptr;
        switch (c)
        {
        case AutoDelete:
            a->setAutoDelete(true);
            b->setAutoDelete(true);
            break;
        // The sound b has ended too and waits for its own step; once deleted it must not be heard,
        // which leaves one entry.
        case DeleteAnotherEnded: steps.action = [&](iSound* sound) { if (sound == a) { delete b; b = nullptr; } }; break;
        case StopAndDeleteAPlayingOne:
            steps.action = [&](iSound* sound) {
                if (sound == a)
                {
                    // Stopping c3 makes it one more sound that is due to finish, and the delete
                    // takes it away before its step. Only a and b are heard.
                    c3->stop();
                    delete c3;
                    c3 = nullptr;
                }
            };
            break;
        case CreateAndPlayANewOne:
            steps.action = [&](iSound* sound) {
                if (sound == a && !created)
                {
                    // A new sound joins the manager in the middle of the delivery, while b, whose
                    // end is still pending, leaves it.
                    created = playing("short.wav");
                    delete b;
                    b = nullptr;
                }
            };
            break;
        }
        a->stop();
        if (b)
            b->stop();
        manager->update();
        // The second update would expose a step delivered twice or a deleted sound still
        // remembered.
        manager->update();
        EXPECT_EQ(steps.heard.front(), a) << c;
        switch (c)
        {
        case AutoDelete:
            EXPECT_EQ(steps.heard, (std::vector<iSound*>{a, b})) << c;
            break;
        case DeleteAnotherEnded:
        case CreateAndPlayANewOne: EXPECT_EQ(steps.heard.size(), 1u) << c; break;
        case StopAndDeleteAPlayingOne: EXPECT_EQ(steps.heard.size(), 2u) << c; break;
        }
        // In the AutoDelete round a and b have deleted themselves. In the others b may be null by
        // now, and deleting null does nothing.
        if (c != AutoDelete)
            delete a;
        if (c != AutoDelete)
            delete b;
        delete c3;
        delete created;
    }
}

TEST_F(SoundManagerTest, StereoSoundsAttenuateThemselvesAndMonoSoundsLeaveItToOpenAL)
{
    addWav("stereo.wav", tone(2, 22050, 16, 2205));
    addWav("mono.wav", tone(1, 22050, 16, 2205));
    Sound* stereo = playing("stereo.wav");
    Sound* mono = playing("mono.wav");
    ASSERT_TRUE(stereo && mono);
    for (Sound* sound : {stereo, mono})
    {
        sound->setVolume(0.8f);
        sound->setPosition(Vector3(2.0f, 0.0f, 0.0f));
    }
    // At distance 2 the factor is 0.5, so the gain is 0.8 * 0.5 = 0.4. The mono source keeps 0.8,
    // because OpenAL applies distance while mixing and does not change AL_GAIN.
    EXPECT_FLOAT_EQ(stereo->getAttenuation(), 0.5f);
    EXPECT_FLOAT_EQ(sourceGain(stereo->getSource()), 0.4f);
    EXPECT_FLOAT_EQ(sourceGain(mono->getSource()), 0.8f);

    // The listener moves: only the stereo sound recomputes; the same position again fires nothing.
    test::CallCounter changes;
    manager->onListenerChanged.add(changes.delegate());
    manager->setListenerPosition(Vector3(-2.0f, 0.0f, 0.0f));
    EXPECT_EQ(changes.calls, 1);
    // The listener is now 4 away from the sounds, which halves the stereo factor again.
    EXPECT_FLOAT_EQ(stereo->getAttenuation(), 0.25f);
    EXPECT_FLOAT_EQ(sourceGain(mono->getSource()), 0.8f);
    manager->setListenerPosition(Vector3(-2.0f, 0.0f, 0.0f));
    EXPECT_EQ(changes.calls, 1);
    // The manager outlives the local counter, so a delegate left in its list would point to a dead
    // object.
    manager->onListenerChanged.remove(changes.delegate());
    delete stereo;
    delete mono;
}

TEST_F(SoundManagerTest, AStreamThatYieldsNothingEndsEvenWhenItsNameSourceRepeatsTheFile)
{
    // The header claims five seconds; the file holds none of them.
    std::string empty = synth::makeWav(tone(1, 22050, 16, 22050 * 5));
    // 44 bytes are the plain WAV header, so the sample data is gone while the sizes in the header
    // stay.
    empty.resize(44);
    files.setFile("empty.wav", empty);
    NameList names{{"empty.wav"}};
    Music* music = manager->createMusic(names.source());
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->play());
    // The name source offers the same file without end, so a stream that kept asking until it got
    // data would never return from play. The bound is checked again after the stream has ended.
    EXPECT_LE(names.calls, 3);
    ASSERT_TRUE(updateUntil([&] { return music->getState() == Music::STATE_STOPPED; }));
    EXPECT_LE(names.calls, 3);
    delete music;
}

TEST_F(SoundManagerTest, APausedStreamStaysPausedAndADryOneIsRestarted)
{
    addWav("long.wav", tone(1, 8000, 8, 8000 * 5));
    NameList names{{"long.wav"}};
    Music* music = manager->createMusic(names.source());
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(music->play());
    music->pause();
    // A refill pass restarts a source that is not playing, so it has to tell a paused one from one
    // that ran dry.
    manager->runThreadPass();
    EXPECT_EQ(sourceInt(music->getSource(), AL_SOURCE_STATE), AL_PAUSED);
    music->resume();
    // A source that ran out of queued data is stopped by OpenAL; the refill starts it again.
    alSourceStop(music->getSource());
    manager->runThreadPass();
    EXPECT_EQ(sourceInt(music->getSource(), AL_SOURCE_STATE), AL_PLAYING);
    // The stop left both buffers processed, and the pass filled and queued them again before
    // starting the source.
    EXPECT_EQ(sourceInt(music->getSource(), AL_BUFFERS_QUEUED), 2);
    delete music;
}

TEST_F(SoundManagerTest, AnExceptionOnTheSoundThreadEndsTheStreamAndComesOutOfUpdate)
{
    // 3 s at 8000 Hz: the third one-second fill runs out and the stream asks for the next file.
    addWav("first.wav", tone(1, 8000, 8, 8000 * 3));
    // The second name has no file, so the failure arises on the sound thread, where no caller
    // could catch it.
    NameList names{{"first.wav", "missing.wav"}};
    Music* music = manager->createMusic(names.source());
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(music->play());
    std::string message;
    // At most 500 * 20 ms = 10 s. The stream plays in real time, so the moment of the failure is
    // not known beforehand.
    for (int tries = 0; tries < 500 && message.empty(); ++tries)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // The manager keeps the exception of the sound thread and throws it from update, on the
        // main thread.
        message = test::messageOf([&] { manager->update(); });
        if (message == "no exception")
            message.clear();
    }
    // The file manager's "not found" message (its text without a string table).
    EXPECT_EQ(message, "error_file_not_found");
    // These updates run without a catch, so an exception thrown a second time would fail the test.
    EXPECT_TRUE(updateUntil([&] { return music->getState() == Music::STATE_STOPPED; }));
    delete music;
}

TEST_F(SoundManagerTest, AStreamMovesThroughItsFilesAndEndsWithTheNameSource)
{
    addWav("a.wav", tone(1, 8000, 8, 8000 * 3));
    addWav("b.wav", tone(1, 8000, 8, 8000 * 3));
    NameList names{{"a.wav", "b.wav", ""}};
    Music* music = manager->createMusic(names.source());
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(music->play());
    // The first name was asked for by play and the second by this call, so two calls are counted
    // before the stream asks for the empty name at the end of b.wav.
    music->nextTrack();
    EXPECT_EQ(names.calls, 2);
    EXPECT_TRUE(updateUntil([&] { return music->getState() == Music::STATE_STOPPED; }));
    EXPECT_EQ(names.calls, 3);
    delete music;
    EXPECT_EQ(manager->getMemoryInUse(), 0u) << "every shared data source was released";
}

TEST_F(SoundManagerTest, SoundsOutlivingTheManagerTouchNothing)
{
    addWav("short.wav", tone(1, 22050, 16, 22050));
    addWav("long.wav", tone(1, 8000, 8, 8000 * 4));
    Sound* sound = playing("short.wav");
    NameList names{{"long.wav"}};
    Music* music = manager->createMusic(names.source());
    ASSERT_TRUE(sound && music && music->play());
    // Destroys the manager while a cached sound and a stream are still playing. What follows, down
    // to the deletes, has to work without it.
    manager = nullptr;
    // A play that reports success is accepted only if the sound still counts as playing.
    EXPECT_FALSE(sound->play() && sound->getState() != Sound::STATE_PLAYING);
    sound->setVolume(0.3f);
    delete sound;
    delete music;
}

TEST_F(SoundManagerTest, TwoStreamsPlayWhileTheMainThreadWorks)
{
    addWav("a.wav", tone(2, 22050, 16, 22050 * 3));
    files.setFile("b.ogg", synth::makeOgg(tone(2, 22050, 16, 22050 * 3)));
    NameList first{{"a.wav", ""}};
    NameList second{{"b.ogg", ""}};
    Music* a = manager->createMusic(first.source());
    Music* b = manager->createMusic(second.source());
    ASSERT_TRUE(a && b && a->play() && b->play());
    // The volume is set anew at each check, about every 20 ms, so the main thread keeps touching
    // one stream while the sound thread refills both. Each list ends after one file, which lets
    // both streams stop.
    EXPECT_TRUE(updateUntil([&] {
        a->setVolume(0.5f);
        return a->getState() == Music::STATE_STOPPED && b->getState() == Music::STATE_STOPPED;
    }));
    delete a;
    delete b;
}

} // namespace
