/*
 * Builds sound effects by summing decaying tones and filtered noise into a buffer of samples. The
 * adding functions turn a start time into a frame index, lengthen the buffer when it is too short
 * and add to what is there, so layers can overlap freely. The random generator is passed by
 * reference through the layers, so the order and number of draws shape everything after them.
 * finish() belongs at the end, because it trims and levels the whole mix.
 */
#include "tools/sound_maker/EffectDsp.h"

#include "tools/sound_maker/Loudness.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth::dsp {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * kPi;
constexpr double kEdgeMilliseconds = 5.0;

// The length of the sound without its tail below -60 dB of its peak (at least one frame).
size_t soundingLength(const Samples& samples)
{
    float peak = 0.0f;
    for (const float value : samples)
        peak = std::max(peak, std::abs(value));
    // A silent sound has a floor of 0 and shrinks to one frame; an empty one stays at 0.
    const float floor = peak * 0.001f;
    size_t last = samples.size();
    while (last > 1 && std::abs(samples[last - 1]) <= floor)
        --last;
    return last;
}

} // namespace

// Rounds to the nearest frame, 0.01 s giving 441; negative times count as 0.
size_t frames(float seconds) { return size_t(std::max(0.0f, seconds) * kSampleRate + 0.5f); }

// The added constant gives seed 0 a nonzero state; from zero, the shifts in next() would yield
// zeros forever.
cRandom::cRandom(uint32_t seed) : m_state(seed * 2654435761u + 0x9E3779B9u) {}

float cRandom::next()
{
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    // 24 bits fit a float exactly, and both 0 and 1 can come up.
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
    // Stored after the sum, so this stage adds the white value of the previous call.
    b[6] = white * 0.115926f;
    return pink * 0.2f;
}

// Dividing by 40 gives the square root of the gain, which tune() applies once above and once below
// the fraction: 6 dB gives 1.41, so about 2 at the centre.
cBiquad::cBiquad(eKind kind, float frequency, float q, float peakDb)
    : m_kind(kind), m_peak(std::pow(10.0f, peakDb / 40.0f))
{
    tune(frequency, q);
}

void cBiquad::tune(float frequency, float q)
{
    // Held between 10 and 19845 Hz, below half the sample rate. The sample history is left alone,
    // so a sweep runs on without restarting the filter.
    const float omega = kTwoPi * std::clamp(frequency, 10.0f, 0.45f * kSampleRate) / kSampleRate;
    const float cosine = std::cos(omega);
    const float alpha = std::sin(omega) / (2.0f * q);
    const float a0 = m_kind == eKind::Peak ? 1.0f + alpha / m_peak : 1.0f + alpha;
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
    case eKind::Peak:
        m_b0 = 1.0f + alpha * m_peak;
        m_b1 = -2.0f * cosine;
        m_b2 = 1.0f - alpha * m_peak;
        break;
    }
    m_b0 /= a0;
    m_b1 /= a0;
    m_b2 /= a0;
    m_a1 = -2.0f * cosine / a0;
    m_a2 = (m_kind == eKind::Peak ? 1.0f - alpha / m_peak : 1.0f - alpha) / a0;
}

float cBiquad::process(float input)
{
    const float output = m_b0 * input + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
    // The older values must move first, or they would be overwritten.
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
    // Both branches meet at 1 when t equals the attack; a zero attack skips the division.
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
    // The release scales whatever level is reached, so a note too short for its attack and decay
    // still ends at zero.
    return untilEnd < release ? level * ease(untilEnd / release) : level;
}

float window(float t, float edge, float length)
{
    if (t <= 0.0f || t >= length)
        return 0.0f;
    // When the edges overlap the top stays below 1: length 0.3 and edge 0.2 peak at about 0.85.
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
    // The glide must be above zero. With 0.5 and a decay of 0.1 s, 440 Hz falls to 220 Hz at 0.1 s
    // and stays there.
    const float glideRate = std::log(partial.glide) / std::max(partial.decay, 1e-4f);
    double phase = 0.0;
    for (size_t i = 0; i < count; ++i)
    {
        const float t = float(i) / kSampleRate;
        const float frequency = partial.frequency * std::exp(glideRate * std::min(t, partial.decay));
        if (frequency >= 0.45f * kSampleRate)
            break;
        // Summing the phase step by step keeps the wave continuous while the frequency moves.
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
        // Takes one draw a frame, so a new burst length changes all later noise from the same
        // generator.
        out[first + i] += burst.level * envelope * band.process(random.white());
    }
}

Samples silence(float seconds) { return Samples(frames(seconds), 0.0f); }

// `from` must be a different buffer from `out`, since growing `out` would move the loop's end too.
void mix(Samples& out, const Samples& from, float start, float gain)
{
    const size_t first = frames(start);
    if (out.size() < first + from.size())
        out.resize(first + from.size());
    for (size_t i = 0; i < from.size(); ++i)
        out[first + i] += gain * from[i];
}

// The filter is a copy, so the caller's own keeps its history unchanged.
void filter(Samples& samples, cBiquad filter)
{
    for (float& value : samples)
        value = filter.process(value);
}

void fitTo(Samples& samples, float seconds, float fade)
{
    // A shorter sound is padded with silence, and the fade then falls on the padding.
    samples.resize(frames(seconds));
    const size_t count = std::min(frames(fade), samples.size());
    for (size_t i = 0; i < count; ++i)
        samples[samples.size() - 1 - i] *= 0.5f - 0.5f * std::cos(kPi * float(i) / float(count));
}

void saturate(Samples& samples, float drive)
{
    // Starts above zero so that silence doesn't divide by zero.
    float peak = 1e-9f;
    for (const float value : samples)
        peak = std::max(peak, std::abs(value));
    const float norm = std::tanh(drive);
    // The peak keeps its height while quieter samples rise: with peak 0.5 and drive 2.5, 0.25
    // becomes about 0.43.
    for (float& value : samples)
        value = peak * std::tanh(drive * value / peak) / norm;
}

void finish(Samples& samples, double targetLufs, double ceilingDbtp)
{
    // The extra 10 ms leave room for the closing 5 ms ramp after the last audible frame. Levelling
    // follows, so it measures the trimmed and ramped sound.
    samples.resize(soundingLength(samples) + frames(0.01f));
    rampEdges(samples, 1, kRate, kEdgeMilliseconds);
    levelLoudness(samples, 1, kRate, targetLufs, ceilingDbtp);
}

} // namespace synth::dsp
