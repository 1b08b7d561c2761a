#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The building blocks of the designed sound effects: mono float samples (-1 to 1) at one rate,
// seeded noise, envelopes, filters, decaying partials, and the finish that trims and masters each
// sound (Loudness.h).
namespace synth::dsp {

constexpr uint32_t kRate = 44100;
constexpr float kSampleRate = float(kRate);

using Samples = std::vector<float>;

// Frames of that many seconds.
size_t frames(float seconds);

// The same numbers on every run, from the seed.
class cRandom
{
public:
    explicit cRandom(uint32_t seed);
    // 0 to 1.
    float next();
    float between(float low, float high) { return low + (high - low) * next(); }
    // -1 to 1.
    float white() { return between(-1.0f, 1.0f); }
    // A value near 1, off by at most `spread` either way: a take's variation.
    float vary(float spread) { return between(1.0f - spread, 1.0f + spread); }

private:
    uint32_t m_state;
};

// Pink noise (-3 dB an octave) from white, one sample a call.
class cPinkNoise
{
public:
    float next(cRandom& random);

private:
    float m_state[7] = {};
};

// A second-order filter (the audio cookbook's forms); its frequency may change every sample.
class cBiquad
{
public:
    enum class eKind
    {
        LowPass,
        HighPass,
        // Unit gain at the centre.
        BandPass,
        // Unit gain away from the centre, peakDb at it.
        Peak,
    };

    cBiquad(eKind kind, float frequency, float q, float peakDb = 0.0f);
    void tune(float frequency, float q);
    float process(float input);

private:
    eKind m_kind;
    // The peak's amplitude, the square root of its gain.
    float m_peak;
    float m_b0 = 0, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    float m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

// Envelopes, 0 to 1, of the time t in seconds since the sound's start.
// A rise over `attack` (a quarter sine), then an exponential fall with the time constant `decay`.
float strike(float t, float attack, float decay);
// Attack, decay to the sustain level, sustain until `release` seconds before `length`, release:
// each segment a quarter sine.
float adsr(float t, float attack, float decay, float sustain, float release, float length);
// 0 at the ends, 1 in between, a half sine over `edge` seconds at each end.
float window(float t, float edge, float length);

// One decaying sine, added at `start` seconds: `frequency` Hz gliding by `glide` (a ratio over the
// decay time) from a strike of `attack` seconds; it stops when it has fallen 80 dB.
struct sPartial
{
    float frequency;
    float level;
    float decay;
    float attack = 0.001f;
    float glide = 1.0f;
};
void addPartial(Samples& out, float start, const sPartial& partial);
// A struck body: partials at the ratios of the fundamental, each with its level and decay time.
struct sMode
{
    float ratio;
    float level;
    float decay;
};
void addStrike(Samples& out, float start, float fundamental, float level, const std::vector<sMode>& modes,
               float attack = 0.001f);

// Noise through a band pass of the centre (Hz) and Q under a strike envelope: the scrape, crack or
// hiss of an impact. `glide` moves the centre by that ratio over the burst's length.
struct sBurst
{
    float centre;
    float q;
    float level;
    float attack;
    float decay;
    float length;
    float glide = 1.0f;
};
void addBurst(Samples& out, cRandom& random, float start, const sBurst& burst);

// A sound of the seconds given, silent.
Samples silence(float seconds);
// Adds `from` into `out` at `start` seconds, scaled by `gain`; `out` grows when needed.
void mix(Samples& out, const Samples& from, float start, float gain = 1.0f);
// Passes the samples through a filter, in place.
void filter(Samples& samples, cBiquad filter);
// Cuts the sound to the seconds given, fading its last `fade` seconds out.
void fitTo(Samples& samples, float seconds, float fade);
// Soft saturation: tanh(drive x) / tanh(drive); gives low sounds the harmonics a small speaker plays.
void saturate(Samples& samples, float drive);

// Makes the sound ready to ship: drops the silent tail (below -60 dB of the peak), ramps the first and
// last 5 ms from and to silence, and sets its loudness to `targetLufs` with its true peak at most
// `ceilingDbtp` (Loudness.h's levelLoudness).
void finish(Samples& samples, double targetLufs, double ceilingDbtp = -1.5);

} // namespace synth::dsp
