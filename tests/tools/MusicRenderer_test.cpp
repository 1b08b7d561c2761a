#include "tools/sound_maker/music/MusicRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr int kRate = 44100;

// A stereo sine of that amplitude, seconds long.
std::vector<float> sine(float amplitude, double seconds)
{
    std::vector<float> stereo(size_t(seconds * kRate) * 2);
    for (size_t frame = 0; frame < stereo.size() / 2; ++frame)
    {
        const auto value = float(amplitude * std::sin(2.0 * std::numbers::pi * 440.0 * double(frame) / kRate));
        stereo[frame * 2] = value;
        stereo[frame * 2 + 1] = value;
    }
    return stereo;
}

float peakOf(const std::vector<float>& samples, size_t from, size_t to)
{
    float peak = 0.0f;
    for (size_t index = from; index < to; ++index)
        peak = std::max(peak, std::abs(samples[index]));
    return peak;
}

TEST(MusicRenderer, NormalizingReachesTheLoudnessUnderTheCeiling)
{
    std::vector<float> quiet = sine(0.02f, 6.0);
    const music::sLoudness reached = music::normalizeLoudness(quiet, kRate, -20.0, -1.5);
    const music::sLoudness measured = music::measureLoudness(quiet, kRate);
    EXPECT_NEAR(measured.integrated, -20.0, 0.1);
    EXPECT_NEAR(reached.integrated, measured.integrated, 0.05);
    EXPECT_LE(measured.truePeak, -1.5);
}

TEST(MusicRenderer, APeakThatTheGainWouldPushOverTheCeilingIsLimited)
{
    // A soft tone with a few hard knocks: at -20 LUFS the knocks would pass full scale.
    std::vector<float> knocks = sine(0.02f, 6.0);
    for (const double at : {1.0, 2.5, 4.0})
    {
        for (size_t frame = 0; frame < 40; ++frame)
            knocks[(size_t(at * kRate) + frame) * 2] = knocks[(size_t(at * kRate) + frame) * 2 + 1] = 0.9f;
    }
    const music::sLoudness before = music::measureLoudness(knocks, kRate);
    ASSERT_GT(before.truePeak + (-20.0 - before.integrated), 0.0);
    music::normalizeLoudness(knocks, kRate, -20.0, -1.5);
    const music::sLoudness measured = music::measureLoudness(knocks, kRate);
    EXPECT_NEAR(measured.integrated, -20.0, 0.5);
    EXPECT_LE(measured.truePeak, -1.5);
}

TEST(MusicRenderer, TheEndsRampFromAndToSilence)
{
    std::vector<float> full(size_t(kRate) * 2, 0.5f);
    music::rampEnds(full, kRate, 0.010);
    const size_t ramp = size_t(0.010 * kRate) * 2;
    EXPECT_EQ(full.front(), 0.0f);
    EXPECT_EQ(full.back(), 0.0f);
    EXPECT_NEAR(full[ramp / 2], 0.25f, 0.01f);
    EXPECT_NEAR(full[full.size() - ramp / 2], 0.25f, 0.01f);
    EXPECT_EQ(full[ramp], 0.5f);
    EXPECT_EQ(full[full.size() - ramp - 2], 0.5f);
}

TEST(MusicRenderer, AScoreSoundsFromItsStartAndDecaysToSilenceAfterTheLastNote)
{
    const music::sScore score = music::parseScore(R"(title One chord
key C major
meter 4/4
tempo 120
voice harp 46
voice strings 48
section A
chords C
harp c4:4 e g c5
strings c3:1
form A
)");
    const std::vector<float> stereo = music::renderScore(score, MUSIC_SOUNDFONT, kRate);
    const size_t frames = stereo.size() / 2;
    // The chord's two seconds, then its decay: longer than the notes, ended once a second is silent.
    ASSERT_GT(frames, size_t(3 * kRate));
    EXPECT_GT(peakOf(stereo, 0, size_t(kRate) * 2), 0.01f);
    EXPECT_LT(peakOf(stereo, stereo.size() - size_t(kRate) * 2, stereo.size()), 1.0e-4f);
    // Nothing before the first note: the opening ramp cannot cut into it.
    EXPECT_LT(peakOf(stereo, 0, size_t(0.010 * kRate) * 2), 1.0e-6f);
}

} // namespace
