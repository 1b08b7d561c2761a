// The mastering every made sound goes through: the loudness measure reads the reference tone right,
// long and short, mono and stereo; levelling reaches the target under the true-peak ceiling, limiting
// the peaks that the gain would push over it; the ramps take every channel's ends to silence.
#include "tools/sound_maker/Loudness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// A 1 kHz sine of that amplitude in every channel, the channels interleaved.
std::vector<float> sine(uint32_t channels, uint32_t sampleRate, float amplitude, double seconds)
{
    const auto frames = size_t(seconds * sampleRate);
    std::vector<float> samples(frames * channels);
    for (size_t frame = 0; frame < frames; ++frame)
        for (uint32_t channel = 0; channel < channels; ++channel)
            samples[frame * channels + channel] =
                float(amplitude * std::sin(2.0 * std::numbers::pi * 1000.0 * double(frame) / sampleRate));
    return samples;
}

TEST(SoundMastering, TheLoudnessMeasureReadsTheReferenceToneAlikeLongAndShort)
{
    // A 1 kHz tone of -20 dBFS peak reads -23 LUFS in one channel, -20 LUFS in two (ITU-R BS.1770).
    struct sCase
    {
        uint32_t channels;
        uint32_t sampleRate;
        double seconds;
        double lufs;
    };
    // The shortest ones are measured while they sound, not over a block that would add silence.
    const sCase cases[] = {{1, 44100, 2.0, -23.0}, {1, 44100, 0.2, -23.0},  {1, 44100, 0.05, -23.0},
                           {2, 44100, 6.0, -20.0}, {2, 22050, 0.05, -20.0}, {1, 22050, 0.1, -23.0}};
    for (const sCase& one : cases)
    {
        SCOPED_TRACE(testing::Message() << one.channels << " channels, " << one.seconds << " s");
        const synth::sLoudness measured =
            synth::measureLoudness(sine(one.channels, one.sampleRate, 0.1f, one.seconds), one.channels, one.sampleRate);
        EXPECT_NEAR(measured.lufs, one.lufs, 0.3);
        EXPECT_NEAR(measured.truePeak, -20.0, 0.2);
    }
}

TEST(SoundMastering, LevellingReachesTheLoudnessUnderTheCeilingLimitingWhatTheGainPushesOver)
{
    struct sCase
    {
        const char* what;
        uint32_t channels;
        uint32_t sampleRate;
        std::vector<float> samples;
        double lufs;
        // Whether the gain alone would put the true peak over the ceiling.
        bool overCeiling;
        // The tolerance on the loudness reached: the limiter takes a little of it.
        double tolerance;
    };
    constexpr double kCeiling = -1.5;
    // A soft tone with a few hard knocks and a short tone with one full-scale sample: at their targets
    // the knocks and the spike would pass the ceiling.
    std::vector<float> knocks = sine(2, 44100, 0.02f, 6.0);
    for (const double at : {1.0, 2.5, 4.0})
        for (size_t index = 0; index < 80; ++index)
            knocks[size_t(at * 44100) * 2 + index] = 0.9f;
    std::vector<float> spike = sine(1, 44100, 0.05f, 0.3);
    spike[4410] = 1.0f;
    const sCase cases[] = {{"quiet stereo tone", 2, 44100, sine(2, 44100, 0.02f, 6.0), -20.0, false, 0.1},
                           {"stereo knocks", 2, 44100, knocks, -20.0, true, 0.5},
                           {"short mono spike", 1, 44100, spike, -18.0, true, 0.5},
                           {"quiet mono tone", 1, 22050, sine(1, 22050, 0.01f, 1.0), -16.0, false, 0.1}};
    for (const sCase& one : cases)
    {
        SCOPED_TRACE(one.what);
        std::vector<float> samples = one.samples;
        const synth::sLoudness before = synth::measureLoudness(samples, one.channels, one.sampleRate);
        ASSERT_EQ(before.truePeak + one.lufs - before.lufs > kCeiling, one.overCeiling);
        const synth::sLoudness reached =
            synth::levelLoudness(samples, one.channels, one.sampleRate, one.lufs, kCeiling);
        const synth::sLoudness measured = synth::measureLoudness(samples, one.channels, one.sampleRate);
        EXPECT_LE(measured.truePeak, kCeiling);
        EXPECT_NEAR(reached.lufs, measured.lufs, 0.05);
        EXPECT_NEAR(reached.truePeak, measured.truePeak, 0.05);
        EXPECT_NEAR(measured.lufs, one.lufs, one.tolerance);
    }
}

TEST(SoundMastering, TheRampsTakeEveryChannelsEndsFromAndToSilence)
{
    struct sCase
    {
        uint32_t channels;
        uint32_t sampleRate;
        double milliseconds;
    };
    for (const sCase one : {sCase{2, 44100, 10.0}, sCase{1, 44100, 5.0}, sCase{2, 22050, 5.0}})
    {
        SCOPED_TRACE(testing::Message() << one.channels << " channels, " << one.milliseconds << " ms");
        std::vector<float> full(one.sampleRate * one.channels, 0.5f);
        synth::rampEdges(full, one.channels, one.sampleRate, one.milliseconds);
        const auto ramp = size_t(std::lround(one.milliseconds * one.sampleRate / 1000.0));
        const size_t frames = full.size() / one.channels;
        for (uint32_t channel = 0; channel < one.channels; ++channel)
        {
            SCOPED_TRACE(channel);
            const auto at = [&](size_t frame) { return full[frame * one.channels + channel]; };
            EXPECT_EQ(at(0), 0.0f);
            EXPECT_EQ(at(frames - 1), 0.0f);
            EXPECT_NEAR(at(ramp / 2), 0.25f, 0.01f);
            EXPECT_NEAR(at(frames - 1 - ramp / 2), 0.25f, 0.01f);
            EXPECT_LT(at(ramp / 8), 0.05f);
            EXPECT_EQ(at(ramp), 0.5f);
            EXPECT_EQ(at(frames - 1 - ramp), 0.5f);
        }
    }
}

} // namespace
