#pragma once

#include "tools/sound_maker/VoiceSounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

// Reading a voice line's pitch from how alike it is to itself a lag later.
namespace voice_pitch {

// The lags looked at: periods of 2 ms (500 Hz) to 20 ms (50 Hz).
constexpr size_t kShortestLag = synth::kVoiceSampleRate / 500;
constexpr size_t kLongestLag = synth::kVoiceSampleRate / 50;

// The samples through two one-pole low passes at cutoffHz: what lies under the formants.
inline std::vector<float> underFormants(std::vector<float> samples, double cutoffHz)
{
    const auto rate = float(1.0 - std::exp(-2.0 * std::numbers::pi * cutoffHz / synth::kVoiceSampleRate));
    for (int pass = 0; pass < 2; ++pass)
    {
        float low = 0.0f;
        for (float& value : samples)
            value = low += rate * (value - low);
    }
    return samples;
}

// The pitch, Hz, of the shortest lag whose likeness (by lag, up to kLongestLag + 1) is a peak within
// 20% of the likest: a lag of two periods is as like as one. 0 when none is.
inline double pitchOfLikeness(const std::vector<double>& likeness)
{
    const double likest = *std::max_element(likeness.begin(), likeness.end());
    for (size_t lag = kShortestLag + 1; lag <= kLongestLag; ++lag)
        if (likeness[lag] >= 0.8 * likest && likeness[lag] >= likeness[lag - 1] && likeness[lag] >= likeness[lag + 1])
            return double(synth::kVoiceSampleRate) / double(lag);
    return 0.0;
}

} // namespace voice_pitch
