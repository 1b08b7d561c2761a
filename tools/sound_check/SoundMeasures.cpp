/*
 * Measures one decoded sound in two ways. Loudness and true peak come from a libebur128 meter fed
 * with the interleaved samples; the levels, the tone share and the onsets come from power spectra
 * of the channels' average. The spectral measures choose a frame length, pass a callback to
 * forEachSpectrum and reduce what it collects to one or two figures. Edges are read straight from
 * the samples, and strongestPeriod works on any row of values.
 */
#include "tools/sound_check/SoundMeasures.h"

#include "tools/sound_check/Fourier.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <memory>
#include <numbers>
#include <stdexcept>

namespace soundcheck {

namespace {

// Amplitude 1 gives 0 dB, 0.5 about -6 dB, and 0 gives minus infinity, which the callers let
// through for silence.
double toDb(double amplitude) { return 20.0 * std::log10(amplitude); }

struct sMeterDeleter
{
    // ebur128_destroy takes the address of the pointer and clears it; here that is the parameter's
    // own copy.
    void operator()(ebur128_state* state) const { ebur128_destroy(&state); }
};
using Meter = std::unique_ptr<ebur128_state, sMeterDeleter>;

// A meter fed with the sound `times` times end to end.
Meter meter(const sSamples& sound, int mode, size_t times)
{
    Meter state(ebur128_init(sound.channels, sound.sampleRate, mode));
    if (!state)
        throw std::runtime_error("the loudness meter takes no sound of " + std::to_string(sound.channels) +
                                 " channels at " + std::to_string(sound.sampleRate) + " Hz");
    // One meter takes every repeat, so its filters and gating blocks run on across the joins as in
    // one long sound.
    for (size_t time = 0; time < times; ++time)
        if (ebur128_add_frames_float(state.get(), sound.samples.data(), sound.frames()) != EBUR128_SUCCESS)
            throw std::runtime_error("the loudness meter refused the samples");
    return state;
}

// The power of two nearest above the frames of that many seconds.
size_t frameSizeOf(double seconds, uint32_t sampleRate)
{
    // Doubles from 64 until the time is covered: 0.046 s at 22050 Hz is 1014.3 frames, so the size
    // becomes 1024.
    size_t size = 64;
    while (double(size) < seconds * sampleRate)
        size <<= 1;
    return size;
}

// The frames a sound's spectra are taken of.
struct sFraming
{
    size_t frameSize = 0;
    double binHz = 0.0;

    // A real signal's spectrum mirrors itself above half the sample rate, so 1024 frames leave 513
    // distinct bins, 0 to 512.
    size_t bins() const { return frameSize / 2 + 1; }
    double frequencyOf(size_t bin) const { return double(bin) * binHz; }
};

sFraming framing(const sSamples& sound, double frameSeconds)
{
    sFraming out;
    out.frameSize = frameSizeOf(frameSeconds, sound.sampleRate);
    out.binHz = double(sound.sampleRate) / double(out.frameSize);
    return out;
}

// Calls `take` with the one-sided power spectrum (bins 0 to size / 2) of each Hann-windowed frame of
// the framing, half overlapping, that fits in the sound (one padded with silence when none does);
// scaled so that the bins of a frame sum to the mean square of its signal.
void forEachSpectrum(const sSamples& sound, const sFraming& framing,
                     const std::function<void(const std::vector<double>&)>& take)
{
    const size_t size = framing.frameSize;
    const std::vector<double> signal = mono(sound);
    std::vector<double> window(size);
    double windowPower = 0.0;
    for (size_t n = 0; n < size; ++n)
    {
        // Dividing by size rather than size - 1 makes the window periodic, so half-overlapping
        // windows add up to a constant 1.
        window[n] = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * double(n) / double(size));
        windowPower += window[n] * window[n];
    }
    // An unscaled transform's squared magnitudes sum to size times the windowed signal's energy.
    // Dividing by size and by the window's own power leaves a mean square.
    const double scale = 1.0 / (double(size) * windowPower);
    const FourierTransform transform(size);
    std::vector<std::complex<double>> values(size);
    std::vector<double> power(framing.bins());
    // The test for start 0 gives even an empty sound one frame. Later frames must fit whole: with
    // 2500 samples and a size of 1024 the starts are 0, 512 and 1024, and the samples from 2048 on
    // are not measured.
    for (size_t start = 0; start == 0 || start + size <= signal.size(); start += size / 2)
    {
        for (size_t n = 0; n < size; ++n)
            values[n] = start + n < signal.size() ? signal[start + n] * window[n] : 0.0;
        transform.forward(values);
        for (size_t bin = 0; bin < power.size(); ++bin)
        {
            // Bin 0 and the bin at half the sample rate have no mirror image; the others are
            // doubled to include theirs.
            const bool edge = bin == 0 || bin == size / 2;
            power[bin] = std::norm(values[bin]) * scale * (edge ? 1.0 : 2.0);
        }
        // The same vector is refilled for the next frame, so a callback must copy what it wants to
        // keep.
        take(power);
    }
}

// The A-weighting's power gain at a frequency (IEC 61672, 0 dB at 1 kHz).
double aWeighting(double frequency)
{
    const double f2 = frequency * frequency;
    const double response =
        12194.0 * 12194.0 * f2 * f2 /
        ((f2 + 20.6 * 20.6) * std::sqrt((f2 + 107.7 * 107.7) * (f2 + 737.9 * 737.9)) * (f2 + 12194.0 * 12194.0));
    // The response is an amplitude, so it is squared to weight power; the factor adds the 2 dB
    // that bring 1 kHz to 0 dB.
    return response * response * std::pow(10.0, 2.0 / 10.0);
}

constexpr double kLevelFrameSeconds = 0.093;
// Relative to the loudest frame's power: -30 dB is a thousandth of it.
constexpr double kSoundingDb = -30.0;

constexpr double kToneFrameSeconds = 0.37;
constexpr double kToneLowestHz = 20.0;
constexpr double kToneHalfWidthHz = 10.0;
constexpr double kOnsetFrameSeconds = 0.046;
// The rise of quiet frames is measured against this share of the loudest frame's magnitude.
constexpr double kOnsetFloor = 1e-3;
constexpr size_t kOnsetNeighbours = 2;

} // namespace

// Channels in opposite phase cancel here, so a stereo sound can measure quieter in its spectrum
// than in its loudness. With no channels there are no frames and nothing is divided.
std::vector<double> mono(const sSamples& sound)
{
    std::vector<double> out(sound.frames());
    for (size_t frame = 0; frame < out.size(); ++frame)
    {
        double sum = 0.0;
        for (uint32_t channel = 0; channel < sound.channels; ++channel)
            sum += sound.samples[frame * sound.channels + channel];
        out[frame] = sum / sound.channels;
    }
    return out;
}

double loudness(const sSamples& sound)
{
    if (sound.frames() == 0)
        return -HUGE_VAL;
    // A sound of 0.15 s is played ceil(2 / 0.15) = 14 times, which makes 2.1 s. The return above
    // keeps an empty sound from dividing by zero.
    const size_t times =
        sound.seconds() >= kShortestIntegratedSeconds ? 1 : size_t(std::ceil(kRepeatedSeconds / sound.seconds()));
    const Meter state = meter(sound, EBUR128_MODE_I, times);
    double lufs = -HUGE_VAL;
    ebur128_loudness_global(state.get(), &lufs);
    return lufs;
}

// Takes the highest channel rather than a mix, because one channel alone can exceed the limit. The
// result can be above 0 dBTP, and is minus infinity for silence.
double truePeak(const sSamples& sound)
{
    const Meter state = meter(sound, EBUR128_MODE_TRUE_PEAK, 1);
    double highest = 0.0;
    for (uint32_t channel = 0; channel < sound.channels; ++channel)
    {
        double peak = 0.0;
        ebur128_true_peak(state.get(), channel, &peak);
        highest = std::max(highest, peak);
    }
    return toDb(highest);
}

sEdges edges(const sSamples& sound, double rampMs)
{
    const size_t frames = sound.frames();
    const auto peakOf = [&](size_t first, size_t count) {
        double peak = 0.0;
        for (size_t k = first * sound.channels; k < (first + count) * sound.channels; ++k)
            peak = std::max(peak, double(std::fabs(sound.samples[k])));
        return peak;
    };
    // An empty sound keeps 0 dB in every field, which ramps() does not accept.
    sEdges out;
    if (frames == 0)
        return out;
    // A ramp of 20 ms at 22050 Hz has a quarter of 110 frames. At least one frame is looked at and
    // at most the whole sound; the clamp needs frames to be 1 or more, hence the return before it.
    const size_t quarter = std::clamp(size_t(std::lround(rampMs / 4.0 * sound.sampleRate / 1000.0)), size_t(1), frames);
    const double peak = peakOf(0, frames);
    out.firstSample = toDb(peakOf(0, 1));
    out.lastSample = toDb(peakOf(frames - 1, 1));
    out.startPeak = toDb(peakOf(0, quarter) / peak);
    out.endPeak = toDb(peakOf(frames - quarter, quarter) / peak);
    return out;
}

// A linear fade of exactly the ramp time reaches a quarter of its height in the first quarter,
// about -12 dB, and so stays under the -10 dB limit. Keep the negated form of the comparisons: NaN
// would fail a plain "<=".
bool ramps(const sEdges& edges, double edgeSampleDb)
{
    // NaN (a silent sound's quarters against its silent peak) passes: silence does not click.
    return !(edges.firstSample > edgeSampleDb) && !(edges.lastSample > edgeSampleDb) &&
           !(edges.startPeak > kRampQuarterDb) && !(edges.endPeak > kRampQuarterDb);
}

sLevels levels(const sSamples& sound)
{
    const sFraming frames = framing(sound, kLevelFrameSeconds);
    std::vector<double> aWeights(frames.bins());
    for (size_t bin = 0; bin < aWeights.size(); ++bin)
        aWeights[bin] = aWeighting(frames.frequencyOf(bin));
    // Each frame's power: all of it, under 150 Hz, A-weighted.
    struct sFramePower
    {
        double all = 0.0;
        double low = 0.0;
        double weighted = 0.0;
    };
    // The frames are stored first because the threshold depends on the loudest one, known only
    // after the last spectrum.
    std::vector<sFramePower> powers;
    double loudest = 0.0;
    forEachSpectrum(sound, frames, [&](const std::vector<double>& power) {
        sFramePower frame;
        for (size_t bin = 0; bin < power.size(); ++bin)
        {
            frame.all += power[bin];
            frame.low += frames.frequencyOf(bin) < kLowFrequency ? power[bin] : 0.0;
            frame.weighted += power[bin] * aWeights[bin];
        }
        loudest = std::max(loudest, frame.all);
        powers.push_back(frame);
    });
    sFramePower sounding;
    size_t count = 0;
    // In a silent sound no frame counts, so the level becomes minus infinity and the low share 0.
    for (const sFramePower& frame : powers)
        if (loudest > 0.0 && frame.all >= loudest * std::pow(10.0, kSoundingDb / 10.0))
        {
            sounding.all += frame.all;
            sounding.low += frame.low;
            sounding.weighted += frame.weighted;
            ++count;
        }
    sLevels out;
    out.aWeighted = count ? 10.0 * std::log10(sounding.weighted / double(count)) : -HUGE_VAL;
    // A ratio of sums, not a mean of the frames' ratios, so louder frames weigh more.
    out.lowShare = sounding.all > 0.0 ? sounding.low / sounding.all : 0.0;
    return out;
}

double toneShare(const sSamples& sound)
{
    const sFraming frames = framing(sound, kToneFrameSeconds);
    std::vector<double> average(frames.bins(), 0.0);
    forEachSpectrum(sound, frames, [&](const std::vector<double>& power) {
        // The sum is never divided by the number of frames, as only ratios of its bins are used.
        for (size_t bin = 0; bin < power.size(); ++bin)
            average[bin] += power[bin];
    });
    // Rounded up to stay at or above 20 Hz: at 22050 Hz a frame has 8192 samples and a bin is 2.69
    // Hz wide, so the search starts at bin 8, or 21.5 Hz.
    const size_t lowest = size_t(std::ceil(kToneLowestHz / frames.binHz));
    if (lowest >= average.size())
        return 0.0;
    const auto strongest = std::max_element(average.begin() + long(lowest), average.end());
    const double strongestHz = frames.frequencyOf(size_t(strongest - average.begin()));
    double near = 0.0;
    double all = 0.0;
    for (size_t bin = lowest; bin < average.size(); ++bin)
    {
        all += average[bin];
        // With bins of 2.69 Hz this takes the strongest bin and three on either side.
        if (std::fabs(frames.frequencyOf(bin) - strongestHz) <= kToneHalfWidthHz)
            near += average[bin];
    }
    return all > 0.0 ? near / all : 0.0;
}

double onsetsPerMinute(const sSamples& sound)
{
    if (sound.frames() == 0)
        return 0.0;
    const sFraming frames = framing(sound, kOnsetFrameSeconds);
    // Starts as silence, so the whole magnitude of the first frame counts as a rise.
    std::vector<double> previous(frames.bins(), 0.0);
    std::vector<double> rises;
    std::vector<double> magnitudes;
    forEachSpectrum(sound, frames, [&](const std::vector<double>& power) {
        double rise = 0.0;
        double magnitude = 0.0;
        for (size_t bin = 0; bin < power.size(); ++bin)
        {
            const double value = std::sqrt(power[bin]);
            // Only bins that grow add to the rise; a decaying one does not cancel another's
            // attack.
            rise += std::max(0.0, value - previous[bin]);
            magnitude += value;
            previous[bin] = value;
        }
        rises.push_back(rise);
        magnitudes.push_back(magnitude);
    });
    // The share of the loudest frame keeps faint noise in near silence from looking like a large
    // rise, and 1e-12 keeps a silent sound from dividing 0 by 0. There is at least one frame, so
    // the maximum exists.
    const double floor = kOnsetFloor * *std::max_element(magnitudes.begin(), magnitudes.end()) + 1e-12;
    std::vector<double> flux(rises.size());
    for (size_t frame = 0; frame < flux.size(); ++frame)
        flux[frame] = rises[frame] / (magnitudes[frame] + floor);
    size_t onsets = 0;
    for (size_t frame = 0; frame < flux.size(); ++frame)
    {
        // Compared before subtracting, since the unsigned index would wrap below 0.
        const size_t first = frame > kOnsetNeighbours ? frame - kOnsetNeighbours : 0;
        const size_t last = std::min(flux.size() - 1, frame + kOnsetNeighbours);
        const bool highest = std::all_of(flux.begin() + long(first), flux.begin() + long(last) + 1,
                                         [&](double other) { return other <= flux[frame]; });
        onsets += flux[frame] >= kOnsetFlux && highest ? 1 : 0;
    }
    // Three onsets in 1.5 s make 120 per minute.
    return double(onsets) / (sound.seconds() / 60.0);
}

void forEachPowerSpectrum(const sSamples& sound, double frameSeconds,
                          const std::function<void(const std::vector<double>&, double)>& take)
{
    const sFraming frames = framing(sound, frameSeconds);
    forEachSpectrum(sound, frames, [&](const std::vector<double>& power) { take(power, frames.binHz); });
}

// The caller must keep start + length within the values. Lags of `length` or more have no pairs
// and are passed over.
sPeriod strongestPeriod(const std::vector<double>& values, size_t start, size_t length, size_t shortest, size_t longest)
{
    sPeriod best;
    for (size_t lag = shortest; lag <= longest; ++lag)
    {
        double product = 0.0;
        double first = 0.0;
        double second = 0.0;
        for (size_t index = start; index + lag < start + length; ++index)
        {
            // Both values of a pair lie inside the stretch, so longer lags have fewer pairs. Each
            // side's own energy is summed over the same pairs to keep lags comparable.
            product += values[index] * values[index + lag];
            first += values[index] * values[index];
            second += values[index + lag] * values[index + lag];
        }
        // Strictly greater, so of equally good lags the shortest stays: a period rather than its
        // multiple. Negative correlation never beats the initial 0, and the lag then stays 0.
        if (first > 0.0 && second > 0.0 && product / std::sqrt(first * second) > best.likeness)
            best = {product / std::sqrt(first * second), lag};
    }
    return best;
}

} // namespace soundcheck
