/*
 * Measures recorded sounds and reports where they miss the figures a settings file sets for them.
 * The targets are read first, section by section, into one structure; judging then matches the
 * file list against each section's patterns, loads the matching sounds, measures them and
 * compares. A second pass reduces takes to timbres and compares them in pairs, so that differently
 * named sounds which come too close are found. The measuring functions keep no state between calls
 * and work from the samples alone. Results leave as text: failures in the returned list, measured
 * figures in the caller's report.
 */
#include "tools/sound_check/DesignChecks.h"

#include "tools/picture_maker/IniValues.h"
#include "tools/sound_check/SoundCheck.h"
#include "tools/sound_check/SoundFiles.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <list>
#include <stdexcept>

namespace soundcheck {

namespace {

// This section name is reserved: readDesignTargets reads it as settings for the pairwise
// comparison, not as a design.
constexpr const char* kDistinctSection = "DISTINCT";

constexpr double kEnvelopeWindowSeconds = 0.002;
constexpr double kNoiseFrameSeconds = 0.093;
constexpr double kNoiseNeighbourHz = 350.0;
// The floor a peak stands over: the median of its neighbours.
constexpr double kNoiseFloorShare = 0.5;
// As a power ratio this is 10^1.5, so a peak holds about 32 times the power of its floor.
constexpr double kPeakOverFloorDb = 15.0;
// Three bins on either side are marked with the peak, up to seven in all, so that the skirts of a
// tone do not count as noise.
constexpr size_t kPeakHalfWidthBins = 3;
constexpr double kTimbreFrameSeconds = 0.023;
constexpr double kTimbreLowestHz = 63.0;
// Bands 0 to 24 in thirds of an octave: the last is centred on 63 * 2^(24/3) = 16128 Hz.
constexpr int kTimbreBands = 25;
// Frames whose total lies more than 30 dB under the loudest frame (a thousandth of its power) are
// left out of the timbre.
constexpr double kTimbreSoundingDb = -30.0;
// Added to each band before the logarithm, so an empty band reads about 50 dB under the loudest
// frame instead of minus infinity, and differences in near-silence stay small.
constexpr double kTimbreFloorDb = -50.0;
constexpr size_t kNearestReported = 8;

// Refuses a list that is not exactly three numbers, or whose low edge is not below its high edge.
// The negated comparison also catches an edge that is not a number.
sBandShare bandOf(const pictures::cIniValues& ini, const char* section, const std::string& key)
{
    const std::vector<float> values = ini.numbers(section, key.c_str());
    if (values.size() != 3 || !(values[0] < values[1]))
        throw std::runtime_error(ini.where(section, key.c_str()) + ": not \"low Hz, high Hz, share\"");
    return {values[0], values[1], values[2]};
}

// The patterns of every key of the section that starts with "files".
std::vector<std::string> patternsOf(const pictures::cIniValues& ini, const RBS::String& section)
{
    // Patterns may be spread over several keys, such as "files" and "files_more", and each key may
    // hold several. A key like "spectra_files" does not start with the prefix and so stays out of
    // this list.
    std::vector<std::string> patterns;
    std::list<RBS::String> keys;
    ini.ini().getKeys(section, keys);
    const std::string name = section.toStdString();
    for (const RBS::String& key : keys)
        if (key.toStdString().starts_with("files"))
            for (std::string& pattern : ini.parts(name.c_str(), key.toStdString().c_str()))
                patterns.push_back(std::move(pattern));
    if (patterns.empty())
        throw std::runtime_error(ini.where(name.c_str(), "files") + ": no patterns");
    return patterns;
}

// The result keeps the order of `files`, and a file that fits several patterns is taken once per
// entry, since the search stops at the first fit.
std::vector<std::string> matching(const std::vector<std::string>& patterns, const std::vector<std::string>& files)
{
    std::vector<std::string> out;
    for (const std::string& file : files)
        if (std::any_of(patterns.begin(), patterns.end(),
                        [&](const std::string& pattern) { return matchesGlob(pattern, file); }))
            out.push_back(file);
    return out;
}

// Walks the length of `a`, so `b` must be at least as long; timbre() ensures this by giving each
// list kTimbreBands entries. Differences of 3 and 4 dB give sqrt((9 + 16) / 2) = 3.54 dB.
double rootMeanSquareDifference(const std::vector<double>& a, const std::vector<double>& b)
{
    double sum = 0.0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += (a[i] - b[i]) * (a[i] - b[i]);
    return a.empty() ? 0.0 : std::sqrt(sum / double(a.size()));
}

// The figures of one file against its design.
void judgeFile(const std::string& file, const sDesign& design, const sSamples& sound,
               std::vector<std::string>& failures, std::vector<std::string>& report)
{
    const std::string where = file + " (" + design.name + "): ";
    std::string line = file + " [" + design.name + "]" + figure(" %.3f s", sound.seconds());
    // Adds the figure to the report line with or without a limit, then compares if there is one. A
    // value equal to the limit passes; writing the test as a negated <= makes a value that is not
    // a number fail. `format` starts with a space because it follows both `what` and ", at most",
    // as in "decay 120.0 ms, at most 80.0 ms".
    const auto atMost = [&](const char* what, const char* format, double value, std::optional<double> limit) {
        line += std::string(", ") + what + figure(format, value);
        if (limit && !(value <= *limit))
            failures.push_back(where + what + figure(format, value) +
                               figure((", at most" + std::string(format)).c_str(), *limit));
    };
    const auto atLeast = [&](const char* what, const char* format, double value, std::optional<double> limit) {
        line += std::string(", ") + what + figure(format, value);
        if (limit && !(value >= *limit))
            failures.push_back(where + what + figure(format, value) +
                               figure((", at least" + std::string(format)).c_str(), *limit));
    };
    atLeast("length", " %.3f s", sound.seconds(), design.secondsMin);
    // The upper limit is compared by hand because atMost would write the length into the report
    // line once more. The ring and noise share limits below do the same.
    if (design.secondsMax && !(sound.seconds() <= *design.secondsMax))
        failures.push_back(where + figure("length %.3f s", sound.seconds()) +
                           figure(", at most %.3f s", *design.secondsMax));
    atMost("decay", " %.1f ms", decayMs(sound), design.decayMsMax);
    // The ring is the same measure as the decay with a deeper threshold, taken when the design
    // limits it.
    if (design.ringMsMin || design.ringMsMax)
    {
        const double ring = decayMs(sound, kRingDb);
        atLeast("ring", " %.1f ms", ring, design.ringMsMin);
        if (design.ringMsMax && !(ring <= *design.ringMsMax))
            failures.push_back(where + figure("ring %.1f ms", ring) + figure(", at most %.1f ms", *design.ringMsMax));
    }
    if (design.tonalPeakDbMin || design.flatnessMax)
    {
        // One pass over the spectrum serves both figures, so both are reported even if the design
        // limits just one.
        const sSpectrumShape shape = spectrumShape(sound);
        atLeast("tonal peak", " %.1f dB", shape.tonalPeakDb, design.tonalPeakDbMin);
        atMost("flatness", " %.3f", shape.flatness, design.flatnessMax);
    }
    if (design.strokesMin)
        atLeast("strokes", " %.0f", double(strokes(sound)), design.strokesMin);
    if (design.toothPeriodicityMin)
        atLeast("tooth periodicity", " %.2f", toothPeriodicity(sound), design.toothPeriodicityMin);
    const double noise = noiseShare(sound);
    atLeast("noise share", " %.3f", noise, design.noiseShareMin);
    if (design.noiseShareMax && !(noise <= *design.noiseShareMax))
        failures.push_back(where + figure("noise share %.3f", noise) + figure(", at most %.3f", *design.noiseShareMax));
    // The upper edge of 1e9 Hz lies beyond any audio bin, so the band is open at the top.
    atMost("above 8 kHz", " %.4f", bandShare(sound, kHighBandHz, 1e9), design.highShareMax);
    if (design.toneShareMax)
        atMost("near one frequency", " %.3f", toneShare(sound), design.toneShareMax);
    // The label is built from the band's edges, for example "200-800 Hz". The temporary string
    // behind c_str() lives until the whole call has returned, which is long enough for atLeast to
    // copy it.
    for (const sBandShare& band : design.bandsAtLeast)
        atLeast((figure("%.0f", band.lowHz) + figure("-%.0f Hz", band.highHz)).c_str(), " %.4f",
                bandShare(sound, band.lowHz, band.highHz), band.share);
    for (const sBandShare& band : design.bandsAtMost)
        atMost((figure("%.0f", band.lowHz) + figure("-%.0f Hz", band.highHz)).c_str(), " %.4f",
               bandShare(sound, band.lowHz, band.highHz), band.share);
    // Pushed last, when the line holds all figures measured above; failures were added along the
    // way.
    report.push_back(line);
}

// A file with its sound name and its timbre.
struct sTake
{
    // Relative to the data folder, as it appears in the messages.
    std::string file;
    std::string name;
    sTimbre timbre;
};

std::vector<sTake> takesOf(const std::filesystem::path& dataFolder, const std::vector<std::string>& files)
{
    std::vector<sTake> takes;
    for (const std::string& file : files)
        takes.push_back({file, soundName(file), timbre(readSound(dataFolder / file))});
    return takes;
}

// Every pair of different sound names among the takes nearer than the least distance, the nearest
// pair of takes of each.
void judgeDistinct(const std::vector<sTake>& takes, double (*distanceOf)(const sTimbre&, const sTimbre&),
                   double distanceMin, const char* what, std::vector<std::string>& failures,
                   std::vector<std::string>& report)
{
    // The pointers refer to elements of `takes`, which must not change while the pairs are in use.
    struct sPair
    {
        double distance;
        const sTake* a;
        const sTake* b;
    };
    // Keyed by the two names in sorted order, so a pair met as (hit, knock) and later as (knock,
    // hit) shares one entry.
    std::map<std::pair<std::string, std::string>, sPair> nearest;
    for (size_t i = 0; i < takes.size(); ++i)
        for (size_t j = i + 1; j < takes.size(); ++j)
        {
            // Takes of one sound may be as alike as they please.
            if (takes[i].name == takes[j].name)
                continue;
            const sPair pair{distanceOf(takes[i].timbre, takes[j].timbre), &takes[i], &takes[j]};
            // minmax returns references to the two names, which is fine here because they live in
            // `takes`.
            const auto key = std::minmax(takes[i].name, takes[j].name);
            const auto found = nearest.find(key);
            if (found == nearest.end() || pair.distance < found->second.distance)
                nearest[key] = pair;
        }
    // Copied out of the map, which is ordered by name, to be ordered by distance instead.
    std::vector<sPair> pairs;
    for (const auto& [names, pair] : nearest)
        pairs.push_back(pair);
    std::sort(pairs.begin(), pairs.end(), [](const sPair& a, const sPair& b) { return a.distance < b.distance; });
    for (size_t i = 0; i < pairs.size(); ++i)
    {
        const std::string line = pairs[i].a->file + " and " + pairs[i].b->file + ": " + what +
                                 figure(" distance %.2f dB", pairs[i].distance);
        // The nearest few are reported even when they pass, to show how much room is left over the
        // limit.
        if (i < kNearestReported)
            report.push_back("nearest: " + line);
        // Not limited to the reported few: each pair of names under the distance gives a failure.
        if (!(pairs[i].distance >= distanceMin))
            failures.push_back(line + figure(", at least %.2f between different sounds", distanceMin));
    }
}

} // namespace

sDesignTargets readDesignTargets(const std::filesystem::path& file)
{
    const pictures::cIniValues ini(file);
    sDesignTargets targets;
    // Read outside the loop, so the value is asked for even when the file has no such section.
    targets.distanceMin = ini.number(kDistinctSection, "distance_min");
    std::list<RBS::String> sections;
    ini.ini().getSections(sections);
    for (const RBS::String& section : sections)
    {
        const std::string name = section.toStdString();
        if (name == kDistinctSection)
        {
            targets.distinctFiles = patternsOf(ini, section);
            // The presence of this key makes the other two needed. Without it the list stays empty
            // and judgeDesigns skips the spectra comparison.
            if (ini.has(kDistinctSection, "spectra_files"))
            {
                targets.spectrumDistinctFiles = ini.parts(kDistinctSection, "spectra_files");
                targets.spectrumDistanceMin = ini.number(kDistinctSection, "spectrum_distance_min");
                targets.spectraTimbreDistanceMin = ini.number(kDistinctSection, "spectra_timbre_distance_min");
            }
            continue;
        }
        // Points into `name`, so it is valid for this turn of the loop.
        const char* at = name.c_str();
        sDesign design;
        design.name = name;
        design.files = patternsOf(ini, section);
        // A key that is absent leaves its optional empty, which later means no check.
        design.secondsMin = optionalNumber(ini, at, "seconds_min");
        design.secondsMax = optionalNumber(ini, at, "seconds_max");
        design.decayMsMax = optionalNumber(ini, at, "decay_ms_max");
        design.noiseShareMin = optionalNumber(ini, at, "noise_share_min");
        design.noiseShareMax = optionalNumber(ini, at, "noise_share_max");
        design.highShareMax = optionalNumber(ini, at, "high_share_max");
        design.toneShareMax = optionalNumber(ini, at, "tone_share_max");
        design.ringMsMin = optionalNumber(ini, at, "ring_ms_min");
        design.ringMsMax = optionalNumber(ini, at, "ring_ms_max");
        design.tonalPeakDbMin = optionalNumber(ini, at, "tonal_peak_db_min");
        design.flatnessMax = optionalNumber(ini, at, "flatness_max");
        design.strokesMin = optionalNumber(ini, at, "strokes_min");
        design.toothPeriodicityMin = optionalNumber(ini, at, "tooth_periodicity_min");
        // Bands are found by prefix so that a design can hold several, such as "band_min_low" and
        // "band_min_mid", each with its own edges and share.
        std::list<RBS::String> keys;
        ini.ini().getKeys(section, keys);
        for (const RBS::String& key : keys)
        {
            const std::string text = key.toStdString();
            if (text.starts_with("band_min"))
                design.bandsAtLeast.push_back(bandOf(ini, at, text));
            else if (text.starts_with("band_max"))
                design.bandsAtMost.push_back(bandOf(ini, at, text));
        }
        targets.designs.push_back(std::move(design));
    }
    return targets;
}

// Returns the time to the first window at or under the threshold; a later rise is not looked at.
// If the sound never falls that far, the result is the time from its loudest window to the end of
// the envelope. Sounds shorter than one window, and silent ones, give 0.
double decayMs(const sSamples& sound, double underDb)
{
    // At 44100 Hz a window is 88 frames and the step 88 / 2 + 1 = 45, so neighbouring windows
    // overlap by about half. Ten steps then make 1000 * 450 / 44100 = 10.2 ms.
    const size_t window = std::max<size_t>(1, size_t(kEnvelopeWindowSeconds * sound.sampleRate));
    std::vector<double> envelope;
    for (size_t start = 0; start + window <= sound.frames(); start += window / 2 + 1)
    {
        double sum = 0.0;
        // Samples are interleaved, so the range is scaled by the channel count and sums the power
        // of all channels. The sum is not averaged: windows are equally long and just their ratios
        // matter.
        for (size_t k = start * sound.channels; k < (start + window) * sound.channels; ++k)
            sum += double(sound.samples[k]) * double(sound.samples[k]);
        envelope.push_back(sum);
    }
    if (envelope.empty())
        return 0.0;
    const size_t loudest = size_t(std::max_element(envelope.begin(), envelope.end()) - envelope.begin());
    const double under = envelope[loudest] * std::pow(10.0, underDb / 10.0);
    size_t quiet = loudest;
    while (quiet < envelope.size() && envelope[quiet] > under)
        ++quiet;
    return 1000.0 * double((quiet - loudest) * (window / 2 + 1)) / sound.sampleRate;
}

// Marks the tonal bins of each frame, then divides power summed over all frames, so loud frames
// weigh more than quiet ones. Silence gives 0, the same as a pure tone.
double noiseShare(const sSamples& sound)
{
    double tonal = 0.0;
    double all = 0.0;
    std::vector<double> neighbours;
    std::vector<bool> peak;
    forEachPowerSpectrum(sound, kNoiseFrameSeconds, [&](const std::vector<double>& power, double binHz) {
        // The neighbourhood in bins: with bins 10 Hz apart it reaches 35 to each side.
        const size_t reach = std::max<size_t>(1, size_t(kNoiseNeighbourHz / binHz));
        peak.assign(power.size(), false);
        // The first and last bins are skipped because each candidate is compared with the bin on
        // either side.
        for (size_t bin = 1; bin + 1 < power.size(); ++bin)
        {
            if (!(power[bin] >= power[bin - 1] && power[bin] >= power[bin + 1]))
                continue;
            const size_t first = bin > reach ? bin - reach : 0;
            const size_t last = std::min(power.size(), bin + reach + 1);
            // A copy, because nth_element reorders it. The range is cut off at the ends of the
            // spectrum, and the floor's index follows its actual size: of 71 neighbours, index 35
            // is the median.
            neighbours.assign(power.begin() + long(first), power.begin() + long(last));
            const auto floor = neighbours.begin() + long(double(neighbours.size()) * kNoiseFloorShare);
            std::nth_element(neighbours.begin(), floor, neighbours.end());
            if (power[bin] > *floor * std::pow(10.0, kPeakOverFloorDb / 10.0))
                for (size_t near = bin > kPeakHalfWidthBins ? bin - kPeakHalfWidthBins : 0;
                     near <= std::min(power.size() - 1, bin + kPeakHalfWidthBins); ++near)
                    peak[near] = true;
        }
        // Summed after all peaks are marked, so a bin near two peaks still counts once.
        for (size_t bin = 0; bin < power.size(); ++bin)
        {
            all += power[bin];
            tonal += peak[bin] ? power[bin] : 0.0;
        }
    });
    return all > 0.0 ? 1.0 - tonal / all : 0.0;
}

sSpectrumShape spectrumShape(const sSamples& sound)
{
    std::vector<double> mean;
    double binWidth = 0.0;
    forEachPowerSpectrum(sound, kNoiseFrameSeconds, [&](const std::vector<double>& power, double binHz) {
        // Zero-fills on the first frame and leaves the sums alone while the size stays the same.
        // They are not divided by the number of frames, since both figures are ratios and the
        // factor cancels.
        mean.resize(power.size(), 0.0);
        for (size_t bin = 0; bin < power.size(); ++bin)
            mean[bin] += power[bin];
        binWidth = binHz;
    });
    // The tiny addition keeps the logarithm and the division by the median finite for empty bins.
    // Digital silence therefore comes out perfectly flat: flatness 1 and a peak of 0 dB.
    std::vector<double> bins;
    for (size_t bin = 0; bin < mean.size(); ++bin)
        if (double(bin) * binWidth >= kSpectrumLowHz && double(bin) * binWidth < kSpectrumHighHz)
            bins.push_back(mean[bin] + 1e-30);
    if (bins.empty())
        return {};
    double logSum = 0.0;
    double sum = 0.0;
    for (const double value : bins)
    {
        // Adding logarithms gives the geometric mean without a product that would run out of
        // range. Bins of 1 and 100 have a geometric mean of 10 and an arithmetic mean of 50.5, so
        // a flatness of about 0.2.
        logSum += std::log(value);
        sum += value;
    }
    sSpectrumShape shape;
    shape.flatness = std::exp(logSum / double(bins.size())) / (sum / double(bins.size()));
    const double strongest = *std::max_element(bins.begin(), bins.end());
    const auto middle = bins.begin() + long(bins.size() / 2);
    std::nth_element(bins.begin(), middle, bins.end());
    shape.tonalPeakDb = 10.0 * std::log10(strongest / *middle);
    return shape;
}

namespace {

// The mean square of the mixed channels over windows of `seconds` every `hop` seconds.
std::vector<double> meanSquares(const sSamples& sound, double seconds, double hop)
{
    // Windows overlap when `hop` is shorter than `seconds`. An incomplete window at the end is
    // dropped, so a sound shorter than one window gives an empty list, which callers must handle.
    const std::vector<double> signal = mono(sound);
    const size_t window = std::max<size_t>(1, size_t(seconds * sound.sampleRate));
    const size_t step = std::max<size_t>(1, size_t(hop * sound.sampleRate));
    std::vector<double> out;
    for (size_t start = 0; start + window <= signal.size(); start += step)
    {
        double sum = 0.0;
        for (size_t k = start; k < start + window; ++k)
            sum += signal[k] * signal[k];
        out.push_back(sum / double(window));
    }
    return out;
}

} // namespace

// Two thresholds keep a wavering level from counting twice. Levels of -40, -10, -20, 0, -30 and
// -12 dB against the loudest make two strokes: -10 counts, -20 is not low enough to arm again, so
// 0 is passed over, -30 arms and -12 counts. Silence gives none, because a level must exceed the
// threshold.
int strokes(const sSamples& sound)
{
    const std::vector<double> envelope = meanSquares(sound, 0.02, 0.01);
    if (envelope.empty())
        return 0;
    const double loudest = *std::max_element(envelope.begin(), envelope.end());
    const double on = loudest * std::pow(10.0, kStrokeOnDb / 10.0);
    const double off = loudest * std::pow(10.0, kStrokeOffDb / 10.0);
    int count = 0;
    bool armed = true;
    for (const double level : envelope)
    {
        if (armed && level > on)
        {
            ++count;
            armed = false;
        }
        else if (level < off)
            armed = true;
    }
    return count;
}

double toothPeriodicity(const sSamples& sound)
{
    const std::vector<double> envelope = meanSquares(sound, 0.001, 0.001);
    // These four count steps of the envelope, each about 1 ms.
    constexpr size_t kMean = 25;
    constexpr size_t kStretch = 100;
    constexpr size_t kShortestLag = 4;
    constexpr size_t kLongestLag = 25;
    // Under about 125 ms there is too little to judge, and the answer is 0.
    if (envelope.size() < kStretch + kMean)
        return 0.0;
    const double loudest = *std::max_element(envelope.begin(), envelope.end());
    std::vector<double> detail(envelope.size(), 0.0);
    std::vector<double> slow(envelope.size(), 0.0);
    for (size_t k = 0; k < envelope.size(); ++k)
    {
        // The mean is centred, 12 steps to each side, and divides by the steps really present: 13
        // at the very start. Taking it away removes the slow swell of a stroke and leaves the
        // quick ripple whose period is sought. Square roots turn power into amplitude, so single
        // loud bites dominate less.
        const size_t from = k >= kMean / 2 ? k - kMean / 2 : 0;
        const size_t to = std::min(envelope.size(), k + kMean / 2 + 1);
        double sum = 0.0;
        for (size_t j = from; j < to; ++j)
            sum += std::sqrt(envelope[j]);
        slow[k] = sum / double(to - from);
        detail[k] = std::sqrt(envelope[k]) - slow[k];
    }
    double total = 0.0;
    int stretches = 0;
    for (size_t start = 0; start + kStretch <= detail.size(); start += kStretch)
    {
        double power = 0.0;
        for (size_t k = start; k < start + kStretch; ++k)
            power += envelope[k] / double(kStretch);
        // The stroke threshold lowered by a further factor of 4, about 21 dB under the loudest
        // step. Gaps between strokes are skipped so that they do not pull the average down.
        if (power < loudest * std::pow(10.0, kStrokeOnDb / 10.0) / 4.0)
            continue;
        total += strongestPeriod(detail, start, kStretch, kShortestLag, kLongestLag).likeness;
        ++stretches;
    }
    return stretches ? total / double(stretches) : 0.0;
}

// The low edge is included and the high edge is not, so bands that meet at 800 Hz do not both
// count a bin there. Silence gives 0.
double bandShare(const sSamples& sound, double lowHz, double highHz)
{
    double inside = 0.0;
    double all = 0.0;
    forEachPowerSpectrum(sound, kTimbreFrameSeconds, [&](const std::vector<double>& power, double binHz) {
        for (size_t bin = 0; bin < power.size(); ++bin)
        {
            const double frequency = double(bin) * binHz;
            all += power[bin];
            inside += frequency >= lowHz && frequency < highHz ? power[bin] : 0.0;
        }
    });
    return all > 0.0 ? inside / all : 0.0;
}

sTimbre timbre(const sSamples& sound)
{
    // Band powers are kept for all frames first, because which frames are sounding depends on the
    // loudest one, known after the last.
    std::vector<std::vector<double>> frames;
    double loudest = 0.0;
    forEachPowerSpectrum(sound, kTimbreFrameSeconds, [&](const std::vector<double>& power, double binHz) {
        std::vector<double> bands(kTimbreBands, 0.0);
        // Starts at 1 because bin 0 is 0 Hz, which has no logarithm.
        for (size_t bin = 1; bin < power.size(); ++bin)
        {
            // 1000 Hz gives 3 * log2(1000 / 63) = 11.97, so band 12. The range is tested while the
            // value is still a double, since a negative one could not be converted to an index.
            const double band = std::round(3.0 * std::log2(double(bin) * binHz / kTimbreLowestHz));
            if (band >= 0.0 && band < double(kTimbreBands))
                bands[size_t(band)] += power[bin];
        }
        double total = 0.0;
        for (double value : bands)
            total += value;
        loudest = std::max(loudest, total);
        frames.push_back(std::move(bands));
    });
    sTimbre out;
    out.meanDb.assign(kTimbreBands, 0.0);
    out.spreadDb.assign(kTimbreBands, 0.0);
    const double floor = loudest * std::pow(10.0, kTimbreFloorDb / 10.0) + 1e-30;
    std::vector<std::vector<double>> sounding;
    for (const std::vector<double>& bands : frames)
    {
        double total = 0.0;
        for (double value : bands)
            total += value;
        if (loudest > 0.0 && total >= loudest * std::pow(10.0, kTimbreSoundingDb / 10.0))
        {
            std::vector<double> levels;
            for (double value : bands)
                levels.push_back(10.0 * std::log10(value + floor));
            sounding.push_back(std::move(levels));
        }
    }
    // The lists are already full length and zero, so a silent sound can still be compared.
    if (sounding.empty())
        return out;
    for (const std::vector<double>& levels : sounding)
        for (size_t band = 0; band < levels.size(); ++band)
            out.meanDb[band] += levels[band] / double(sounding.size());
    // Needs the finished means, hence a second loop, and must run before the means are shifted
    // below. A single sounding frame gives a spread of 0.
    for (const std::vector<double>& levels : sounding)
        for (size_t band = 0; band < levels.size(); ++band)
            out.spreadDb[band] += std::pow(levels[band] - out.meanDb[band], 2.0) / double(sounding.size());
    double overall = 0.0;
    for (size_t band = 0; band < out.meanDb.size(); ++band)
    {
        out.spreadDb[band] = std::sqrt(out.spreadDb[band]);
        overall += out.meanDb[band] / double(kTimbreBands);
    }
    // Takes out loudness: doubling the amplitude raises each band by about 6 dB and the overall
    // mean with it, so the timbre stays the same.
    for (double& level : out.meanDb)
        level -= overall;
    return out;
}

// Has the same signature as spectrumDistance, so that judgeDistinct can be given either.
double timbreDistance(const sTimbre& a, const sTimbre& b)
{
    return rootMeanSquareDifference(a.meanDb, b.meanDb) + rootMeanSquareDifference(a.spreadDb, b.spreadDb);
}

double spectrumDistance(const sTimbre& a, const sTimbre& b) { return rootMeanSquareDifference(a.meanDb, b.meanDb); }

// "hit_03.wav" and "hit_04.wav" both become "hit", while "hit_a1" and "hit_" stay whole. One
// number is removed at most: "hit_3_2" becomes "hit_3". Folders are dropped too, so equal stems in
// different folders count as one sound.
std::string soundName(const std::string& file)
{
    std::string stem = std::filesystem::path(file).stem().string();
    const size_t underscore = stem.find_last_of('_');
    if (underscore != std::string::npos && underscore + 1 < stem.size() &&
        std::all_of(stem.begin() + long(underscore) + 1, stem.end(),
                    [](char letter) { return std::isdigit(static_cast<unsigned char>(letter)) != 0; }))
        stem.resize(underscore);
    return stem;
}

// An empty result means that all targets are met. A file that fits several designs is measured and
// judged once for each.
std::vector<std::string> judgeDesigns(const std::filesystem::path& dataFolder, const std::vector<std::string>& files,
                                      const sDesignTargets& targets, std::vector<std::string>& report)
{
    std::vector<std::string> failures;
    for (const sDesign& design : targets.designs)
    {
        const std::vector<std::string> members = matching(design.files, files);
        if (members.empty())
            failures.push_back("(" + design.name + "): its patterns match no file");
        for (const std::string& file : members)
            judgeFile(file, design, readSound(dataFolder / file), failures, report);
    }
    judgeDistinct(takesOf(dataFolder, matching(targets.distinctFiles, files)), timbreDistance, targets.distanceMin,
                  "timbre", failures, report);
    if (!targets.spectrumDistinctFiles.empty())
    {
        // The timbres are worked out once and judged twice, first by mean spectrum and then with
        // the spread included, each against its own least distance.
        const std::vector<sTake> spectra = takesOf(dataFolder, matching(targets.spectrumDistinctFiles, files));
        judgeDistinct(spectra, spectrumDistance, targets.spectrumDistanceMin, "mean spectrum", failures, report);
        judgeDistinct(spectra, timbreDistance, targets.spectraTimbreDistanceMin, "timbre", failures, report);
    }
    return failures;
}

} // namespace soundcheck
