// Measures every sound file of a data folder against the targets of its family (targets.ini):
// loudness (EBU R128), true peak, ramps in and out, the low sounds' A-weighted level and, for music,
// that it is no held tone; given a designs.ini, the designs' lengths, decays, noise and spectra, and
// that no two sounds of different names are near-copies. Prints a line of figures per file, then a line per failure; exits 1 on
// any failure, 2 when it cannot run.

#include "tools/sound_check/DesignChecks.h"
#include "tools/sound_check/SoundCheck.h"
#include "tools/sound_check/SoundFiles.h"

#include <cstdio>
#include <exception>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4)
    {
        std::fprintf(stderr, "usage: sound_check <data folder> <targets.ini> [designs.ini]\n");
        return 2;
    }
    const std::filesystem::path dataFolder = argv[1];
    soundcheck::sTargets targets;
    soundcheck::sDesignTargets designs;
    try
    {
        targets = soundcheck::readTargets(argv[2]);
        if (argc == 4)
            designs = soundcheck::readDesignTargets(argv[3]);
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "sound_check: %s\n", error.what());
        return 2;
    }
    const std::vector<std::string> files = soundcheck::filesUnder(dataFolder, targets.folders);
    soundcheck::sAssignment assignment = soundcheck::assign(files, targets);
    std::vector<std::string> failures = std::move(assignment.failures);
    std::vector<soundcheck::sFigures> measured;
    for (const auto& [file, family] : assignment.measured)
    {
        try
        {
            measured.push_back(soundcheck::measure(file, *family, soundcheck::readSound(dataFolder / file)));
            std::printf("%s\n", soundcheck::describe(measured.back()).c_str());
        }
        catch (const std::exception& error)
        {
            failures.push_back(error.what());
        }
    }
    for (const std::string& failure : soundcheck::judge(measured, targets))
        failures.push_back(failure);
    if (argc == 4)
    {
        std::vector<std::string> report;
        try
        {
            for (std::string& failure : soundcheck::judgeDesigns(dataFolder, files, designs, report))
                failures.push_back(std::move(failure));
        }
        catch (const std::exception& error)
        {
            failures.push_back(error.what());
        }
        for (const std::string& line : report)
            std::printf("%s\n", line.c_str());
    }
    for (const std::string& failure : failures)
        std::printf("FAIL %s\n", failure.c_str());
    std::printf("%zu files measured, %zu failures\n", measured.size(), failures.size());
    return failures.empty() ? 0 : 1;
}
