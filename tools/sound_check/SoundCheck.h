#pragma once

#include "tools/picture_maker/IniValues.h"
#include "tools/sound_check/MixMeasures.h"
#include "tools/sound_check/MusicMeasures.h"
#include "tools/sound_check/SoundMeasures.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The sound check's table of targets (targets.ini) and its judgement of the measured files.
namespace soundcheck {

// A family of sounds and what each of its files must meet.
struct sFamily
{
    std::string name;
    // Glob patterns relative to the data folder: "*" and "?" stand for characters other than "/".
    std::vector<std::string> files;
    double targetLufs = 0.0;
    double toleranceLu = 0.0;
    // The highest true peak allowed.
    double truePeakDbtp = 0.0;
    double rampMs = 0.0;
    // The loudest first and last sample of a ramped sound (dBFS).
    double edgeSampleDb = kEdgeSampleDb;
    // A file with most of its power under 150 Hz lies within this of the family's median A-weighted level.
    std::optional<double> aWeightedWithinDb;
    // The family's loudest and quietest files lie within this of each other.
    std::optional<double> spreadLu;
    // Not a held tone: the share of power near the strongest frequency stays at most this, and the
    // onsets per minute are at least this.
    std::optional<double> toneShareMax;
    std::optional<double> onsetsPerMinuteMin;
    // Loops that join where they wrap: no ramp at their ends, and across the seam no dip and no band
    // level that jumps by more than this (dB).
    std::optional<double> loopSeamMaxDb;
    // A music family: how its tracks' loudness moves, how wide and bright they are, how they end.
    sMusicTargets music;
};

struct sTargets
{
    // The folders of the data folder whose every file belongs to one family.
    std::vector<std::string> folders;
    std::vector<sFamily> families;
};

// The table: [CHECKED] folders, then a section per family (the section's name is the family's; its
// patterns are the lists of every key that starts with "files").
// Throws std::runtime_error naming the file, section and key of a missing or unreadable value.
sTargets readTargets(const std::filesystem::path& file);

bool matchesGlob(const std::string& pattern, const std::string& path);

// Every file under the folders of the data folder, relative to it with "/", sorted.
std::vector<std::string> filesUnder(const std::filesystem::path& dataFolder, const std::vector<std::string>& folders);

// The figures of one file, measured as its family asks.
struct sFigures
{
    std::string file;
    const sFamily* family = nullptr;
    double seconds = 0.0;
    double loudness = 0.0;
    double truePeak = 0.0;
    sEdges edges;
    double aWeighted = 0.0;
    double lowShare = 0.0;
    std::optional<double> toneShare;
    std::optional<double> onsetsPerMinute;
    std::optional<sMusicShape> musicShape;
    std::optional<sSeam> seam;
};

sFigures measure(const std::string& file, const sFamily& family, const sSamples& sound);
// One line of every figure.
std::string describe(const sFigures& figures);

// Failure lines, each naming the file (or family), the figure and the target: the files in no family
// or in more than one (which are then not measured), patterns that match no file.
struct sAssignment
{
    std::vector<std::pair<std::string, const sFamily*>> measured;
    std::vector<std::string> failures;
};
sAssignment assign(const std::vector<std::string>& files, const sTargets& targets);
// Each file against its family's targets, then each family's spread and low sounds' A-weighted levels.
std::vector<std::string> judge(const std::vector<sFigures>& figures, const sTargets& targets);

// The number of `key` in `section`, none when the file has no such key.
inline std::optional<double> optionalNumber(const pictures::cIniValues& ini, const char* section, const char* key)
{
    if (!ini.has(section, key))
        return std::nullopt;
    return ini.number(section, key);
}

} // namespace soundcheck
