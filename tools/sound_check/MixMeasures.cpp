#include "tools/sound_check/MixMeasures.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundcheck {

namespace {

// A second-order Butterworth section (Q 1/sqrt 2), high or low pass.
class cSection
{
public:
    cSection(double cutoff, double rate, bool highPass)
    {
        const double w = 2.0 * std::numbers::pi * cutoff / rate;
        const double alpha = std::sin(w) / (2.0 * std::numbers::sqrt2 / 2.0);
        const double cosine = std::cos(w);
        const double a0 = 1.0 + alpha;
        if (highPass)
        {
            m_b0 = (1.0 + cosine) / 2.0 / a0;
            m_b1 = -(1.0 + cosine) / a0;
        }
        else
        {
            m_b0 = (1.0 - cosine) / 2.0 / a0;
            m_b1 = (1.0 - cosine) / a0;
        }
        m_b2 = m_b0;
        m_a1 = -2.0 * cosine / a0;
        m_a2 = (1.0 - alpha) / a0;
    }
    double run(double input)
    {
        const double output = m_b0 * input + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
        m_x2 = m_x1;
        m_x1 = input;
        m_y2 = m_y1;
        m_y1 = output;
        return output;
    }

private:
    double m_b0 = 0.0, m_b1 = 0.0, m_b2 = 0.0, m_a1 = 0.0, m_a2 = 0.0;
    double m_x1 = 0.0, m_x2 = 0.0, m_y1 = 0.0, m_y2 = 0.0;
};

} // namespace

sSamples bandPassed(const sSamples& sound, double lowHz, double highHz)
{
    sSamples out = sound;
    for (uint32_t channel = 0; channel < sound.channels; ++channel)
    {
        const double rate = sound.sampleRate;
        cSection sections[] = {{lowHz, rate, true}, {lowHz, rate, true}, {highHz, rate, false}, {highHz, rate, false}};
        for (size_t frame = 0; frame < sound.frames(); ++frame)
        {
            double value = sound.samples[frame * sound.channels + channel];
            for (cSection& section : sections)
                value = section.run(value);
            out.samples[frame * sound.channels + channel] = float(value);
        }
    }
    return out;
}

namespace {

// The momentary loudness at the end of each 100 ms of the sound that ends `firstEnd` frames or more
// into it.
std::vector<double> momentaryLoudnessFrom(const sSamples& sound, size_t firstEnd)
{
    std::vector<double> loudness;
    ebur128_state* state = ebur128_init(sound.channels, sound.sampleRate, EBUR128_MODE_M);
    if (!state)
        return loudness;
    const size_t block = sound.sampleRate / 10;
    for (size_t frame = 0; frame + block <= sound.frames(); frame += block)
    {
        ebur128_add_frames_float(state, sound.samples.data() + frame * sound.channels, block);
        double value = -HUGE_VAL;
        ebur128_loudness_momentary(state, &value);
        if (frame + block >= firstEnd)
            loudness.push_back(value);
    }
    ebur128_destroy(&state);
    return loudness;
}

} // namespace

std::vector<double> momentaryLoudness(const sSamples& sound) { return momentaryLoudnessFrom(sound, 0); }

std::vector<double> wholeMomentaryLoudness(const sSamples& sound)
{
    return momentaryLoudnessFrom(sound, size_t(sound.sampleRate) * 4 / 10);
}

double percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return -HUGE_VAL;
    std::sort(values.begin(), values.end());
    const auto index = size_t(std::clamp(share, 0.0, 1.0) * double(values.size() - 1) + 0.5);
    return values[index];
}

double liftOver(double soundLufs, double bedLufs)
{
    return 10.0 * std::log10(1.0 + std::pow(10.0, (soundLufs - bedLufs) / 10.0));
}

double gainDb(double gain) { return 20.0 * std::log10(std::max(gain, 1e-12)); }

} // namespace soundcheck
