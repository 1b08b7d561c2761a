#pragma once

#include "tools/sound_check/SoundMeasures.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// What a designed sound must be like beyond its family's level (designs.ini): its length, how fast it
// decays, how much of it is noise, how its power lies in the spectrum, and that no two sounds of
// different names are near-copies of each other.
namespace soundcheck {

// The share of a sound's power between two frequencies, at least or at most `share`.
struct sBandShare
{
    double lowHz = 0.0;
    double highHz = 0.0;
    double share = 0.0;
};

// What the files of one design must meet; an absent figure is not checked.
struct sDesign
{
    std::string name;
    std::vector<std::string> files;
    std::optional<double> secondsMin;
    std::optional<double> secondsMax;
    std::optional<double> decayMsMax;
    std::optional<double> noiseShareMin;
    std::optional<double> noiseShareMax;
    std::optional<double> highShareMax;
    std::optional<double> toneShareMax;
    // A struck body that rings: from the loudest moment to 30 dB under it, ms.
    std::optional<double> ringMsMin;
    std::optional<double> ringMsMax;
    // Its strongest partial over the spectrum's floor, dB, and the spectrum's flatness.
    std::optional<double> tonalPeakDbMin;
    std::optional<double> flatnessMax;
    // A run of strokes, each with the texture of teeth biting.
    std::optional<double> strokesMin;
    std::optional<double> toothPeriodicityMin;
    std::vector<sBandShare> bandsAtLeast;
    std::vector<sBandShare> bandsAtMost;
};

struct sDesignTargets
{
    std::vector<sDesign> designs;
    // The files whose sounds of different names lie at least `distanceMin` apart.
    std::vector<std::string> distinctFiles;
    double distanceMin = 0.0;
    // The files whose sounds of different names lie at least `spectrumDistanceMin` apart in their
    // mean spectra alone (sounds alike in colour, however differently they move).
    std::vector<std::string> spectrumDistinctFiles;
    double spectrumDistanceMin = 0.0;
    // ... and at least this far apart in timbre: alike colours that also move alike are near-copies.
    double spectraTimbreDistanceMin = 0.0;
};

// The [DISTINCT] section (files, distance_min; spectra_files, spectrum_distance_min and
// spectra_timbre_distance_min, together or none) and a section per design (files, seconds_min,
// seconds_max, decay_ms_max, noise_share_min, noise_share_max, high_share_max, tone_share_max, ring_ms_min, ring_ms_max,
// tonal_peak_db_min, flatness_max, strokes_min, tooth_periodicity_min, and keys starting with
// band_min or band_max: "low Hz, high Hz, share"). Throws std::runtime_error naming the file, section
// and key of a missing or unreadable value.
sDesignTargets readDesignTargets(const std::filesystem::path& file);

// Milliseconds from the loudest moment (2 ms windows) until the sound first lies `underDb` under it.
constexpr double kDecayDb = -20.0;
constexpr double kRingDb = -30.0;
double decayMs(const sSamples& sound, double underDb = kDecayDb);
// The sound's mean power spectrum from 100 Hz to 10 kHz (93 ms frames): its strongest bin over its
// median bin (dB: high for partials that ring, low for noise), and its flatness (the geometric mean
// over the arithmetic mean of the bins: near 1 for white noise, near 0 for a few partials).
struct sSpectrumShape
{
    double tonalPeakDb = 0.0;
    double flatness = 0.0;
};
sSpectrumShape spectrumShape(const sSamples& sound);
constexpr double kSpectrumLowHz = 100.0;
constexpr double kSpectrumHighHz = 10000.0;
// Strokes: the 20-ms level (every 10 ms) rising over 15 dB under its loudest after lying 25 dB or
// more under it (or at the start).
int strokes(const sSamples& sound);
constexpr double kStrokeOnDb = -15.0;
constexpr double kStrokeOffDb = -25.0;
// Teeth biting: over the sounding 100-ms stretches, the highest normalized autocorrelation at lags of
// 4 to 25 ms (a tooth rate of 40 to 250 a second) of the 1-ms level less its 25-ms mean, averaged:
// near 0 for steady noise, towards 1 for regular bites.
double toothPeriodicity(const sSamples& sound);
// The share of the power, 0 to 1, outside spectral peaks (a bin 15 dB or more over the median
// of its neighbours within about 350 Hz, and the bins beside it): near 0 for tones and
// rings, near 1 for noise.
double noiseShare(const sSamples& sound);
// The share of the power, 0 to 1, from lowHz up to highHz.
double bandShare(const sSamples& sound, double lowHz, double highHz);
constexpr double kHighBandHz = 8000.0;

// A sound's timbre: the mean and the spread over its sounding 23 ms frames of the level in each
// third of an octave from 63 Hz to 16 kHz (dB, the mean set to 0 over the bands).
struct sTimbre
{
    std::vector<double> meanDb;
    std::vector<double> spreadDb;
};
sTimbre timbre(const sSamples& sound);
// The root mean square of the bands' differences of mean and of spread, added (dB): 0 for the same
// sound, a few dB for sounds that share a spectrum and its movement.
double timbreDistance(const sTimbre& a, const sTimbre& b);
// The root mean square of the bands' differences of mean level alone (dB).
double spectrumDistance(const sTimbre& a, const sTimbre& b);

// A file's sound name: its stem without a take's "_<number>".
std::string soundName(const std::string& file);

// The data folder's files against the designs: a failure line per figure off its target, per design
// whose patterns match no file, and per pair of different sound names nearer than distance_min (the
// nearest pair of their takes), or of the spectra files nearer than spectrum_distance_min in their
// mean spectra or than spectra_timbre_distance_min in timbre. `report` receives a line per measured file and the nearest pairs.
std::vector<std::string> judgeDesigns(const std::filesystem::path& dataFolder, const std::vector<std::string>& files,
                                      const sDesignTargets& targets, std::vector<std::string>& report);

} // namespace soundcheck
