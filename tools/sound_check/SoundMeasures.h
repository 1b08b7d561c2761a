#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// What the sound check measures of one sound: loudness by EBU R128 (libebur128), true peak, how it
// starts and ends, and from its spectrum its A-weighted level, its share of low frequencies, its
// share of one frequency and its onsets.
namespace soundcheck {

// A decoded sound: the channels interleaved, -1 to 1.
struct sSamples
{
    uint32_t channels = 1;
    uint32_t sampleRate = 22050;
    std::vector<float> samples;

    size_t frames() const { return channels ? samples.size() / channels : 0; }
    double seconds() const { return sampleRate ? double(frames()) / sampleRate : 0.0; }
};

// Sounds shorter than this have no integrated loudness of their own (one 400 ms gating block).
constexpr double kShortestIntegratedSeconds = 0.4;
// A short sound is played end to end until it lasts this long.
constexpr double kRepeatedSeconds = 2.0;

// The loudness in LUFS while the sound sounds: the integrated loudness (EBU R128, gated) of a sound
// of 0.4 s or more; a shorter one is repeated end to end until it lasts 2 s or more and that is
// measured, which equals its loudness while it sounds. A mono sound is one channel (as a source in
// the middle of a stereo mix carries the same power); minus infinity for silence.
double loudness(const sSamples& sound);
// The channels averaged into one.
std::vector<double> mono(const sSamples& sound);
// The highest true peak of all channels in dBTP (libebur128's oversampled peak).
double truePeak(const sSamples& sound);

// How a sound starts and ends: its first and last frames' highest sample (dBFS), and the peak of the
// first and last quarter of the ramp time, in dB relative to the sound's own peak.
struct sEdges
{
    double firstSample = 0.0;
    double lastSample = 0.0;
    double startPeak = 0.0;
    double endPeak = 0.0;
};
// A sound ramps in and out over rampMs when its first and last samples are near silence and the
// first and last quarter of the ramp time stay well under its peak: a fade of rampMs or longer
// (linear or smoother) passes, a hard start or cut does not.
constexpr double kEdgeSampleDb = -40.0;
constexpr double kRampQuarterDb = -10.0;
sEdges edges(const sSamples& sound, double rampMs);
bool ramps(const sEdges& edges, double edgeSampleDb = kEdgeSampleDb);

// The A-weighted level (dB of full scale: a full-scale sine reads -3) and the share of the power
// under 150 Hz (0 to 1), over the 93 ms frames that sound: those within 30 dB of the loudest.
struct sLevels
{
    double aWeighted = 0.0;
    double lowShare = 0.0;
};
sLevels levels(const sSamples& sound);
constexpr double kLowFrequency = 150.0;

// The share of the sound's power (above 20 Hz) within 10 Hz of its strongest frequency, 0 to 1: near
// 1 for a held tone.
double toneShare(const sSamples& sound);
// Onsets per minute: peaks of the spectral flux (the rise of the magnitude spectrum from one 46 ms
// frame to the next, relative to the frame's whole magnitude) of 0.2 or more, each the highest
// within two frames either side. A held tone has none.
double onsetsPerMinute(const sSamples& sound);
constexpr double kOnsetFlux = 0.2;

// Calls `take` with the one-sided power spectrum of each Hann-windowed, half-overlapping frame of the
// sound's mixed channels (a power of two of frames, the first at least frameSeconds long) and the
// bins' width in Hz; the bins of a frame sum to the mean square of its signal.
void forEachPowerSpectrum(const sSamples& sound, double frameSeconds,
                          const std::function<void(const std::vector<double>&, double)>& take);

// The highest normalized autocorrelation (0 to 1) of the `length` values from `start` over the lags
// from `shortest` to `longest`, and its lag (0 when none correlates).
struct sPeriod
{
    double likeness = 0.0;
    size_t lag = 0;
};
sPeriod strongestPeriod(const std::vector<double>& values, size_t start, size_t length, size_t shortest,
                        size_t longest);

// The middle value (the mean of the two middle ones for an even count).
inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// `value` written with the printf `format` (one double).
inline std::string figure(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace soundcheck
