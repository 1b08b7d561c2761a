#include "tools/sound_maker/Loudness.h"

#include <ebur128.h>
#include <vorbis/vorbisfile.h>

#include <cstring>

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <numbers>
#include <stdexcept>

namespace synth {

namespace {

// A gating block of BS.1770, in seconds.
constexpr double kBlockSeconds = 0.4;

struct sStateDeleter
{
    void operator()(ebur128_state* state) const { ebur128_destroy(&state); }
};

} // namespace

sLoudness measureLoudness(const std::vector<float>& samples, uint32_t channels, uint32_t sampleRate)
{
    const size_t frames = samples.size() / channels;
    if (frames == 0)
        throw std::invalid_argument("no samples to measure");
    std::unique_ptr<ebur128_state, sStateDeleter> state(
        ebur128_init(channels, sampleRate, EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK));
    if (!state)
        throw std::runtime_error("cannot measure loudness");
    // A sound shorter than a block is measured played over and over for two blocks: the loudness
    // it has while sounding.
    const auto blockFrames = size_t(std::ceil(kBlockSeconds * double(sampleRate)));
    const size_t times = frames < blockFrames ? 2 * blockFrames / frames + 1 : 1;
    for (size_t time = 0; time < times; ++time)
        ebur128_add_frames_float(state.get(), samples.data(), frames);
    sLoudness result;
    ebur128_loudness_global(state.get(), &result.lufs);
    double peak = 0.0;
    for (uint32_t channel = 0; channel < channels; ++channel)
    {
        double channelPeak = 0.0;
        ebur128_true_peak(state.get(), channel, &channelPeak);
        peak = std::max(peak, channelPeak);
    }
    result.truePeak = 20.0 * std::log10(std::max(peak, 1e-9));
    return result;
}

namespace {

// An Ogg file in memory as libvorbisfile reads it.
struct sMemoryFile
{
    const std::string& bytes;
    size_t position = 0;
};

size_t readMemory(void* into, size_t size, size_t count, void* source)
{
    auto& file = *static_cast<sMemoryFile*>(source);
    const size_t bytes = std::min(size * count, file.bytes.size() - file.position);
    std::memcpy(into, file.bytes.data() + file.position, bytes);
    file.position += bytes;
    return size ? bytes / size : 0;
}

} // namespace

sLoudness measureOggLoudness(const std::string& bytes)
{
    sMemoryFile file{bytes};
    OggVorbis_File vorbis;
    const ov_callbacks callbacks = {readMemory, nullptr, nullptr, nullptr};
    if (ov_open_callbacks(&file, &vorbis, nullptr, 0, callbacks) != 0)
        throw std::runtime_error("not an Ogg Vorbis file");
    const vorbis_info* info = ov_info(&vorbis, -1);
    const auto channels = uint32_t(info->channels);
    const auto sampleRate = uint32_t(info->rate);
    std::vector<float> samples;
    float** decoded = nullptr;
    int section = 0;
    for (long frames; (frames = ov_read_float(&vorbis, &decoded, 4096, &section)) > 0;)
        for (long frame = 0; frame < frames; ++frame)
            for (uint32_t channel = 0; channel < channels; ++channel)
                samples.push_back(decoded[channel][frame]);
    ov_clear(&vorbis);
    return measureLoudness(samples, channels, sampleRate);
}

namespace {

void amplify(std::vector<float>& samples, double decibels)
{
    const auto gain = float(std::pow(10.0, decibels / 20.0));
    for (float& sample : samples)
        sample *= gain;
}

// Lowers the gain around every frame with a channel above `threshold`: the gain each frame needs, its
// least over a 2 ms look-ahead either way, eased back to 1 over 2 ms before and 40 ms after.
void limitPeaks(std::vector<float>& samples, uint32_t channels, uint32_t sampleRate, float threshold)
{
    const size_t frames = samples.size() / channels;
    const auto lookAhead = size_t(0.002 * sampleRate);
    std::vector<float> needed(frames, 1.0f);
    for (size_t frame = 0; frame < frames; ++frame)
        for (uint32_t channel = 0; channel < channels; ++channel)
            needed[frame] =
                std::min(needed[frame], threshold / std::max(std::abs(samples[frame * channels + channel]), 1e-9f));
    // The least over the window, each frame's from a queue of the window's rising minima.
    std::vector<float> held(frames);
    std::deque<size_t> window;
    for (size_t frame = 0; frame < frames + lookAhead; ++frame)
    {
        if (frame < frames)
        {
            while (!window.empty() && needed[window.back()] >= needed[frame])
                window.pop_back();
            window.push_back(frame);
        }
        if (frame < lookAhead)
            continue;
        const size_t centre = frame - lookAhead;
        while (window.front() + lookAhead < centre)
            window.pop_front();
        held[centre] = needed[window.front()];
    }
    const float release = 1.0f - std::exp(-1.0f / (0.04f * float(sampleRate)));
    const float attack = 1.0f - std::exp(-1.0f / (0.002f * float(sampleRate)));
    std::vector<float> backward(held);
    for (size_t frame = frames - 1; frame-- > 0;)
        backward[frame] = std::min(held[frame], backward[frame + 1] + (1.0f - backward[frame + 1]) * attack);
    float forward = 1.0f;
    for (size_t frame = 0; frame < frames; ++frame)
    {
        forward = std::min(held[frame], forward + (1.0f - forward) * release);
        const float gain = std::min(forward, backward[frame]);
        for (uint32_t channel = 0; channel < channels; ++channel)
            samples[frame * channels + channel] *= gain;
    }
}

} // namespace

sLoudness levelLoudness(std::vector<float>& samples, uint32_t channels, uint32_t sampleRate, double lufs,
                        double ceiling)
{
    // Leveled and its peaks limited a few times over, as limiting lowers the loudness a little.
    constexpr int kRounds = 10;
    // Room between the limiter's threshold and the ceiling for the true peak between the samples;
    // it grows by what a round's true peak still passed the ceiling.
    double room = 0.5;
    sLoudness measured = measureLoudness(samples, channels, sampleRate);
    if (!std::isfinite(measured.lufs))
        return measured;
    for (int round = 0; round < kRounds; ++round)
    {
        // A gain moves both figures by as many decibels; only the limiter needs a new measurement.
        const double gain = lufs - measured.lufs;
        amplify(samples, gain);
        measured.lufs += gain;
        measured.truePeak += gain;
        if (measured.truePeak <= ceiling)
            return measured;
        const double limitedPeak = measured.truePeak;
        limitPeaks(samples, channels, sampleRate, float(std::pow(10.0, (ceiling - room) / 20.0)));
        measured = measureLoudness(samples, channels, sampleRate);
        if (measured.truePeak > ceiling && measured.truePeak < limitedPeak)
            room += measured.truePeak - ceiling + 0.1;
    }
    // What the limiter could not take, a lower level does.
    const double gain = std::min(lufs - measured.lufs, ceiling - measured.truePeak);
    amplify(samples, gain);
    measured.lufs += gain;
    measured.truePeak += gain;
    return measured;
}

void rampEdges(std::vector<float>& samples, uint32_t channels, uint32_t sampleRate, double milliseconds)
{
    const size_t frames = samples.size() / channels;
    const size_t edge = std::min(frames / 2, size_t(std::lround(milliseconds * sampleRate / 1000.0)));
    for (size_t frame = 0; frame < edge; ++frame)
    {
        const auto gain = float(0.5 - 0.5 * std::cos(std::numbers::pi * double(frame) / double(edge)));
        for (uint32_t channel = 0; channel < channels; ++channel)
        {
            samples[frame * channels + channel] *= gain;
            samples[(frames - 1 - frame) * channels + channel] *= gain;
        }
    }
}

} // namespace synth
