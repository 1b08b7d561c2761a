/*
 * Judges how voice-like a recording is by cutting it into overlapping frames and looking for a
 * repeating period in each one loud enough. Frames found voiced then have the formant band
 * examined at the same place and near the same period. The figures cover the stretch from the
 * first to the last sounding frame. combinedVoiceFigures merges the figures of several lines into
 * one set.
 */
#include "tools/sound_check/VoiceMeasures.h"

#include "tools/sound_check/DesignChecks.h"
#include "tools/sound_check/MixMeasures.h"
#include "tools/sound_check/SoundMeasures.h"

#include <algorithm>
#include <cmath>

namespace soundcheck {

namespace {

// A sum rather than a mean: its results are compared only between stretches of equal length.
double energyOf(const std::vector<double>& samples, size_t start, size_t length)
{
    double energy = 0.0;
    for (size_t index = start; index < start + length; ++index)
        energy += samples[index] * samples[index];
    return energy;
}

} // namespace

sVoiceFigures voiceFigures(const sSamples& sound)
{
    sVoiceFigures figures;
    figures.highShare = bandShare(sound, kVoiceHighHz, 1e9);
    const std::vector<double> samples = mono(sound);
    const std::vector<double> formants = mono(bandPassed(sound, kFormantLowHz, kFormantHighHz));
    const double rate = sound.sampleRate;
    const auto length = size_t(kVoiceFrameSeconds * rate);
    const auto hop = size_t(kVoiceHopSeconds * rate);
    // Periods are sought between 500 Hz and 40 Hz: at 22050 Hz that is lags of 44 to 551 samples.
    const auto shortest = size_t(rate / 500.0);
    const auto longest = size_t(rate / 40.0);
    // The formants' band is measured at lags within 50 us of the period: a sample or two either way.
    const auto nearLags = std::max<size_t>(1, size_t(std::lround(rate * kFormantLagSeconds)));
    std::vector<double> energies;
    // Only whole frames count, so a sound shorter than one frame returns with just its high share
    // filled in, as does a silent one.
    for (size_t start = 0; start + length <= samples.size(); start += hop)
        energies.push_back(energyOf(samples, start, length));
    if (energies.empty())
        return figures;
    const double loudest = *std::max_element(energies.begin(), energies.end());
    if (loudest <= 0.0)
        return figures;
    const double floor = loudest * std::pow(10.0, kVoiceSoundingDb / 10.0);
    // Start beyond the end and at 0, so that the first sounding frame sets both.
    size_t first = energies.size();
    size_t last = 0;
    for (size_t index = 0; index < energies.size(); ++index)
        if (energies[index] >= floor)
        {
            first = std::min(first, index);
            last = index;
        }
    bool wasVoiced = false;
    double aperiodic = 0.0;
    double voicedEnergy = 0.0;
    double formantEnergy = 0.0;
    double formantLikeness = 0.0;
    int voicedFrames = 0;
    for (size_t index = first; index <= last; ++index)
    {
        bool voiced = false;
        // A frame below the floor inside the stretch counts as unvoiced, so a pause between two
        // voiced frames adds two voicing changes.
        if (energies[index] >= floor)
        {
            const sPeriod period = strongestPeriod(samples, index * hop, length, shortest, longest);
            voiced = period.likeness >= kVoicedCorrelation;
            if (voiced)
            {
                aperiodic += 1.0 - period.likeness;
                ++voicedFrames;
                voicedEnergy += energies[index];
                formantEnergy += energyOf(formants, index * hop, length);
                // The full signal decides the period; the formant band is only asked how well it
                // repeats there. A lag found above is at least `shortest`, far larger than
                // nearLags, so the subtraction does not wrap.
                formantLikeness +=
                    strongestPeriod(formants, index * hop, length, period.lag - nearLags, period.lag + nearLags)
                        .likeness;
            }
        }
        // The first frame has no predecessor, so starting voiced is not a change.
        if (index > first && voiced != wasVoiced)
            ++figures.voicingChanges;
        wasVoiced = voiced;
    }
    // Counted in hops, both ends included: frames 3 to 12 make 10 hops.
    figures.seconds = double(last - first + 1) * kVoiceHopSeconds;
    figures.voicedSeconds = voicedFrames * kVoiceHopSeconds;
    figures.voicingChangesPerSecond = figures.voicingChanges / figures.seconds;
    figures.aperiodicity = voicedFrames ? aperiodic / voicedFrames : 0.0;
    // Total energies are divided, so loud frames weigh more here, while aperiodicity and formant
    // periodicity count each voiced frame equally.
    figures.formantShare = voicedEnergy > 0.0 ? formantEnergy / voicedEnergy : 0.0;
    figures.formantPeriodicity = voicedFrames ? formantLikeness / voicedFrames : 0.0;
    return figures;
}

// Per-voice figures are weighted by voiced time: an aperiodicity of 0.1 over 3 s and 0.3 over 1 s
// give 0.15.
sVoiceFigures combinedVoiceFigures(const std::vector<sVoiceFigures>& lines)
{
    sVoiceFigures all;
    std::vector<double> highShares;
    double aperiodic = 0.0;
    double formantShare = 0.0;
    double formantPeriodicity = 0.0;
    for (const sVoiceFigures& line : lines)
    {
        formantShare += line.formantShare * line.voicedSeconds;
        formantPeriodicity += line.formantPeriodicity * line.voicedSeconds;
        highShares.push_back(line.highShare);
        all.seconds += line.seconds;
        all.voicedSeconds += line.voicedSeconds;
        all.voicingChanges += line.voicingChanges;
        aperiodic += line.aperiodicity * line.voicedSeconds;
    }
    if (!highShares.empty())
    {
        // The median keeps one hissing line from moving the result: 0.1, 0.2 and 0.9 give 0.2.
        std::sort(highShares.begin(), highShares.end());
        const size_t middle = highShares.size() / 2;
        all.highShare = highShares.size() % 2 ? highShares[middle] : 0.5 * (highShares[middle - 1] + highShares[middle]);
    }
    // Total changes over total time, not a mean of the lines' rates: 6 changes in 2 s and none in
    // 4 s give 1 per second.
    all.voicingChangesPerSecond = all.seconds > 0.0 ? all.voicingChanges / all.seconds : 0.0;
    all.aperiodicity = all.voicedSeconds > 0.0 ? aperiodic / all.voicedSeconds : 0.0;
    all.formantShare = all.voicedSeconds > 0.0 ? formantShare / all.voicedSeconds : 0.0;
    all.formantPeriodicity = all.voicedSeconds > 0.0 ? formantPeriodicity / all.voicedSeconds : 0.0;
    return all;
}

} // namespace soundcheck
