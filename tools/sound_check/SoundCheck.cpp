#include "tools/sound_check/SoundCheck.h"

#include "tools/picture_maker/IniValues.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <list>
#include <map>
#include <stdexcept>

namespace soundcheck {

namespace {

constexpr const char* kCheckedSection = "CHECKED";

bool isLow(const sFigures& figures) { return figures.lowShare > 0.5; }

void readMusicTargets(const pictures::cIniValues& ini, const char* section, sMusicTargets& music)
{
    music.loudnessRangeMin = optionalNumber(ini, section, "loudness_range_min_lu");
    music.loudnessRangeMedianMin = optionalNumber(ini, section, "loudness_range_median_min_lu");
    music.tenSecondSpreadMedianMin = optionalNumber(ini, section, "ten_second_spread_median_min_lu");
    music.sideToMidMedianMin = optionalNumber(ini, section, "side_to_mid_median_min_db");
    music.above5kHzMedianMin = optionalNumber(ini, section, "above_5khz_median_min_db");
    music.above5kHzMedianMax = optionalNumber(ini, section, "above_5khz_median_max_db");
    music.highStrokesPerMinuteMax = optionalNumber(ini, section, "high_strokes_per_minute_max");
    music.releaseMedianMin = optionalNumber(ini, section, "release_median_min_s");
    music.silenceMax = optionalNumber(ini, section, "silence_after_release_max_s");
}

} // namespace

sTargets readTargets(const std::filesystem::path& file)
{
    const pictures::cIniValues ini(file);
    sTargets targets;
    targets.folders = ini.parts(kCheckedSection, "folders");
    std::list<RBS::String> sections;
    ini.ini().getSections(sections);
    for (const RBS::String& section : sections)
    {
        const std::string name = section.toStdString();
        if (name == kCheckedSection)
            continue;
        const char* familySection = name.c_str();
        sFamily family;
        family.name = name;
        std::list<RBS::String> keys;
        ini.ini().getKeys(section, keys);
        for (const RBS::String& filesKey : keys)
            if (filesKey.toStdString().starts_with("files"))
                for (const std::string& pattern : ini.parts(familySection, filesKey.toStdString().c_str()))
                    family.files.push_back(pattern);
        family.targetLufs = ini.number(familySection, "target_lufs");
        family.toleranceLu = ini.number(familySection, "tolerance_lu");
        family.truePeakDbtp = ini.number(familySection, "true_peak_dbtp");
        family.loopSeamMaxDb = optionalNumber(ini, familySection, "loop_seam_max_db");
        family.rampMs = family.loopSeamMaxDb ? 0.0 : ini.number(familySection, "ramp_ms");
        family.edgeSampleDb = optionalNumber(ini, familySection, "edge_sample_dbfs").value_or(kEdgeSampleDb);
        family.aWeightedWithinDb = optionalNumber(ini, familySection, "a_weighted_within_db");
        family.spreadLu = optionalNumber(ini, familySection, "spread_lu");
        family.toneShareMax = optionalNumber(ini, familySection, "tone_share_max");
        family.onsetsPerMinuteMin = optionalNumber(ini, familySection, "onsets_per_minute_min");
        readMusicTargets(ini, familySection, family.music);
        targets.families.push_back(std::move(family));
    }
    if (targets.families.empty())
        throw std::runtime_error(file.string() + ": no family");
    return targets;
}

bool matchesGlob(const std::string& pattern, const std::string& path)
{
    if (pattern.empty())
        return path.empty();
    if (pattern[0] == '*')
    {
        for (size_t skipped = 0; skipped <= path.size(); ++skipped)
        {
            if (matchesGlob(pattern.substr(1), path.substr(skipped)))
                return true;
            if (skipped < path.size() && path[skipped] == '/')
                return false;
        }
        return false;
    }
    if (path.empty() || (pattern[0] == '?' ? path[0] == '/' : pattern[0] != path[0]))
        return false;
    return matchesGlob(pattern.substr(1), path.substr(1));
}

std::vector<std::string> filesUnder(const std::filesystem::path& dataFolder, const std::vector<std::string>& folders)
{
    std::vector<std::string> files;
    for (const std::string& folder : folders)
    {
        if (!std::filesystem::is_directory(dataFolder / folder))
            continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dataFolder / folder))
            if (entry.is_regular_file())
                files.push_back(entry.path().lexically_relative(dataFolder).generic_string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

sAssignment assign(const std::vector<std::string>& files, const sTargets& targets)
{
    sAssignment out;
    std::map<std::string, size_t> matched;
    for (const std::string& file : files)
    {
        std::vector<const sFamily*> families;
        for (const sFamily& family : targets.families)
        {
            bool inFamily = false;
            for (const std::string& pattern : family.files)
                if (matchesGlob(pattern, file))
                {
                    ++matched[family.name + " " + pattern];
                    inFamily = true;
                }
            if (inFamily)
                families.push_back(&family);
        }
        if (families.size() == 1)
            out.measured.emplace_back(file, families.front());
        else if (families.empty())
            out.failures.push_back(file + ": in no family of the targets");
        else
            out.failures.push_back(file + ": in the families " + families[0]->name + " and " + families[1]->name);
    }
    for (const sFamily& family : targets.families)
        for (const std::string& pattern : family.files)
            if (matched.count(family.name + " " + pattern) == 0)
                out.failures.push_back("[" + family.name + "] " + pattern + ": matches no file");
    return out;
}

sFigures measure(const std::string& file, const sFamily& family, const sSamples& sound)
{
    sFigures figures;
    figures.file = file;
    figures.family = &family;
    figures.seconds = sound.seconds();
    figures.loudness = loudness(sound);
    figures.truePeak = truePeak(sound);
    figures.edges = edges(sound, family.rampMs);
    const sLevels level = levels(sound);
    figures.aWeighted = level.aWeighted;
    figures.lowShare = level.lowShare;
    if (family.toneShareMax)
        figures.toneShare = toneShare(sound);
    if (family.onsetsPerMinuteMin)
        figures.onsetsPerMinute = onsetsPerMinute(sound);
    if (family.music.any())
        figures.musicShape = musicShape(sound);
    if (family.loopSeamMaxDb)
        figures.seam = loopSeam(sound);
    return figures;
}

std::string describe(const sFigures& figures)
{
    std::string line = figures.file + " [" + figures.family->name + "]" + figure(" %.2f s", figures.seconds) +
                       figure(", %.1f LUFS", figures.loudness) +
                       (figures.seconds < kShortestIntegratedSeconds ? " (while sounding)" : " (integrated)") +
                       figure(", true peak %.1f dBTP", figures.truePeak) +
                       figure(", first sample %.1f dBFS", figures.edges.firstSample) +
                       figure(", last sample %.1f dBFS", figures.edges.lastSample) +
                       figure(", start %.1f dB", figures.edges.startPeak) +
                       figure(" and end %.1f dB of the peak", figures.edges.endPeak) +
                       figure(", A-weighted %.1f dB", figures.aWeighted) +
                       figure(", %.0f%% under 150 Hz", 100.0 * figures.lowShare);
    if (figures.toneShare)
        line += figure(", %.2f%% near one frequency", 100.0 * *figures.toneShare);
    if (figures.onsetsPerMinute)
        line += figure(", %.1f onsets a minute", *figures.onsetsPerMinute);
    if (figures.musicShape)
        line += ", " + describeShape(*figures.musicShape);
    if (figures.seam)
        line +=
            figure(", seam %.1f dB", figures.seam->dipDb) +
            figure(" across, bands %.1f dB further apart either side than the loop's usual", figures.seam->bandJumpDb);
    return line;
}

std::vector<std::string> judge(const std::vector<sFigures>& measured, const sTargets& targets)
{
    std::vector<std::string> failures;
    for (const sFigures& figures : measured)
    {
        const sFamily& family = *figures.family;
        const std::string file = figures.file + ": ";
        if (!(std::fabs(figures.loudness - family.targetLufs) <= family.toleranceLu))
            failures.push_back(file + figure("loudness %.1f LUFS", figures.loudness) +
                               figure(", target %.1f", family.targetLufs) + figure(" +-%.1f LU", family.toleranceLu));
        if (!(figures.truePeak <= family.truePeakDbtp))
            failures.push_back(file + figure("true peak %.1f dBTP", figures.truePeak) +
                               figure(", at most %.1f dBTP", family.truePeakDbtp));
        if (family.loopSeamMaxDb &&
            !(figures.seam->dipDb >= -*family.loopSeamMaxDb && figures.seam->bandJumpDb <= *family.loopSeamMaxDb))
            failures.push_back(
                file + figure("the seam %.1f dB", figures.seam->dipDb) +
                figure(" against either side, bands %.1f dB further apart than usual", figures.seam->bandJumpDb) +
                figure(", at most %.1f", *family.loopSeamMaxDb));
        if (!family.loopSeamMaxDb && !ramps(figures.edges, family.edgeSampleDb))
            failures.push_back(file + figure("no %.0f ms ramp: ", family.rampMs) +
                               figure("first sample %.1f dBFS", figures.edges.firstSample) +
                               figure(", last %.1f dBFS", figures.edges.lastSample) +
                               figure(" (at most %.0f)", family.edgeSampleDb) +
                               figure(", first quarter %.1f dB", figures.edges.startPeak) +
                               figure(" and last %.1f dB of the peak", figures.edges.endPeak) +
                               figure(" (at most %.0f)", kRampQuarterDb));
        if (figures.toneShare && !(*figures.toneShare <= *family.toneShareMax))
            failures.push_back(file + figure("%.2f%% of the power near one frequency", 100.0 * *figures.toneShare) +
                               figure(", at most %.0f%%", 100.0 * *family.toneShareMax));
        if (figures.onsetsPerMinute && !(*figures.onsetsPerMinute >= *family.onsetsPerMinuteMin))
            failures.push_back(file + figure("%.1f onsets a minute", *figures.onsetsPerMinute) +
                               figure(", at least %.0f", *family.onsetsPerMinuteMin));
    }
    for (const sFamily& family : targets.families)
    {
        std::vector<const sFigures*> members;
        for (const sFigures& figures : measured)
            if (figures.family == &family)
                members.push_back(&figures);
        if (members.empty())
            continue;
        std::vector<sMeasuredShape> shapes;
        for (const sFigures* member : members)
            if (member->musicShape)
                shapes.push_back({member->file, *member->musicShape});
        for (std::string& failure : judgeMusic(family.name, shapes, family.music))
            failures.push_back(std::move(failure));
        const auto [quietest, loudest] =
            std::minmax_element(members.begin(), members.end(),
                                [](const sFigures* a, const sFigures* b) { return a->loudness < b->loudness; });
        const double spread = (*loudest)->loudness - (*quietest)->loudness;
        if (family.spreadLu && !(spread <= *family.spreadLu))
            failures.push_back("[" + family.name + "]" + figure(" spread %.1f LU", spread) + " from " +
                               (*quietest)->file + " to " + (*loudest)->file +
                               figure(", at most %.1f LU", *family.spreadLu));
        if (!family.aWeightedWithinDb)
            continue;
        std::vector<double> levels;
        for (const sFigures* member : members)
            levels.push_back(member->aWeighted);
        const double middle = median(levels);
        for (const sFigures* member : members)
            if (isLow(*member) && !(std::fabs(member->aWeighted - middle) <= *family.aWeightedWithinDb))
                failures.push_back(member->file + figure(": A-weighted %.1f dB", member->aWeighted) +
                                   figure(" with %.0f%% under 150 Hz", 100.0 * member->lowShare) +
                                   figure(", the family's median %.1f", middle) +
                                   figure(" +-%.0f dB", *family.aWeightedWithinDb));
    }
    return failures;
}

} // namespace soundcheck
