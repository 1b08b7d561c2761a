// The ambient loops the sound maker makes, one a region of the campaigns' plan: each sounds its own
// (its energy spread over the octaves unlike every other's), all at one loudness, runs from its end
// into its start without a click or a fade, lasts 45 s or more and brings back its calls on no fixed period;
// the shipped levels of both campaigns play their region's loop, and every loop is in the data
// folder.
#include "tests/common/TestPaths.h"
#include "tests/tools/DataIni.h"
#include "tools/sound_maker/AmbientSounds.h"
#include "tools/sound_maker/Loudness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

namespace {

using data_ini::isMade;
using data_ini::readIni;

// The share of a channel's energy at each octave's centre (Goertzel over spread windows).
std::vector<double> octaveProfile(const std::vector<float>& samples)
{
    constexpr size_t kWindow = 2048;
    const size_t frames = samples.size() / synth::kAmbientChannels;
    std::vector<double> profile;
    double total = 0.0;
    for (const double frequency : {125.0, 250.0, 500.0, 1000.0, 2000.0, 4000.0, 8000.0})
    {
        const double coefficient = 2.0 * std::cos(2.0 * std::numbers::pi * frequency / synth::kAmbientSampleRate);
        double energy = 0.0;
        for (size_t start = 0; start + kWindow < frames; start += 4 * kWindow)
        {
            double previous = 0.0;
            double beforePrevious = 0.0;
            for (size_t frame = start; frame < start + kWindow; ++frame)
            {
                const double current =
                    samples[frame * synth::kAmbientChannels] + coefficient * previous - beforePrevious;
                beforePrevious = previous;
                previous = current;
            }
            energy += previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
        }
        profile.push_back(energy);
        total += energy;
    }
    for (double& share : profile)
        share /= total;
    return profile;
}

TEST(AmbientLoops, EachRegionsLoopSoundsItsOwnAtOneLoudnessAndRunsOnFromItsEndIntoItsStart)
{
    const std::vector<std::string>& names = synth::ambientLoopNames();
    ASSERT_EQ(names.size(), 8u) << "a loop a region";
    std::vector<std::vector<double>> profiles;
    for (const std::string& name : names)
    {
        SCOPED_TRACE(name);
        const std::vector<float> samples = synth::makeAmbientSamples(name);
        ASSERT_EQ(samples.size(), size_t(synth::kAmbientFrames) * synth::kAmbientChannels);
        const synth::sLoudness loudness =
            synth::measureLoudness(samples, synth::kAmbientChannels, synth::kAmbientSampleRate);
        EXPECT_NEAR(loudness.lufs, synth::kAmbientLoudness, 0.5);
        EXPECT_LE(loudness.truePeak, synth::kAmbientCeiling + 0.1);
        for (size_t channel = 0; channel < synth::kAmbientChannels; ++channel)
        {
            const auto at = [&](size_t frame) { return samples[frame * synth::kAmbientChannels + channel]; };
            const size_t last = synth::kAmbientFrames - 1;
            // The step over the seam is no bigger than the steps around it.
            float nearby = 0.0f;
            for (size_t frame = 1; frame < 64; ++frame)
                nearby = std::max(
                    {nearby, std::abs(at(frame) - at(frame - 1)), std::abs(at(last - frame + 1) - at(last - frame))});
            EXPECT_LE(std::abs(at(0) - at(last)), nearby) << "channel " << channel;
        }
        // No fade at the seam: the 4 ms across it lie no further under the quieter 100 ms beside them
        // than they do anywhere in the loop (at its whole seconds); a 5-ms ramp to silence at each end
        // would put them 12.7 dB under.
        const auto power = [&](size_t from, size_t count) {
            double sum = 0.0;
            for (size_t step = 0; step < count; ++step)
                for (size_t channel = 0; channel < synth::kAmbientChannels; ++channel)
                {
                    const float value =
                        samples[((from + step) % synth::kAmbientFrames) * synth::kAmbientChannels + channel];
                    sum += double(value) * value;
                }
            return sum / double(count);
        };
        const size_t side = synth::kAmbientSampleRate / 10;
        const size_t half = synth::kAmbientSampleRate / 500;
        const auto dipAt = [&](size_t frame) {
            const size_t at = frame + synth::kAmbientFrames;
            return 10.0 * std::log10(power(at - half, 2 * half) / std::min(power(at - side, side), power(at, side)));
        };
        double deepest = 0.0;
        for (size_t second = 1; second < synth::kAmbientFrames / synth::kAmbientSampleRate; ++second)
            deepest = std::min(deepest, dipAt(second * synth::kAmbientSampleRate));
        EXPECT_GE(dipAt(0), deepest - 1.0);
        profiles.push_back(octaveProfile(samples));
    }
    for (size_t one = 0; one < names.size(); ++one)
        for (size_t other = 0; other < one; ++other)
        {
            double difference = 0.0;
            for (size_t octave = 0; octave < profiles[one].size(); ++octave)
                difference += std::abs(profiles[one][octave] - profiles[other][octave]);
            EXPECT_GT(difference, 0.3) << names[one] << " sounds like " << names[other];
        }
}

// The loop's calls as they come and go: its energy in 50 ms steps (both channels), less its mean
// over the 3 s about each step (the bed's slow swells).
std::vector<double> callEnvelope(const std::vector<float>& samples)
{
    constexpr size_t kStep = synth::kAmbientSampleRate / 20;
    constexpr size_t kAround = 30;
    std::vector<double> energy;
    for (size_t start = 0; start + kStep <= samples.size() / synth::kAmbientChannels; start += kStep)
    {
        double sum = 0.0;
        for (size_t index = start * synth::kAmbientChannels; index < (start + kStep) * synth::kAmbientChannels; ++index)
            sum += double(samples[index]) * samples[index];
        energy.push_back(sum);
    }
    std::vector<double> envelope(energy.size());
    for (size_t step = 0; step < energy.size(); ++step)
    {
        double mean = 0.0;
        for (size_t offset = 0; offset <= 2 * kAround; ++offset)
            mean += energy[(step + energy.size() + offset - kAround) % energy.size()] / double(2 * kAround + 1);
        envelope[step] = energy[step] - mean;
    }
    return envelope;
}

// The highest likeness (correlation, 1 the same) of the envelope with itself shifted round the
// loop by 2 s up to half its length: near 1 when its calls come back after a fixed time.
double strongestRecurrence(const std::vector<double>& envelope)
{
    double energy = 0.0;
    for (const double value : envelope)
        energy += value * value;
    double strongest = 0.0;
    for (size_t lag = 40; lag <= envelope.size() / 2; ++lag)
    {
        double product = 0.0;
        for (size_t step = 0; step < envelope.size(); ++step)
            product += envelope[step] * envelope[(step + lag) % envelope.size()];
        strongest = std::max(strongest, product / energy);
    }
    return strongest;
}

TEST(AmbientLoops, EachLoopLastsAtLeast45sAndItsCallsComeBackOnNoFixedPeriod)
{
    EXPECT_GE(synth::kAmbientFrames, 45u * synth::kAmbientSampleRate);
    for (const std::string& name : synth::ambientLoopNames())
    {
        SCOPED_TRACE(name);
        const std::vector<float> samples = synth::makeAmbientSamples(name);
        EXPECT_LT(strongestRecurrence(callEnvelope(samples)), 0.5);
        // The same measure sees a loop of the first 8 s played over and over.
        std::vector<float> repeated(samples.size());
        const size_t period = 8 * synth::kAmbientSampleRate * synth::kAmbientChannels;
        for (size_t index = 0; index < repeated.size(); ++index)
            repeated[index] = samples[index % period];
        EXPECT_GT(strongestRecurrence(callEnvelope(repeated)), 0.8);
    }
}

TEST(AmbientLoops, EveryMadeLoopDecodesAtTheLoudnessOfAll)
{
    for (const std::string& name : synth::ambientLoopNames())
    {
        SCOPED_TRACE(name);
        std::ifstream in(std::string(test::kDataFolder) + "/" + name, std::ios::binary);
        ASSERT_TRUE(in.good());
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const synth::sLoudness loudness = synth::measureOggLoudness(bytes);
        EXPECT_NEAR(loudness.lufs, synth::kAmbientLoudness, 0.5);
        EXPECT_LE(loudness.truePeak, -1.0);
    }
}

TEST(AmbientLoops, TheShippedLevelsPlayTheirRegionsLoopAndEveryLoopIsMade)
{
    // The campaigns' regions (docs/levels.md) and their loops.
    const struct
    {
        const char* campaign;
        int first;
        int last;
        const char* loop;
    } regions[] = {
        {"LEVELS_NORMAL", 1, 6, "ambient/meadow.ogg"},       {"LEVELS_NORMAL", 7, 12, "ambient/forest.ogg"},
        {"LEVELS_NORMAL", 13, 19, "ambient/borderland.ogg"}, {"LEVELS_NORMAL", 20, 26, "ambient/river.ogg"},
        {"LEVELS_NORMAL", 27, 33, "ambient/winter.ogg"},     {"LEVELS_NORMAL", 34, 40, "ambient/harbour.ogg"},
        {"LEVELS_EXTRA", 1, 1, "ambient/meadow.ogg"},        {"LEVELS_EXTRA", 2, 2, "ambient/winter.ogg"},
        {"LEVELS_EXTRA", 3, 7, "ambient/fen.ogg"},           {"LEVELS_EXTRA", 8, 12, "ambient/highland.ogg"}};
    const auto ambient = readIni("config/audio/ambient.ini");
    EXPECT_GE(ambient.at("LEVELS_NORMAL").size(), 4u);
    for (const auto& region : regions)
    {
        const auto& levels = ambient.at(region.campaign);
        EXPECT_NE(std::find(synth::ambientLoopNames().begin(), synth::ambientLoopNames().end(), region.loop),
                  synth::ambientLoopNames().end())
            << region.loop;
        EXPECT_TRUE(isMade(region.loop)) << region.loop;
        for (int level = region.first; level <= region.last; ++level)
        {
            char key[16];
            std::snprintf(key, sizeof key, "level_%02d", level);
            if (const auto entry = levels.find(key); entry != levels.end())
            {
                EXPECT_EQ(entry->second, region.loop) << region.campaign << " " << key;
            }
        }
    }
}

} // namespace
