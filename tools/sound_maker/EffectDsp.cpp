#include "tools/sound_maker/EffectDsp.h"

#include "tools/sound_maker/SoundSynth.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>

namespace synth::dsp {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * kPi;
// The shortest sound whose loudness is integrated (one gating block).
constexpr float kGatingBlockSeconds = 0.4f;
constexpr float kEdgeSeconds = 0.005f;

float decibelsToGain(double decibels) { return float(std::pow(10.0, decibels / 20.0)); }

struct sMeterDeleter
{
    void operator()(ebur128_state* state) const { ebur128_destroy(&state); }
};

// A meter that has heard the samples; `mode` as libebur128 takes it. With `wholeWindow` its momentary
// window spans the whole sound.
std::unique_ptr<ebur128_state, sMeterDeleter> meter(const Samples& samples, int mode, bool wholeWindow = false)
{
    std::unique_ptr<ebur128_state, sMeterDeleter> state(ebur128_init(1, kRate, mode));
    if (!state)
        throw std::runtime_error("the loudness meter cannot start");
    const auto milliseconds = static_cast<unsigned long>(1000.0 * double(samples.size()) / kRate);
    if (wholeWindow)
    {
        const int result = ebur128_set_max_window(state.get(), std::max(milliseconds, 400ul));
        if (result != EBUR128_SUCCESS && result != EBUR128_ERROR_NO_CHANGE)
            throw std::runtime_error("the loudness meter refuses the window");
    }
    if (!samples.empty())
        ebur128_add_frames_float(state.get(), samples.data(), samples.size());
    return state;
}

// The length of the sound without its tail below -60 dB of its peak (at least one frame).
size_t soundingLength(const Samples& samples)
{
    float peak = 0.0f;
    for (const float value : samples)
        peak = std::max(peak, std::abs(value));
    const float floor = peak * 0.001f;
    size_t last = samples.size();
    while (last > 1 && std::abs(samples[last - 1]) <= floor)
        --last;
    return last;
}

void rampEdges(Samples& samples)
{
    const size_t edge = std::min(frames(kEdgeSeconds), samples.size() / 2);
    for (size_t i = 0; i < edge; ++i)
    {
        const float gain = 0.5f - 0.5f * std::cos(kPi * float(i) / float(edge));
        samples[i] *= gain;
        samples[samples.size() - 1 - i] *= gain;
    }
}

// Lowers the gain around every sample above the ceiling: the gain each sample needs, its least over
// a 2 ms look-ahead either way, eased back to 1 over 40 ms after and 2 ms before.
void limitPeaks(Samples& samples, float ceiling)
{
    const size_t count = samples.size();
    const size_t lookAhead = frames(0.002f);
    std::vector<float> needed(count);
    for (size_t i = 0; i < count; ++i)
        needed[i] = std::min(1.0f, ceiling / std::max(std::abs(samples[i]), 1e-9f));
    std::vector<float> gain(count, 1.0f);
    for (size_t i = 0; i < count; ++i)
    {
        const size_t first = i > lookAhead ? i - lookAhead : 0;
        const size_t last = std::min(count, i + lookAhead + 1);
        gain[i] = *std::min_element(needed.begin() + std::ptrdiff_t(first), needed.begin() + std::ptrdiff_t(last));
    }
    const float release = 1.0f - std::exp(-1.0f / (0.04f * kSampleRate));
    const float attack = 1.0f - std::exp(-1.0f / (0.002f * kSampleRate));
    std::vector<float> backward(gain);
    for (size_t i = count - 1; i-- > 0;)
        backward[i] = std::min(gain[i], backward[i + 1] + (1.0f - backward[i + 1]) * attack);
    float forward = 1.0f;
    for (size_t i = 0; i < count; ++i)
    {
        forward = std::min(gain[i], forward + (1.0f - forward) * release);
        samples[i] *= std::min(forward, backward[i]);
    }
}

void scale(Samples& samples, float gain)
{
    for (float& value : samples)
        value *= gain;
}

} // namespace

size_t frames(float seconds) { return size_t(std::max(0.0f, seconds) * kSampleRate + 0.5f); }

cRandom::cRandom(uint32_t seed) : m_state(seed * 2654435761u + 0x9E3779B9u) {}

float cRandom::next()
{
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return float(m_state & 0xFFFFFFu) / float(0xFFFFFF);
}

float cPinkNoise::next(cRandom& random)
{
    // Seven first-order stages spread over the octaves (Kellet's refined method).
    const float white = random.white();
    float* b = m_state;
    b[0] = 0.99886f * b[0] + white * 0.0555179f;
    b[1] = 0.99332f * b[1] + white * 0.0750759f;
    b[2] = 0.96900f * b[2] + white * 0.1538520f;
    b[3] = 0.86650f * b[3] + white * 0.3104856f;
    b[4] = 0.55000f * b[4] + white * 0.5329522f;
    b[5] = -0.7616f * b[5] - white * 0.0168980f;
    const float pink = b[0] + b[1] + b[2] + b[3] + b[4] + b[5] + b[6] + white * 0.5362f;
    b[6] = white * 0.115926f;
    return pink * 0.2f;
}

cBiquad::cBiquad(eKind kind, float frequency, float q) : m_kind(kind) { tune(frequency, q); }

void cBiquad::tune(float frequency, float q)
{
    const float omega = kTwoPi * std::clamp(frequency, 10.0f, 0.45f * kSampleRate) / kSampleRate;
    const float cosine = std::cos(omega);
    const float alpha = std::sin(omega) / (2.0f * q);
    const float a0 = 1.0f + alpha;
    switch (m_kind)
    {
    case eKind::LowPass:
        m_b0 = (1.0f - cosine) / 2.0f;
        m_b1 = 1.0f - cosine;
        m_b2 = m_b0;
        break;
    case eKind::HighPass:
        m_b0 = (1.0f + cosine) / 2.0f;
        m_b1 = -(1.0f + cosine);
        m_b2 = m_b0;
        break;
    case eKind::BandPass:
        m_b0 = alpha;
        m_b1 = 0.0f;
        m_b2 = -alpha;
        break;
    }
    m_b0 /= a0;
    m_b1 /= a0;
    m_b2 /= a0;
    m_a1 = -2.0f * cosine / a0;
    m_a2 = (1.0f - alpha) / a0;
}

float cBiquad::process(float input)
{
    const float output = m_b0 * input + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
    m_x2 = m_x1;
    m_x1 = input;
    m_y2 = m_y1;
    m_y1 = output;
    return output;
}

float strike(float t, float attack, float decay)
{
    if (t < 0.0f)
        return 0.0f;
    if (t < attack)
        return std::sin(0.5f * kPi * t / attack);
    return std::exp(-(t - attack) / decay);
}

float adsr(float t, float attack, float decay, float sustain, float release, float length)
{
    if (t < 0.0f || t >= length)
        return 0.0f;
    const auto ease = [](float x) { return std::sin(0.5f * kPi * std::clamp(x, 0.0f, 1.0f)); };
    float level = sustain;
    if (t < attack)
        level = ease(t / attack);
    else if (t < attack + decay)
        level = 1.0f - (1.0f - sustain) * ease((t - attack) / decay);
    const float untilEnd = length - t;
    return untilEnd < release ? level * ease(untilEnd / release) : level;
}

float window(float t, float edge, float length)
{
    if (t <= 0.0f || t >= length)
        return 0.0f;
    const float nearest = std::min(t, length - t);
    return nearest >= edge ? 1.0f : 0.5f - 0.5f * std::cos(kPi * nearest / edge);
}

void addPartial(Samples& out, float start, const sPartial& partial)
{
    // Until 80 dB down: e^-9.2.
    const float seconds = partial.attack + 9.2f * partial.decay;
    const size_t first = frames(start);
    const size_t count = frames(seconds);
    if (out.size() < first + count)
        out.resize(first + count);
    const float glideRate = std::log(partial.glide) / std::max(partial.decay, 1e-4f);
    double phase = 0.0;
    for (size_t i = 0; i < count; ++i)
    {
        const float t = float(i) / kSampleRate;
        const float frequency = partial.frequency * std::exp(glideRate * std::min(t, partial.decay));
        if (frequency >= 0.45f * kSampleRate)
            break;
        phase += double(kTwoPi * frequency / kSampleRate);
        out[first + i] += partial.level * strike(t, partial.attack, partial.decay) * float(std::sin(phase));
    }
}

void addStrike(Samples& out, float start, float fundamental, float level, const std::vector<sMode>& modes, float attack)
{
    for (const sMode& mode : modes)
        addPartial(out, start, {fundamental * mode.ratio, level * mode.level, mode.decay, attack});
}

void addBurst(Samples& out, cRandom& random, float start, const sBurst& burst)
{
    const size_t first = frames(start);
    const size_t count = frames(burst.length);
    if (out.size() < first + count)
        out.resize(first + count);
    cBiquad band(cBiquad::eKind::BandPass, burst.centre, burst.q);
    for (size_t i = 0; i < count; ++i)
    {
        const float t = float(i) / kSampleRate;
        if (burst.glide != 1.0f)
            band.tune(burst.centre * std::pow(burst.glide, t / burst.length), burst.q);
        // In over 2 ms, out over the last 30 % of the burst.
        const float tail = std::min(1.0f, (burst.length - t) / (0.3f * burst.length));
        const float envelope = strike(t, burst.attack, burst.decay) * window(t, 0.002f, burst.length) * tail;
        out[first + i] += burst.level * envelope * band.process(random.white());
    }
}

Samples silence(float seconds) { return Samples(frames(seconds), 0.0f); }

void mix(Samples& out, const Samples& from, float start, float gain)
{
    const size_t first = frames(start);
    if (out.size() < first + from.size())
        out.resize(first + from.size());
    for (size_t i = 0; i < from.size(); ++i)
        out[first + i] += gain * from[i];
}

void filter(Samples& samples, cBiquad filter)
{
    for (float& value : samples)
        value = filter.process(value);
}

void fitTo(Samples& samples, float seconds, float fade)
{
    samples.resize(frames(seconds));
    const size_t count = std::min(frames(fade), samples.size());
    for (size_t i = 0; i < count; ++i)
        samples[samples.size() - 1 - i] *= 0.5f - 0.5f * std::cos(kPi * float(i) / float(count));
}

void saturate(Samples& samples, float drive)
{
    float peak = 1e-9f;
    for (const float value : samples)
        peak = std::max(peak, std::abs(value));
    const float norm = std::tanh(drive);
    for (float& value : samples)
        value = peak * std::tanh(drive * value / peak) / norm;
}

double loudness(const Samples& samples)
{
    if (samples.empty())
        return -HUGE_VAL;
    const bool integrated = float(samples.size()) >= kGatingBlockSeconds * kSampleRate;
    const auto state = meter(samples, integrated ? EBUR128_MODE_I : EBUR128_MODE_M, !integrated);
    double result = -HUGE_VAL;
    if (integrated)
        ebur128_loudness_global(state.get(), &result);
    else
        ebur128_loudness_window(state.get(), static_cast<unsigned long>(1000.0 * double(samples.size()) / kRate),
                                &result);
    return result;
}

double truePeak(const Samples& samples)
{
    const auto state = meter(samples, EBUR128_MODE_TRUE_PEAK);
    double peak = 0.0;
    ebur128_true_peak(state.get(), 0, &peak);
    return 20.0 * std::log10(std::max(peak, 1e-9));
}

void finish(Samples& samples, double targetLufs, double ceilingDbtp)
{
    samples.resize(soundingLength(samples) + frames(0.01f));
    rampEdges(samples);
    for (int pass = 0; pass < 10; ++pass)
    {
        scale(samples, decibelsToGain(targetLufs - loudness(samples)));
        const double peak = truePeak(samples);
        if (peak <= ceilingDbtp)
            return;
        limitPeaks(samples, decibelsToGain(ceilingDbtp - 0.5));
    }
    // What the limiter could not take, a lower level does.
    scale(samples, decibelsToGain(std::min(0.0, ceilingDbtp - truePeak(samples))));
}

std::string makeWav(const Samples& samples)
{
    std::string pcm;
    pcm.reserve(samples.size() * 2);
    for (const float value : samples)
    {
        const auto sample = int16_t(std::lround(32767.0f * std::clamp(value, -1.0f, 1.0f)));
        pcm.push_back(char(uint16_t(sample) & 0xFF));
        pcm.push_back(char(uint16_t(sample) >> 8));
    }
    return makeRiff({makeChunk("fmt ", makeFormatPayload(1, kRate, 16)), makeChunk("data", pcm)});
}

} // namespace synth::dsp
