// The designed sound effects: finishing a sound drops its silent tail, sets its level under the peak
// ceiling and ramps its ends, and every design's takes ship at their
// family's loudness, differ from each other and come out the same on every run.
#include "tools/sound_maker/EffectDsp.h"
#include "tools/sound_maker/EffectSounds.h"
#include "tools/sound_maker/Loudness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <string>

namespace {

using synth::dsp::frames;
using synth::dsp::kSampleRate;
using synth::dsp::Samples;

Samples sine(float frequency, float amplitude, float seconds)
{
    Samples out(frames(seconds));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = amplitude * std::sin(2.0f * std::numbers::pi_v<float> * frequency * float(i) / kSampleRate);
    return out;
}

synth::sLoudness measured(const Samples& samples) { return synth::measureLoudness(samples, 1, synth::dsp::kRate); }

float peakOf(const Samples& samples, size_t first, size_t count)
{
    float peak = 0.0f;
    for (size_t i = first; i < std::min(samples.size(), first + count); ++i)
        peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

// The ends ramp from and to silence: the edge samples are silent and the first and last millisecond
// stay far below the sound's peak.
void expectRampedEnds(const Samples& samples, const std::string& what)
{
    ASSERT_GT(samples.size(), frames(0.02f)) << what;
    const float peak = peakOf(samples, 0, samples.size());
    const size_t millisecond = frames(0.001f);
    EXPECT_LT(std::abs(samples.front()), 1e-3f) << what;
    EXPECT_LT(std::abs(samples.back()), 1e-3f) << what;
    EXPECT_LT(peakOf(samples, 0, millisecond), 0.15f * peak) << what;
    EXPECT_LT(peakOf(samples, samples.size() - millisecond, millisecond), 0.15f * peak) << what;
}

TEST(EffectSounds, FinishingSetsTheLevelUnderTheCeilingAndRampsTheEnds)
{
    struct sCase
    {
        const char* what;
        Samples samples;
        double target;
    };
    // A square wave starting and stopping at full scale, a quiet long tone with a silent tail, and a
    // short spike far above the rest: each clicks, is off its level or peaks too high as it is.
    Samples square = sine(220.0f, 1.0f, 0.6f);
    for (float& value : square)
        value = value >= 0.0f ? 1.0f : -1.0f;
    Samples quiet = sine(440.0f, 0.01f, 1.0f);
    quiet.resize(frames(2.0f));
    Samples spike = sine(3000.0f, 0.05f, 0.3f);
    spike[frames(0.1f)] = 1.0f;
    sCase cases[] = {{"square", square, -14.0}, {"quiet", quiet, -20.0}, {"spike", spike, -18.0}};
    for (sCase& one : cases)
    {
        SCOPED_TRACE(one.what);
        synth::dsp::finish(one.samples, one.target);
        EXPECT_NEAR(measured(one.samples).lufs, one.target, 0.5);
        EXPECT_LE(measured(one.samples).truePeak, -1.0);
        expectRampedEnds(one.samples, one.what);
    }
    EXPECT_LT(cases[1].samples.size(), frames(1.1f)) << "the silent tail is dropped";
}

TEST(EffectSounds, EveryTakeShipsAtItsFamilysLevelDiffersFromTheOthersAndRepeatsExactly)
{
    std::set<std::string> files;
    for (const synth::sEffectDesign& design : synth::effectDesigns())
    {
        SCOPED_TRACE(design.name);
        const std::vector<std::string> names = synth::effectFileNames(design);
        ASSERT_EQ(names.size(), size_t(design.takes));
        std::vector<Samples> takes;
        for (int take = 0; take < design.takes; ++take)
        {
            SCOPED_TRACE(take);
            EXPECT_TRUE(files.insert(names[size_t(take)]).second) << "one file a take: " << names[size_t(take)];
            Samples samples = synth::makeEffectTake(design, take);
            EXPECT_NEAR(measured(samples).lufs, synth::familyLoudness(design.family), 1.0);
            EXPECT_LE(measured(samples).truePeak, -1.0);
            expectRampedEnds(samples, names[size_t(take)]);
            for (const Samples& other : takes)
                EXPECT_NE(samples, other) << "each take its own";
            takes.push_back(std::move(samples));
        }
        EXPECT_EQ(synth::makeEffectTake(design, 0), takes.front()) << "the same seed, the same sound";
    }
}

} // namespace
