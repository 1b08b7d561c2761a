#include "tools/sound_check/MusicMeasures.h"

#include <ebur128.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <stdexcept>

namespace soundcheck {

namespace {

double powerDb(double ratio) { return 10.0 * std::log10(ratio); }

double loudnessRange(const sSamples& sound)
{
    const auto destroy = [](ebur128_state* state) { ebur128_destroy(&state); };
    std::unique_ptr<ebur128_state, decltype(destroy)> state(
        ebur128_init(sound.channels, sound.sampleRate, EBUR128_MODE_LRA), destroy);
    if (!state || ebur128_add_frames_float(state.get(), sound.samples.data(), sound.frames()) != EBUR128_SUCCESS)
        throw std::runtime_error("the loudness meter takes no sound of " + std::to_string(sound.channels) +
                                 " channels at " + std::to_string(sound.sampleRate) + " Hz");
    double range = 0.0;
    ebur128_loudness_range(state.get(), &range);
    return range;
}

double tenSecondSpread(const sSamples& sound)
{
    const size_t blockFrames = size_t(kSpreadBlockSeconds * sound.sampleRate);
    std::vector<double> levels;
    sSamples block{sound.channels, sound.sampleRate, {}};
    for (size_t first = 0; blockFrames > 0 && first + blockFrames <= sound.frames(); first += blockFrames)
    {
        const auto from = sound.samples.begin() + long(first * sound.channels);
        block.samples.assign(from, from + long(blockFrames * sound.channels));
        const double level = loudness(block);
        if (std::isfinite(level))
            levels.push_back(level);
    }
    if (levels.size() < 2)
        return 0.0;
    double mean = 0.0;
    for (const double level : levels)
        mean += level / double(levels.size());
    double variance = 0.0;
    for (const double level : levels)
        variance += (level - mean) * (level - mean) / double(levels.size());
    return std::sqrt(variance);
}

double sideToMid(const sSamples& sound)
{
    if (sound.channels != 2)
        return -HUGE_VAL;
    double side = 0.0;
    double mid = 0.0;
    for (size_t frame = 0; frame < sound.frames(); ++frame)
    {
        const double left = sound.samples[frame * 2];
        const double right = sound.samples[frame * 2 + 1];
        side += (left - right) * (left - right);
        mid += (left + right) * (left + right);
    }
    return mid > 0.0 ? powerDb(side / mid) : -HUGE_VAL;
}

// A biquad high-pass (the cookbook's form) of the given quality.
class cHighPass
{
public:
    cHighPass(double frequency, double quality, uint32_t sampleRate)
    {
        const double w = 2.0 * std::numbers::pi * frequency / double(sampleRate);
        const double alpha = std::sin(w) / (2.0 * quality);
        const double a0 = 1.0 + alpha;
        m_b = {(1.0 + std::cos(w)) / 2.0 / a0, -(1.0 + std::cos(w)) / a0, (1.0 + std::cos(w)) / 2.0 / a0};
        m_a = {-2.0 * std::cos(w) / a0, (1.0 - alpha) / a0};
    }
    double operator()(double x)
    {
        const double y = m_b[0] * x + m_b[1] * m_x[0] + m_b[2] * m_x[1] - m_a[0] * m_y[0] - m_a[1] * m_y[1];
        m_x = {x, m_x[0]};
        m_y = {y, m_y[0]};
        return y;
    }

private:
    std::array<double, 3> m_b{};
    std::array<double, 2> m_a{};
    std::array<double, 2> m_x{};
    std::array<double, 2> m_y{};
};

// A fourth-order Butterworth high-pass: two biquads.
class cButterworthHighPass
{
public:
    cButterworthHighPass(double frequency, uint32_t sampleRate)
        : m_first(frequency, 0.5412, sampleRate), m_second(frequency, 1.3066, sampleRate)
    {}
    double operator()(double x) { return m_second(m_first(x)); }

private:
    cHighPass m_first;
    cHighPass m_second;
};

double monoAt(const sSamples& sound, size_t frame)
{
    double value = 0.0;
    for (uint32_t channel = 0; channel < sound.channels; ++channel)
        value += sound.samples[frame * sound.channels + channel] / double(sound.channels);
    return value;
}

// The channels' mean, through a fourth-order Butterworth high-pass at 5 kHz, against the mean's power.
double above5kHz(const sSamples& sound)
{
    cButterworthHighPass highPass(kHighFrequency, sound.sampleRate);
    double high = 0.0;
    double all = 0.0;
    for (size_t frame = 0; frame < sound.frames(); ++frame)
    {
        const double value = monoAt(sound, frame);
        const double filtered = highPass(value);
        high += filtered * filtered;
        all += value * value;
    }
    return all > 0.0 ? powerDb(high / all) : -HUGE_VAL;
}

// Frames (46 ms, half overlapping) whose spectrum reaches over 12 kHz within 40 dB of the strongest
// bin of the whole track; a stroke is such a frame after one that does not.
double highStrokesPerMinute(const sSamples& sound)
{
    std::vector<double> highest;
    double strongest = 0.0;
    forEachPowerSpectrum(sound, kStrokeFrameSeconds, [&](const std::vector<double>& power, double binHz) {
        const auto first = size_t(kStrokeFrequency / binHz);
        double high = 0.0;
        for (size_t bin = 0; bin < power.size(); ++bin)
        {
            strongest = std::max(strongest, power[bin]);
            if (bin >= first)
                high = std::max(high, power[bin]);
        }
        highest.push_back(high);
    });
    if (highest.empty() || sound.seconds() <= 0.0)
        return 0.0;
    const double threshold = strongest * std::pow(10.0, -kStrokeUnderPeakDb / 10.0);
    int strokes = 0;
    bool over = false;
    for (const double power : highest)
    {
        strokes += power > threshold && !over ? 1 : 0;
        over = power > threshold;
    }
    return double(strokes) * 60.0 / sound.seconds();
}

// The level (dB of full scale power) of each whole 100 ms window, all channels.
std::vector<double> envelope(const sSamples& sound)
{
    const size_t windowFrames = std::max<size_t>(1, size_t(kEnvelopeSeconds * sound.sampleRate));
    std::vector<double> levels;
    for (size_t first = 0; first + windowFrames <= sound.frames(); first += windowFrames)
    {
        double power = 0.0;
        for (size_t k = first * sound.channels; k < (first + windowFrames) * sound.channels; ++k)
            power += double(sound.samples[k]) * sound.samples[k];
        levels.push_back(powerDb(power / double(windowFrames * sound.channels) + 1e-20));
    }
    return levels;
}

void measureEnding(const sSamples& sound, sMusicShape& shape)
{
    const std::vector<double> levels = envelope(sound);
    if (levels.empty())
        return;
    const double loudest = *std::max_element(levels.begin(), levels.end());
    std::vector<double> sounding;
    for (const double level : levels)
        if (level >= loudest - 30.0)
            sounding.push_back(level);
    const double body = median(sounding);
    const auto lastAt = [&levels](double level) {
        size_t last = levels.size();
        while (last > 0 && levels[last - 1] < level)
            --last;
        return last;
    };
    const size_t bodyEnd = lastAt(body - kBodyWithinDb);
    const size_t releaseEnd = lastAt(body - kReleasedDb);
    shape.releaseSeconds = double(releaseEnd - bodyEnd) * kEnvelopeSeconds;
    shape.silenceSeconds = sound.seconds() - double(releaseEnd) * kEnvelopeSeconds;
}

} // namespace

sMusicShape musicShape(const sSamples& sound)
{
    sMusicShape shape;
    shape.loudnessRange = loudnessRange(sound);
    shape.tenSecondSpread = tenSecondSpread(sound);
    shape.sideToMid = sideToMid(sound);
    shape.above5kHz = above5kHz(sound);
    shape.highStrokesPerMinute = highStrokesPerMinute(sound);
    measureEnding(sound, shape);
    return shape;
}

std::string describeShape(const sMusicShape& shape)
{
    return figure("loudness range %.1f LU", shape.loudnessRange) +
           figure(", 10-s loudness spread %.1f LU", shape.tenSecondSpread) +
           figure(", side %.1f dB of the mid", shape.sideToMid) + figure(", %.1f dB above 5 kHz", shape.above5kHz) +
           figure(", %.1f strokes a minute above 12 kHz", shape.highStrokesPerMinute) +
           figure(", release %.1f s", shape.releaseSeconds) + figure(" then %.1f s of silence", shape.silenceSeconds);
}

std::vector<std::string> judgeMusic(const std::string& family, const std::vector<sMeasuredShape>& tracks,
                                    const sMusicTargets& targets)
{
    std::vector<std::string> failures;
    for (const sMeasuredShape& track : tracks)
    {
        if (targets.loudnessRangeMin && !(track.shape.loudnessRange >= *targets.loudnessRangeMin))
            failures.push_back(track.file + figure(": loudness range %.1f LU", track.shape.loudnessRange) +
                               figure(", at least %.1f", *targets.loudnessRangeMin));
        if (targets.highStrokesPerMinuteMax && !(track.shape.highStrokesPerMinute <= *targets.highStrokesPerMinuteMax))
            failures.push_back(track.file +
                               figure(": %.1f strokes a minute above 12 kHz", track.shape.highStrokesPerMinute) +
                               figure(", at most %.1f", *targets.highStrokesPerMinuteMax));
        if (targets.silenceMax && !(track.shape.silenceSeconds <= *targets.silenceMax))
            failures.push_back(track.file +
                               figure(": %.1f s of silence after the release", track.shape.silenceSeconds) +
                               figure(", at most %.1f", *targets.silenceMax));
    }
    if (tracks.empty())
        return failures;
    const auto checkMedian = [&](const std::optional<double>& least, double sMusicShape::*value, const char* what,
                                 const char* unit, const std::optional<double>& most = std::nullopt) {
        std::vector<double> values;
        for (const sMeasuredShape& track : tracks)
            values.push_back(track.shape.*value);
        const double middle = median(values);
        if (least && !(middle >= *least))
            failures.push_back("[" + family + "] median " + what + figure(" %.1f ", middle) + unit +
                               figure(", at least %.1f", *least));
        if (most && !(middle <= *most))
            failures.push_back("[" + family + "] median " + what + figure(" %.1f ", middle) + unit +
                               figure(", at most %.1f", *most));
    };
    checkMedian(targets.loudnessRangeMedianMin, &sMusicShape::loudnessRange, "loudness range", "LU");
    checkMedian(targets.tenSecondSpreadMedianMin, &sMusicShape::tenSecondSpread, "10-s loudness spread", "LU");
    checkMedian(targets.sideToMidMedianMin, &sMusicShape::sideToMid, "side against the mid", "dB");
    checkMedian(targets.above5kHzMedianMin, &sMusicShape::above5kHz, "power above 5 kHz", "dB",
                targets.above5kHzMedianMax);
    checkMedian(targets.releaseMedianMin, &sMusicShape::releaseSeconds, "release", "s");
    return failures;
}

} // namespace soundcheck
