#include "tools/sound_check/MixMeasures.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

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

namespace {

// The mean square of all channels over the frames from `first` up to `last`.
double meanSquare(const sSamples& sound, size_t first, size_t last)
{
    double sum = 0.0;
    for (size_t k = first * sound.channels; k < last * sound.channels; ++k)
        sum += double(sound.samples[k]) * sound.samples[k];
    return last > first ? sum / double((last - first) * sound.channels) : 0.0;
}

} // namespace

namespace {

// The loop's 300 ms from 200 ms before the frame to 100 ms after it, wrapping round its end.
sSamples around(const sSamples& sound, size_t frame, size_t side)
{
    sSamples out{sound.channels, sound.sampleRate, {}};
    out.samples.reserve(3 * side * sound.channels);
    for (size_t step = 0; step < 3 * side; ++step)
    {
        const size_t at = (frame + sound.frames() - 2 * side + step) % sound.frames();
        for (uint32_t channel = 0; channel < sound.channels; ++channel)
            out.samples.push_back(sound.samples[at * sound.channels + channel]);
    }
    return out;
}

// The largest difference of the three bands' levels of the 100 ms before and after the middle of
// the stretch `around` gives (its first 100 ms let the filters settle).
double bandJump(const sSamples& stretch, size_t side)
{
    double jump = 0.0;
    for (const auto& [low, high] : {std::pair{100.0, 1000.0}, std::pair{1000.0, 4000.0}, std::pair{4000.0, 12000.0}})
    {
        const sSamples band = bandPassed(stretch, low, high);
        const double first = meanSquare(band, side, 2 * side);
        const double second = meanSquare(band, 2 * side, 3 * side);
        if (first > 0.0 && second > 0.0)
            jump = std::max(jump, std::fabs(gainDb(std::sqrt(second / first))));
    }
    return jump;
}

} // namespace

sSeam loopSeam(const sSamples& sound)
{
    const auto side = size_t(kSeamSideSeconds * sound.sampleRate);
    if (sound.frames() < 4 * side)
        return {};
    const sSamples joined = around(sound, 0, side);
    const size_t seam = 2 * side;
    const auto half = size_t(kSeamSeconds * sound.sampleRate / 2.0);
    const double quieterSide = std::min(meanSquare(joined, seam - side, seam), meanSquare(joined, seam, seam + side));
    sSeam out;
    out.dipDb = gainDb(std::sqrt(meanSquare(joined, seam - half, seam + half) / std::max(quieterSide, 1e-30)));
    // The same jump at the loop's whole seconds: how much its level moves anyway.
    std::vector<double> usual;
    for (size_t frame = sound.sampleRate; frame + sound.sampleRate / 2 < sound.frames(); frame += sound.sampleRate)
        usual.push_back(bandJump(around(sound, frame, side), side));
    const double typical = usual.empty() ? 0.0 : percentile(usual, 0.5);
    out.bandJumpDb = std::max(0.0, bandJump(joined, side) - typical);
    return out;
}

} // namespace soundcheck
