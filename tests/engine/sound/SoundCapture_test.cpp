// What the sound system plays, captured by OpenAL's wave writer (ALSOFT_CONF selects it) and
// measured in the written file.

#include "engine/sound/Music.h"
#include "engine/sound/Sound.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TestPaths.h"
#include "tests/common/WaveCapture.h"
#include "tests/engine/sound/SoundFixture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

namespace {

using test::readCapture;
using test::sCapture;
using test::tone;

class SoundCaptureTest : public test::SoundTest
{
};

TEST_F(SoundCaptureTest, ACachedEffectAndAStreamedTonePlayWithoutAGapWhileTheMainThreadSleeps)
{
    ASSERT_NE(std::getenv("ALSOFT_CONF"), nullptr) << "run through CTest, which selects the wave writer";
    // Half a second, short enough to be cached in one buffer, while the five-second tone below is
    // streamed. Both kinds of playback thus run at once.
    files.setFile("effect.wav", synth::makeWav(tone(2, 44100, 16, 22050)));
    synth::sTone long_ = tone(2, 44100, 16, 44100 * 5);
    long_.frequency = 330.0f;
    files.setFile("tone.ogg", synth::makeOgg(long_));

    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> finishedOn;
    struct Recorder
    {
        std::vector<std::thread::id>* threads;
        void onFinished(iSound*) { threads->push_back(std::this_thread::get_id()); }
    } recorder{&finishedOn};

    Sound* effect = manager->loadSound("effect.wav");
    ASSERT_NE(effect, nullptr);
    effect->finishedList.add(new MethodDelegate1<Recorder, void, iSound*>(&recorder, &Recorder::onFinished));
    struct Name
    {
        bool given = false;
        // The exchange yields false the first time and true from then on, so the stream gets one
        // file name and then an empty one, which ends it.
        RBS::String next() { return std::exchange(given, true) ? RBS::String() : RBS::String("tone.ogg"); }
    } name;
    Music* music = manager->createMusic(new MethodDelegate0<Name, RBS::String>(&name, &Name::next));
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(effect->play());
    ASSERT_TRUE(music->play());

    // No update for two seconds: the sound thread alone keeps the stream fed.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    ASSERT_TRUE(updateUntil([&] { return music->getState() == Music::STATE_STOPPED && !finishedOn.empty(); }));
    // Exactly one entry, and from the main thread: finished steps run inside update, although
    // another thread feeds the stream.
    EXPECT_EQ(finishedOn, std::vector<std::thread::id>{mainThread});
    delete music;
    manager = nullptr; // closes the device: the writer completes its file

    const sCapture capture = readCapture(test::readFile(test::kCaptureFile));
    ASSERT_EQ(capture.rate, 44100u);
    ASSERT_FALSE(capture.samples.empty());
    float peak = 0.0f;
    for (const float sample : capture.samples)
        peak = std::max(peak, std::abs(sample));
    ASSERT_GT(peak, 0.1f);
    // Silence is measured against the loudest sample, so the test does not depend on the output
    // level.
    const float quiet = peak * 0.01f;
    const auto loud = [&](float sample) { return std::abs(sample) >= quiet; };
    const size_t first = size_t(std::find_if(capture.samples.begin(), capture.samples.end(), loud) - capture.samples.begin());
    // The reverse search counts from the end, so its result is taken from the last index.
    const size_t last = capture.samples.size() - 1 -
                        size_t(std::find_if(capture.samples.rbegin(), capture.samples.rend(), loud) - capture.samples.rbegin());
    // 10 ms, or 441 samples at 44100 Hz. A cycle of the 330 Hz tone takes about 3 ms, so its zero
    // crossings cannot make a whole window quiet.
    const size_t window = capture.rate / 100;
    // The tone lasts its five seconds.
    EXPECT_GE(last - first, size_t(capture.rate) * 49 / 10);
    // Windows overlap by half, so a silence of about 15 ms or more covers one of them wherever it
    // begins.
    for (size_t start = first; start + window <= last; start += window / 2)
    {
        const auto begin = capture.samples.begin() + ptrdiff_t(start);
        ASSERT_TRUE(std::any_of(begin, begin + ptrdiff_t(window), loud))
            << "a gap at " << double(start) / capture.rate << " s";
    }
}

} // namespace
