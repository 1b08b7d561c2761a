// The sound check's measures over signals made here, its judgement of figures against a table of
// targets, and the tool itself on a small data folder.
#include "tests/common/TempFolder.h"
#include "tests/common/TestPaths.h"
#include "tools/sound_check/MixMeasures.h"
#include "tools/sound_check/SoundCheck.h"
#include "tools/sound_check/SoundFiles.h"
#include "tools/sound_maker/SoundSynth.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

using namespace soundcheck;

constexpr uint32_t kRate = 48000;

double dbToAmplitude(double db) { return std::pow(10.0, db / 20.0); }

// A sound of that length whose every channel is value(t) at each frame's time t in seconds.
sSamples signal(uint32_t channels, double seconds, const std::function<double(double)>& value)
{
    sSamples sound;
    sound.channels = channels;
    sound.sampleRate = kRate;
    const size_t frames = size_t(std::lround(seconds * kRate));
    for (size_t frame = 0; frame < frames; ++frame)
        for (uint32_t channel = 0; channel < channels; ++channel)
            sound.samples.push_back(float(value(double(frame) / kRate)));
    return sound;
}

std::function<double(double)> sine(double frequency, double peakDb, double phase = 0.0)
{
    return [=](double t) { return dbToAmplitude(peakDb) * std::sin(2.0 * std::numbers::pi * frequency * t + phase); };
}

// The gain of a linear fade in and out of rampSeconds each over a sound of that length.
std::function<double(double)> faded(double seconds, double rampSeconds, const std::function<double(double)>& value)
{
    return [=](double t) { return value(t) * std::min({1.0, t / rampSeconds, (seconds - t) / rampSeconds}); };
}

// Loudness by EBU Tech 3341's first cases (a 1 kHz stereo sine at -23 and -33 dBFS reads -23 and
// -33 LUFS) and the mono sine that reads 3 dB under its peak level.
TEST(SoundCheckMeasures, LoudnessReadsTheReferenceSignals)
{
    struct sCase
    {
        const char* name;
        uint32_t channels;
        double frequency;
        double peakDb;
        double lufs;
    };
    const sCase cases[] = {{"stereo 1 kHz at -23 dBFS", 2, 1000.0, -23.0, -23.0},
                           {"stereo 1 kHz at -33 dBFS", 2, 1000.0, -33.0, -33.0},
                           {"mono 997 Hz at -20 dBFS", 1, 997.0, -20.0, -23.0}};
    for (const sCase& c : cases)
        EXPECT_NEAR(loudness(signal(c.channels, 5.0, sine(c.frequency, c.peakDb))), c.lufs, 0.1) << c.name;
    EXPECT_TRUE(std::isinf(loudness(signal(1, 1.0, [](double) { return 0.0; }))));
}

// A 0.1 s sound, too short for a gating block, reads as loud as the same sound held for 3 s.
TEST(SoundCheckMeasures, AShortSoundReadsItsLoudnessWhileSounding)
{
    const double held = loudness(signal(1, 3.0, sine(1000.0, -12.0)));
    const double shortOne = loudness(signal(1, 0.1, sine(1000.0, -12.0)));
    EXPECT_NEAR(held, -15.0, 0.1);
    EXPECT_NEAR(shortOne, held, 0.1);
}

// A quarter of the rate's sine sampled 45 degrees off its crests: the samples reach 3 dB under its
// peak, the true peak finds the peak itself.
TEST(SoundCheckMeasures, TruePeakFindsThePeakBetweenTheSamples)
{
    const sSamples sound = signal(2, 1.0, sine(kRate / 4.0, -6.0, std::numbers::pi / 4.0));
    float sampled = 0.0f;
    for (float sample : sound.samples)
        sampled = std::max(sampled, std::fabs(sample));
    EXPECT_NEAR(20.0 * std::log10(sampled), -9.0, 0.1);
    EXPECT_NEAR(truePeak(sound), -6.0, 0.5);
}

TEST(SoundCheckMeasures, OnlyASoundThatFadesInAndOutRamps)
{
    const double seconds = 0.5;
    const auto tone = sine(440.0, -6.0);
    struct sCase
    {
        const char* name;
        std::function<double(double)> value;
        bool ramps;
    };
    const sCase cases[] = {
        {"a linear fade of 5 ms", faded(seconds, 0.005, tone), true},
        {"a raised-cosine fade of 5 ms",
         [&](double t) {
             const double in = std::min(1.0, t / 0.005);
             const double out = std::min(1.0, (seconds - t) / 0.005);
             return tone(t) * (0.5 - 0.5 * std::cos(std::numbers::pi * std::min(in, out)));
         },
         true},
        {"silence before and after",
         [&](double t) { return t > 0.1 && t < 0.4 ? faded(0.3, 0.005, tone)(t - 0.1) : 0.0; }, true},
        {"no fade: a sine from phase 0", tone, false},
        {"a noise burst at full level", [](double t) { return std::sin(1e5 * t * t) * 0.5; }, false},
        {"a fade of 1 ms", faded(seconds, 0.001, tone), false},
        {"a fade in, then cut", [&](double t) { return tone(t) * std::min(1.0, t / 0.005); }, false},
        {"a fade out only", [&](double t) { return tone(t + 0.0003) * std::min(1.0, (seconds - t) / 0.005); }, false},
    };
    for (const sCase& c : cases)
        EXPECT_EQ(ramps(edges(signal(1, seconds, c.value), 5.0)), c.ramps) << c.name;

    // A lossy codec's error left at the end of a fade: a last sample at -35 dBFS passes only where the
    // family allows it, and a cut stays a cut.
    const auto codecTail = [&](double t) {
        return t >= seconds - 1.0 / 44100.0 ? std::pow(10.0, -35.0 / 20.0) : faded(seconds, 0.005, tone)(t);
    };
    EXPECT_FALSE(ramps(edges(signal(1, seconds, codecTail), 5.0)));
    EXPECT_TRUE(ramps(edges(signal(1, seconds, codecTail), 5.0), -30.0));
    EXPECT_FALSE(ramps(edges(signal(1, seconds, tone), 5.0), -30.0));
}

// A loop of noise joins where it wraps: nothing dips across its seam and its bands match either side.
// Ramped to silence at both ends it dips; louder at its start than at its end it jumps.
TEST(SoundCheckMeasures, ALoopsSeamShowsAFadeOrAJumpAndNothingWhenItJoins)
{
    uint32_t state = 3;
    const auto white = [&state](double) {
        state = state * 1664525u + 1013904223u;
        return 0.3 * (double(state >> 8) / double(1u << 24) - 0.5);
    };
    const sSamples joined = signal(2, 4.0, white);
    const sSeam seamless = loopSeam(joined);
    EXPECT_GT(seamless.dipDb, -1.5);
    EXPECT_LT(seamless.bandJumpDb, 1.0);
    EXPECT_LT(loopSeam(signal(2, 4.0, faded(4.0, 0.005, white))).dipDb, -3.0);
    const sSamples stepped = signal(2, 4.0, [&](double t) { return (t < 2.0 ? 2.0 : 1.0) * white(t); });
    EXPECT_NEAR(loopSeam(stepped).bandJumpDb, 6.0, 1.0);
}

TEST(SoundCheckMeasures, ALowSoundReadsFarQuieterAWeighted)
{
    const sLevels middle = levels(signal(1, 1.0, sine(1000.0, 0.0)));
    EXPECT_NEAR(middle.aWeighted, -3.0, 0.3);
    EXPECT_NEAR(middle.lowShare, 0.0, 0.01);
    // The A-weighting is -34.5 dB at 41 Hz.
    const sLevels low = levels(signal(1, 1.0, sine(41.0, 0.0)));
    EXPECT_NEAR(low.aWeighted, -3.0 - 34.5, 1.0);
    EXPECT_NEAR(low.lowShare, 1.0, 0.01);
}

// Notes of a harp-like pluck: each starts at once and dies away.
double pluck(double t, double start, double frequency)
{
    const double age = t - start;
    if (age < 0.0)
        return 0.0;
    return std::min(1.0, age / 0.003) * std::exp(-age * 4.0) * std::sin(2.0 * std::numbers::pi * frequency * age);
}

// A chord every half second, the four chords of a round: C, A minor, F, G.
double chords(double t)
{
    const double roots[][3] = {
        {261.6, 329.6, 392.0}, {220.0, 261.6, 329.6}, {174.6, 220.0, 261.6}, {196.0, 246.9, 293.7}};
    double sum = 0.0;
    for (int beat = 0; beat * 0.5 <= t; ++beat)
        for (double frequency : roots[beat % 4])
            sum += 0.1 * pluck(t, beat * 0.5, frequency);
    return sum;
}

TEST(SoundCheckMeasures, AHeldToneIsOneFrequencyWithoutOnsetsAndChordsAreNot)
{
    const sSamples held = signal(1, 12.0, sine(262.0, -8.0));
    EXPECT_GT(toneShare(held), 0.99);
    EXPECT_LT(onsetsPerMinute(held), 20.0);
    // Two tones of one level: half the power near the strongest.
    const sSamples two = signal(1, 12.0, [](double t) { return sine(262.0, -8.0)(t) + sine(700.0, -8.0)(t); });
    EXPECT_NEAR(toneShare(two), 0.5, 0.01);
    // C is in three of the four chords.
    const sSamples played = signal(1, 12.0, chords);
    EXPECT_NEAR(toneShare(played), 0.24, 0.02);
    // A chord every half second: 120 a minute.
    EXPECT_NEAR(onsetsPerMinute(played), 120.0, 10.0);
}

std::string pcm16(const sSamples& sound)
{
    std::string bytes;
    for (float sample : sound.samples)
    {
        const auto value = int16_t(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
        bytes += char(uint16_t(value) & 0xff);
        bytes += char(uint16_t(value) >> 8);
    }
    return bytes;
}

std::string wavOf(const sSamples& sound)
{
    return synth::makeRiff({synth::makeChunk("fmt ", synth::makeFormatPayload(sound.channels, sound.sampleRate, 16)),
                            synth::makeChunk("data", pcm16(sound))});
}

TEST(SoundCheckFiles, WavAndOggFilesReadAsTheyWereWrittenAndBrokenOnesNameTheFile)
{
    test::TempFolder temp;
    const sSamples sound = signal(2, 0.5, faded(0.5, 0.005, sine(440.0, -6.0)));
    test::writeFile(temp / "a.wav", wavOf(sound));
    const sSamples wav = readSound(temp / "a.wav");
    EXPECT_EQ(wav.channels, 2u);
    EXPECT_EQ(wav.sampleRate, kRate);
    ASSERT_EQ(wav.samples.size(), sound.samples.size());
    EXPECT_NEAR(wav.samples[1000], sound.samples[1000], 1e-4);

    synth::sTone tone = synth::tone(1, 22050, 16, 22050);
    tone.amplitude = 0.5f;
    test::writeFile(temp / "b.ogg", synth::makeOgg(tone));
    const sSamples ogg = readSound(temp / "b.ogg");
    EXPECT_EQ(ogg.sampleRate, 22050u);
    EXPECT_EQ(ogg.frames(), 22050u);
    EXPECT_NEAR(truePeak(ogg), -6.0, 0.5);

    test::writeFile(temp / "broken.wav", "RIFF....WAVEjunk");
    test::writeFile(temp / "broken.ogg", "OggS and nothing else");
    test::writeFile(temp / "notes.txt", "a text");
    for (const char* name : {"broken.wav", "broken.ogg", "notes.txt", "missing.wav"})
    {
        try
        {
            readSound(temp / name);
            ADD_FAILURE() << name << " read";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << error.what();
        }
    }
}

TEST(SoundCheckTargets, GlobsStayWithinAFolder)
{
    struct sCase
    {
        const char* pattern;
        const char* path;
        bool matches;
    };
    const sCase cases[] = {
        {"sounds/chop_*.wav", "sounds/chop_1.wav", true},   {"sounds/chop_*.wav", "sounds/chop_.wav", true},
        {"sounds/chop_*.wav", "sounds/chopper.wav", false}, {"sounds/*.wav", "sounds/voices/a.wav", false},
        {"sounds/*/*.wav", "sounds/voices/a.wav", true},    {"sounds/chop_?.wav", "sounds/chop_12.wav", false},
        {"sounds/a?b.wav", "sounds/a/b.wav", false},        {"music/*.ogg", "music/menu_1.ogg", true},
        {"music/*.ogg", "music/menu_1.ogg.bak", false}};
    for (const sCase& c : cases)
        EXPECT_EQ(matchesGlob(c.pattern, c.path), c.matches) << c.pattern << " " << c.path;
}

sTargets twoFamilies()
{
    sTargets targets;
    targets.folders = {"sounds"};
    sFamily clicks;
    clicks.name = "clicks";
    clicks.files = {"sounds/click*.wav", "sounds/old_*.wav"};
    clicks.targetLufs = -20.0;
    clicks.toleranceLu = 2.0;
    clicks.truePeakDbtp = -1.0;
    clicks.rampMs = 5.0;
    clicks.aWeightedWithinDb = 12.0;
    clicks.spreadLu = 1.5;
    sFamily events = clicks;
    events.name = "events";
    events.files = {"sounds/*_event.wav", "sounds/click_event.wav"};
    targets.families = {clicks, events};
    return targets;
}

TEST(SoundCheckTargets, EveryFileBelongsToExactlyOneFamilyAndEveryPatternToAFile)
{
    const sTargets targets = twoFamilies();
    const sAssignment assignment =
        assign({"sounds/click.wav", "sounds/click_event.wav", "sounds/quake_event.wav", "sounds/stray.wav"}, targets);
    ASSERT_EQ(assignment.measured.size(), 2u);
    EXPECT_EQ(assignment.measured[0].first, "sounds/click.wav");
    EXPECT_EQ(assignment.measured[0].second->name, "clicks");
    EXPECT_EQ(assignment.measured[1].second->name, "events");
    const std::vector<std::string> expected = {"sounds/click_event.wav: in the families clicks and events",
                                               "sounds/stray.wav: in no family of the targets",
                                               "[clicks] sounds/old_*.wav: matches no file"};
    EXPECT_EQ(assignment.failures, expected);
}

sFigures figuresOf(const std::string& file, const sFamily& family, double lufs, double aWeighted, double lowShare)
{
    sFigures figures;
    figures.file = file;
    figures.family = &family;
    figures.seconds = 1.0;
    figures.loudness = lufs;
    figures.truePeak = -3.0;
    figures.edges = {-90.0, -90.0, -30.0, -30.0};
    figures.aWeighted = aWeighted;
    figures.lowShare = lowShare;
    return figures;
}

TEST(SoundCheckTargets, EachFailureNamesTheFileTheFigureAndTheTarget)
{
    const sTargets targets = twoFamilies();
    const sFamily& clicks = targets.families[0];
    std::vector<sFigures> measured = {figuresOf("sounds/a.wav", clicks, -20.0, -15.0, 0.0),
                                      figuresOf("sounds/b.wav", clicks, -20.5, -14.0, 0.0),
                                      figuresOf("sounds/low.wav", clicks, -19.5, -26.0, 0.9)};
    EXPECT_EQ(judge(measured, targets), std::vector<std::string>());

    measured[0].loudness = -8.7;
    measured[1].truePeak = -0.5;
    measured[1].edges.lastSample = -12.0;
    measured[2].aWeighted = -35.0;
    const std::vector<std::string> expected = {
        "sounds/a.wav: loudness -8.7 LUFS, target -20.0 +-2.0 LU",
        "sounds/b.wav: true peak -0.5 dBTP, at most -1.0 dBTP",
        "sounds/b.wav: no 5 ms ramp: first sample -90.0 dBFS, last -12.0 dBFS (at most -40), first quarter -30.0 dB "
        "and last -30.0 dB of the peak (at most -10)",
        "[clicks] spread 11.8 LU from sounds/b.wav to sounds/a.wav, at most 1.5 LU",
        "sounds/low.wav: A-weighted -35.0 dB with 90% under 150 Hz, the family's median -15.0 +-12 dB"};
    EXPECT_EQ(judge(measured, targets), expected);
}

TEST(SoundCheckTargets, AHeldToneFailsTheMusicFamily)
{
    sTargets targets = twoFamilies();
    sFamily& music = targets.families[0];
    music.toneShareMax = 0.25;
    music.onsetsPerMinuteMin = 20.0;
    sFigures figures = figuresOf("music/menu_1.ogg", music, -20.0, -20.0, 0.0);
    figures.toneShare = 0.9995;
    figures.onsetsPerMinute = 10.0;
    const std::vector<std::string> expected = {"music/menu_1.ogg: 99.95% of the power near one frequency, at most 25%",
                                               "music/menu_1.ogg: 10.0 onsets a minute, at least 20"};
    EXPECT_EQ(judge({figures}, targets), expected);
}

// The tool on a data folder of its own: a sound that meets its targets passes, one too loud and cut
// fails with lines naming it, a damaged one is named and the rest still measured.
class SoundCheckRun : public ::testing::Test
{
protected:
    int run()
    {
        const std::string command = "'" + std::string(test::kSoundCheckPath) + "' '" + temp / "data" + "' '" +
                                    temp / "targets.ini" + "' >'" + temp / "out" + "' 2>'" + temp / "err" + "'";
        const int status = std::system(command.c_str());
        output = test::readFile(temp / "out");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    void writeSound(const std::string& name, const sSamples& sound)
    {
        test::put(temp / ("data/sounds/" + name), wavOf(sound));
    }

    test::TempFolder temp;
    std::string output;
};

TEST_F(SoundCheckRun, PassesGoodSoundsAndNamesEveryFailingFile)
{
    test::writeFile(temp / "targets.ini", "[CHECKED]\nfolders = sounds\n\n[effects]\nfiles = sounds/*.wav\n"
                                          "target_lufs = -20\ntolerance_lu = 2\ntrue_peak_dbtp = -1\nramp_ms = 5\n");
    // -20 dBFS peak of a mono 997 Hz sine: -23 LUFS.
    writeSound("good.wav", signal(1, 1.0, faded(1.0, 0.01, sine(997.0, -17.0))));
    ASSERT_EQ(run(), 0) << output;
    EXPECT_NE(output.find("sounds/good.wav [effects] 1.00 s, -20.0 LUFS (integrated)"), std::string::npos) << output;

    writeSound("loud.wav", signal(1, 0.2, sine(997.0, -3.0, 1.0)));
    test::put(temp / "data/sounds/damaged.wav", "RIFF");
    ASSERT_EQ(run(), 1) << output;
    for (const char* line :
         {"FAIL sounds/loud.wav: loudness -6.0 LUFS, target -20.0 +-2.0 LU", "FAIL sounds/loud.wav: no 5 ms ramp",
          "damaged.wav: the decoder finds no usable format", "2 files measured, 3 failures"})
        EXPECT_NE(output.find(line), std::string::npos) << line << " in\n" << output;

    test::writeFile(temp / "targets.ini", "[CHECKED]\nfolders = sounds\n\n[effects]\nfiles = sounds/*.wav\n");
    EXPECT_EQ(run(), 2);
}

} // namespace
