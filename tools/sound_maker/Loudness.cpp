#include "tools/sound_maker/Loudness.h"

#include <ebur128.h>
#include <vorbis/vorbisfile.h>

#include <cstring>

#include <algorithm>
#include <cmath>
#include <memory>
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

// Turns the samples down wherever a channel would pass `threshold`, the gain gliding down over
// 2 ms before each peak and back up over 60 ms after it.
void limitPeaks(std::vector<float>& samples, uint32_t channels, uint32_t sampleRate, float threshold)
{
    const size_t frames = samples.size() / channels;
    std::vector<float> gain(frames, 1.0f);
    for (size_t frame = 0; frame < frames; ++frame)
        for (uint32_t channel = 0; channel < channels; ++channel)
            gain[frame] =
                std::min(gain[frame], threshold / std::max(std::abs(samples[frame * channels + channel]), 1e-9f));
    const float release = 1.0f - std::exp(-1.0f / (0.06f * float(sampleRate)));
    const float attack = 1.0f - std::exp(-1.0f / (0.002f * float(sampleRate)));
    for (size_t frame = 1; frame < frames; ++frame)
        gain[frame] = std::min(gain[frame], gain[frame - 1] + release * (1.0f - gain[frame - 1]));
    for (size_t frame = frames - 1; frame-- > 0;)
        gain[frame] = std::min(gain[frame], gain[frame + 1] + attack * (1.0f - gain[frame + 1]));
    for (size_t frame = 0; frame < frames; ++frame)
        for (uint32_t channel = 0; channel < channels; ++channel)
            samples[frame * channels + channel] *= gain[frame];
}

} // namespace

void levelLoudness(std::vector<float>& samples, uint32_t channels, uint32_t sampleRate, double lufs, double ceiling)
{
    // Leveled and its peaks limited a few times over, as limiting lowers the loudness a little.
    constexpr int kRounds = 6;
    // Room between the samples' peak and the true peak between them.
    constexpr double kInterSampleRoom = 1.0;
    for (int round = 0; round < kRounds; ++round)
    {
        const sLoudness measured = measureLoudness(samples, channels, sampleRate);
        amplify(samples, lufs - measured.lufs);
        if (measured.truePeak + lufs - measured.lufs <= ceiling)
            return;
        limitPeaks(samples, channels, sampleRate, float(std::pow(10.0, (ceiling - kInterSampleRoom) / 20.0)));
    }
    const sLoudness measured = measureLoudness(samples, channels, sampleRate);
    amplify(samples, std::min(lufs - measured.lufs, ceiling - measured.truePeak));
}

} // namespace synth
