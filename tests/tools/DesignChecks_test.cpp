// The sound check's design measures over signals made here (decay, noise share, band shares, timbre
// distance), the sound names of take files, and the tool judging a small data folder's designs.
#include "tests/common/TempFolder.h"
#include "tests/common/TestPaths.h"
#include "tools/sound_check/DesignChecks.h"
#include "tools/sound_maker/SoundSynth.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <random>
#include <string>
#include <vector>

// Its own namespace: the sound check's tests share a unit with these.
namespace design_checks {

using namespace soundcheck;

// The band share test below works out its expected figure from half this rate, 22050 Hz, as a
// literal, so a change here has to be carried there.
constexpr uint32_t kDesignRate = 44100;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A mono sound of that length: value(t, noise) at each frame's time t, noise a new white sample.
sSamples made(double seconds, const std::function<double(double, double)>& value, unsigned seed = 1)
{
    // A fixed seed gives the same noise on each run, so the bounds below meet the same samples
    // each time; another seed gives another take of the same kind of noise.
    std::mt19937 generator(seed);
    std::uniform_real_distribution<double> white(-1.0, 1.0);
    sSamples sound;
    sound.sampleRate = kDesignRate;
    // Rounding keeps a product that lands a hair under a whole number from losing a frame; 0.5 s
    // makes 22050 frames.
    const size_t frames = size_t(std::lround(seconds * kDesignRate));
    // One white sample is drawn for each frame even when the value ignores it, so the noise at a
    // frame depends on the seed and the frame's number alone. Two sounds of one seed share their
    // noise frame by frame.
    for (size_t frame = 0; frame < frames; ++frame)
        sound.samples.push_back(float(value(double(frame) / kDesignRate, white(generator))));
    return sound;
}

sSamples sine(double frequency, double seconds = 0.5)
{
    return made(seconds, [=](double t, double) { return 0.5 * std::sin(kTwoPi * frequency * t); });
}

sSamples noise(double seconds = 0.5, unsigned seed = 1)
{
    return made(
        seconds, [](double, double white) { return 0.5 * white; }, seed);
}

// White noise through a two-pole resonance at the frequency (Hz), bandwidth about frequency / 4.
sSamples bandNoise(double frequency, double seconds = 0.5, unsigned seed = 1)
{
    // The poles' radius sets the bandwidth: at 1000 Hz it is exp(-pi * 250 / 44100), about 0.982.
    // It stays under 1 for a positive frequency, so the resonance dies away instead of growing.
    const double radius = std::exp(-std::numbers::pi * frequency / 4.0 / kDesignRate);
    const double cosine = std::cos(kTwoPi * frequency / kDesignRate);
    double y1 = 0.0;
    double y2 = 0.0;
    // The lambda is mutable because it carries the last two outputs from frame to frame in its own
    // copies of y1 and y2. This works because made() calls it once a frame, in order, and a new
    // call of bandNoise starts from silence.
    return made(
        seconds,
        [=](double, double white) mutable {
            // The noise goes in at 0.05 because poles this near the unit circle amplify the band
            // around the frequency many times over.
            const double y = 0.05 * white + 2.0 * radius * cosine * y1 - radius * radius * y2;
            // y2 must take the old y1 before y1 is overwritten, or both would hold the newest
            // output.
            y2 = y1;
            y1 = y;
            return y;
        },
        seed);
}

TEST(DesignMeasures, DecayIsTheTimeFromTheLoudestMomentTo20DbUnderIt)
{
    // An exponential fall of time constant tau lies 20 dB under its start after tau ln 10.
    for (const double tau : {0.004, 0.01, 0.05})
    {
        SCOPED_TRACE(tau);
        const sSamples burst = made(0.5, [=](double t, double white) { return 0.8 * white * std::exp(-t / tau); });
        // For tau 0.004 this expects 9.2 ms within 2.4, for tau 0.05 115.1 ms within 7: the
        // allowance grows with tau, as the random peaks of the noise blur a slow fall more.
        EXPECT_NEAR(decayMs(burst), 1000.0 * tau * std::log(10.0), 2.0 + 100.0 * tau);
    }
    // The tone lasts 500 ms and never falls 20 dB, so the measure has to come out near the whole
    // length, not near zero.
    EXPECT_GT(decayMs(sine(440.0)), 400.0) << "a held tone does not decay";
}

TEST(DesignMeasures, NoiseShareTellsTonesAndRingsFromNoise)
{
    EXPECT_LT(noiseShare(sine(440.0)), 0.02);
    // Fading partials have wider spectral lines than a held tone, and that width must not be taken
    // for noise.
    const sSamples chord = made(0.5, [](double t, double) {
        return std::exp(-t / 0.1) * (0.3 * std::sin(kTwoPi * 185.0 * t) + 0.2 * std::sin(kTwoPi * 430.0 * t) +
                                     0.1 * std::sin(kTwoPi * 1210.0 * t));
    });
    EXPECT_LT(noiseShare(chord), 0.05) << "a struck body's ringing partials";
    EXPECT_GT(noiseShare(noise()), 0.95);
    EXPECT_GT(noiseShare(bandNoise(1000.0)), 0.8) << "noise through a broad band is still noise";
    // Equal power needs the factor sqrt(1.5): the tone has 0.5 * 0.5 / 2 = 0.125, and white noise
    // uniform in -1 to 1 has power 1/3, so 0.25 * 1.5 / 3 = 0.125 as well.
    const sSamples half = made(
        1.0, [](double t, double white) { return 0.5 * std::sin(kTwoPi * 1000.0 * t) + 0.5 * std::sqrt(1.5) * white; });
    EXPECT_NEAR(noiseShare(half), 0.5, 0.1) << "a tone and noise of equal power";
}

TEST(DesignMeasures, BandShareIsThePowerBetweenTwoFrequencies)
{
    EXPECT_GT(bandShare(sine(1000.0), 900.0, 1100.0), 0.98);
    // An upper edge of 1e9 lies far over half the rate, which leaves the band open at the top. The
    // white noise case then expects (22050 - 8000) / 22050, about 0.637, so its 8000 has to follow
    // kHighBandHz.
    EXPECT_LT(bandShare(sine(1000.0), kHighBandHz, 1e9), 1e-4);
    // White noise spreads its power evenly up to half the rate.
    EXPECT_NEAR(bandShare(noise(), kHighBandHz, 1e9), (22050.0 - 8000.0) / 22050.0, 0.03);
}

TEST(DesignMeasures, TimbreDistanceIsSmallForTheSameSoundAndLargeForAnother)
{
    const sTimbre low = timbre(bandNoise(500.0));
    EXPECT_NEAR(timbreDistance(low, low), 0.0, 1e-9);
    EXPECT_LT(timbreDistance(low, timbre(bandNoise(500.0, 0.5, 2))), 2.0) << "another take of the same noise";
    // A tenth of the amplitude is 20 dB less, with the noise itself unchanged, so the level is the
    // one difference between the two sounds.
    sSamples quieter = bandNoise(500.0);
    for (float& value : quieter.samples)
        value *= 0.1f;
    EXPECT_LT(timbreDistance(low, timbre(quieter)), 0.5) << "the level does not count";
    EXPECT_GT(timbreDistance(low, timbre(bandNoise(4000.0))), 8.0);
    // Bursts of 10 ms every 100 ms, cut from the very samples of noise(), since both use seed 1.
    // The two differ in their course over time and hardly in colour, which timbreDistance must see
    // and spectrumDistance must not.
    const sSamples bursts =
        made(0.5, [](double t, double white) { return std::fmod(t, 0.1) < 0.01 ? 0.5 * white : 0.0; });
    EXPECT_GT(timbreDistance(timbre(noise()), timbre(bursts)), 5.0) << "the same spectrum, but in bursts";
    EXPECT_LT(spectrumDistance(timbre(noise()), timbre(bursts)), 3.5) << "the mean spectrum alone hardly moves";
    EXPECT_GT(spectrumDistance(low, timbre(bandNoise(4000.0))), 8.0);
}

// A click and a ring of partials against a puff of noise: the ring lasts to 30 dB under the click for
// its partials' time, stands far over the spectrum's floor and leaves it far from flat.
TEST(DesignMeasures, AStruckRingStandsOverItsNoiseFloorWhereANoisePuffDoesNot)
{
    const auto partials = [](double t) {
        return std::exp(-t / 0.03) * (0.3 * std::sin(kTwoPi * 500.0 * t) + 0.2 * std::sin(kTwoPi * 1010.0 * t) +
                                      0.1 * std::sin(kTwoPi * 2480.0 * t));
    };
    // The partials fall 30 dB in 3.45 time constants.
    EXPECT_NEAR(decayMs(made(0.4, [&](double t, double) { return partials(t); }), kRingDb), 3.45 * 30.0, 10.0);
    // The click fills the first millisecond, 45 frames, and lies on top of the partials.
    const sSamples ring =
        made(0.4, [&](double t, double white) { return (t < 0.001 ? 0.8 * white : 0.0) + partials(t); });
    // The click raises the loudest moment, so the ring gets 30 dB under it sooner than the 103.5
    // ms of the partials alone; hence the lower bound.
    EXPECT_GT(decayMs(ring, kRingDb), 60.0);
    const sSpectrumShape rung = spectrumShape(ring);
    EXPECT_GT(rung.tonalPeakDb, 30.0);
    EXPECT_LT(rung.flatness, 0.05);
    const sSamples puff = made(0.1, [](double t, double white) { return 0.8 * white * std::exp(-t / 0.005); });
    const sSpectrumShape puffed = spectrumShape(puff);
    EXPECT_LT(puffed.tonalPeakDb, 15.0);
    EXPECT_GT(puffed.flatness, 0.3);
    // With a time constant of 5 ms the puff is 30 dB down after about 17 ms.
    EXPECT_LT(decayMs(puff, kRingDb), 30.0);
}

// Four strokes of teeth biting 100 times a second against two smooth blocks of noise.
TEST(DesignMeasures, StrokesAndTheirTeethAreCounted)
{
    // The envelope is a half sine of 0.2 s followed by 0.05 s of silence, four times in a second;
    // the silences are what part one stroke from the next.
    const auto stroke = [](double t) {
        return std::fmod(t, 0.25) < 0.2 ? std::sin(std::numbers::pi * std::fmod(t, 0.25) / 0.2) : 0.0;
    };
    // Each tooth falls with a time constant of 1.5 ms and the next comes after 10 ms, by when the
    // last is down to about a thousandth. That leaves 20 clear bites in a stroke.
    const sSamples teeth = made(
        1.0, [&](double t, double white) { return 0.5 * stroke(t) * white * std::exp(-std::fmod(t, 0.01) / 0.0015); });
    EXPECT_EQ(strokes(teeth), 4);
    EXPECT_GT(toothPeriodicity(teeth), 0.6);
    // Noise for 0.4 s out of every 0.5 s makes two strokes, with nothing inside them that repeats.
    const sSamples blocks =
        made(1.0, [](double t, double white) { return std::fmod(t, 0.5) < 0.4 ? 0.5 * white : 0.0; });
    EXPECT_EQ(strokes(blocks), 2);
    EXPECT_LT(toothPeriodicity(blocks), 0.35);
}

TEST(DesignMeasures, ASoundsNameIsItsStemWithoutTheTake)
{
    // A number after the last underscore is the take and is dropped with the folder and extension.
    // A last part that is a word stays, and so does a trailing underscore with no number after it.
    const std::pair<const char*, const char*> cases[] = {{"sounds/chop_3.wav", "chop"},
                                                         {"sounds/pick_stone_12.wav", "pick_stone"},
                                                         {"sounds/level_win_medal.wav", "level_win_medal"},
                                                         {"sounds/fanfare.wav", "fanfare"},
                                                         {"sounds/odd_.wav", "odd_"}};
    for (const auto& [file, name] : cases)
        EXPECT_EQ(soundName(file), name) << file;
}

// The tool with a designs.ini on a data folder of its own.
class DesignCheckRun : public ::testing::Test
{
protected:
    int run()
    {
        // The slash binds tighter than the plus, so each path is joined before the quotes go round
        // it; the quotes keep a path with spaces one argument.
        const std::string command = "'" + std::string(test::kSoundCheckPath) + "' '" + temp / "data" + "' '" +
                                    temp / "targets.ini" + "' '" + temp / "designs.ini" + "' >'" + temp / "out" +
                                    "' 2>'" + temp / "err" + "'";
        // std::system gives a wait status, not the exit code, so it has to be unpacked. A run that
        // did not exit normally gives -1, apart from the 0, 1 and 2 the tests expect.
        const int status = std::system(command.c_str());
        output = test::readFile(temp / "out");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Puts a mono sound into the data folder's sounds; a test writes a name again to change that
    // sound between runs.
    void writeSound(const std::string& name, const sSamples& sound)
    {
        test::put(temp / ("data/sounds/" + name), synth::makeWav(1, sound.sampleRate, sound.samples));
    }

    test::TempFolder temp;
    // The standard output of the latest run; the error stream goes to a file of its own.
    std::string output;
};

TEST_F(DesignCheckRun, NamesTheFigureOffItsDesignAndTheNearCopies)
{
    // The family's targets are wide: only the designs can fail.
    test::writeFile(temp / "targets.ini", "[CHECKED]\nfolders = sounds\n\n[effects]\nfiles = sounds/*.wav\n"
                                          "target_lufs = -20\ntolerance_lu = 99\ntrue_peak_dbtp = 10\nramp_ms = 0\n"
                                          "edge_sample_dbfs = 10\n");
    test::writeFile(temp / "designs.ini", "[DISTINCT]\nfiles = sounds/*.wav\ndistance_min = 4\n\n"
                                          "[knock]\nfiles = sounds/knock_*.wav\ndecay_ms_max = 20\n"
                                          "band_max_low = 0, 1000, 0.5\n");
    // A knock falls 20 dB in 2.3 tau: 11.5 and 13.8 ms for the first two, under the 20 ms allowed,
    // and their 2000 and 2100 Hz lie over the 0 to 1000 Hz band.
    const auto knock = [](double tau, double frequency) {
        return made(0.3, [=](double t, double) { return 0.8 * std::exp(-t / tau) * std::sin(kTwoPi * frequency * t); });
    };
    writeSound("knock_1.wav", knock(0.005, 2000.0));
    writeSound("knock_2.wav", knock(0.006, 2100.0));
    writeSound("hiss.wav", bandNoise(6000.0));
    ASSERT_EQ(run(), 0) << output;
    EXPECT_NE(output.find("sounds/knock_1.wav [knock]"), std::string::npos) << output;

    // This take breaks both bounds at once: it needs about 115 ms to fall 20 dB, and its 500 Hz
    // lies inside the limited band.
    writeSound("knock_2.wav", knock(0.05, 500.0));
    // The same band as hiss.wav from another seed: a near copy under another sound name, so the
    // pair has to fail.
    writeSound("sizzle.wav", bandNoise(6000.0, 0.5, 7));
    ASSERT_EQ(run(), 1) << output;
    // The decay line is looked for in two pieces because the measured figure stands between them.
    for (const char* line : {"FAIL sounds/knock_2.wav (knock): decay ", "ms, at most 20.0 ms",
                             "FAIL sounds/knock_2.wav (knock): 0-1000 Hz 1.0000, at most 0.5000",
                             "FAIL sounds/hiss.wav and sounds/sizzle.wav: timbre distance"})
        EXPECT_NE(output.find(line), std::string::npos) << line << " in\n" << output;
    EXPECT_EQ(output.find("knock_1.wav and sounds/knock_2.wav"), std::string::npos) << "takes of one sound may be near";

    // Exit code 2 marks designs that cannot be used, apart from 1 for sounds that miss them.
    test::writeFile(temp / "designs.ini", "[DISTINCT]\nfiles = sounds/*.wav\n");
    EXPECT_EQ(run(), 2) << "a missing distance";
}

// Sounds alike in colour (the spectra files) are held apart in timbre too, at their own bound.
TEST_F(DesignCheckRun, HoldsTheSpectraFilesApartInTimbre)
{
    test::writeFile(temp / "targets.ini", "[CHECKED]\nfolders = sounds\n\n[effects]\nfiles = sounds/*.wav\n"
                                          "target_lufs = -20\ntolerance_lu = 99\ntrue_peak_dbtp = 10\nramp_ms = 0\n"
                                          "edge_sample_dbfs = 10\n");
    // No sound here matches none_*, and no distance is under 0, so only the timbre bound added to
    // the end of this section can fail the pair.
    const std::string distinct = "[DISTINCT]\nfiles = sounds/none_*.wav\ndistance_min = 4\n"
                                 "spectra_files = sounds/hiss.wav, sounds/sizzle.wav\nspectrum_distance_min = 0\n";
    writeSound("hiss.wav", bandNoise(6000.0));
    // With the same seed this is exactly the first 0.4 s of hiss.wav, so the two are close in
    // timbre.
    writeSound("sizzle.wav", bandNoise(6000.0, 0.4));
    test::writeFile(temp / "designs.ini", distinct + "spectra_timbre_distance_min = 0\n");
    ASSERT_EQ(run(), 0) << output;
    test::writeFile(temp / "designs.ini", distinct + "spectra_timbre_distance_min = 4\n");
    ASSERT_EQ(run(), 1) << output;
    EXPECT_NE(output.find("FAIL sounds/hiss.wav and sounds/sizzle.wav: timbre distance"), std::string::npos) << output;
    EXPECT_EQ(output.find("FAIL sounds/hiss.wav and sounds/sizzle.wav: mean spectrum"), std::string::npos) << output;
    // Without its key the bound must be refused, not taken as 0, which would pass.
    test::writeFile(temp / "designs.ini", distinct);
    EXPECT_EQ(run(), 2) << "a missing timbre bound";
}

} // namespace design_checks
