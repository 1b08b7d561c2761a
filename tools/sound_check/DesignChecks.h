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
    std::optional<double> highShareMax;
    std::optional<double> toneShareMax;
    std::vector<sBandShare> bandsAtLeast;
    std::vector<sBandShare> bandsAtMost;
};

struct sDesignTargets
{
    std::vector<sDesign> designs;
    // The files whose sounds of different names lie at least `distanceMin` apart.
    std::vector<std::string> distinctFiles;
    double distanceMin = 0.0;
};

// The [DISTINCT] section (files, distance_min) and a section per design (files, seconds_min,
// seconds_max, decay_ms_max, noise_share_min, high_share_max, tone_share_max, and keys starting with
// band_min or band_max: "low Hz, high Hz, share"). Throws std::runtime_error naming the file, section
// and key of a missing or unreadable value.
sDesignTargets readDesignTargets(const std::filesystem::path& file);

// Milliseconds from the loudest moment (2 ms windows) until the sound first lies 20 dB under it.
double decayMs(const sSamples& sound);
constexpr double kDecayDb = -20.0;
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

// A file's sound name: its stem without a take's "_<number>".
std::string soundName(const std::string& file);

// The data folder's files against the designs: a failure line per figure off its target, per design
// whose patterns match no file, and per pair of different sound names nearer than distance_min (the
// nearest pair of their takes). `report` receives a line per measured file and the nearest pairs.
std::vector<std::string> judgeDesigns(const std::filesystem::path& dataFolder, const std::vector<std::string>& files,
                                      const sDesignTargets& targets, std::vector<std::string>& report);

} // namespace soundcheck
