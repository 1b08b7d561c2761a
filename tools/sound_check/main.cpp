// Measures every sound file of a data folder against the targets of its family (targets.ini):
// loudness (EBU R128), true peak, ramps in and out, the low sounds' A-weighted level and, for music,
// that it is no held tone. Prints a line of figures per file, then a line per failure; exits 1 on
// any failure, 2 when it cannot run.

#include "tools/sound_check/SoundCheck.h"
#include "tools/sound_check/SoundFiles.h"

#include <cstdio>
#include <exception>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: sound_check <data folder> <targets.ini>\n");
        return 2;
    }
    const std::filesystem::path dataFolder = argv[1];
    soundcheck::sTargets targets;
    try
    {
        targets = soundcheck::readTargets(argv[2]);
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "sound_check: %s\n", error.what());
        return 2;
    }
    soundcheck::sAssignment assignment =
        soundcheck::assign(soundcheck::filesUnder(dataFolder, targets.folders), targets);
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
    for (const std::string& failure : failures)
        std::printf("FAIL %s\n", failure.c_str());
    std::printf("%zu files measured, %zu failures\n", measured.size(), failures.size());
    return failures.empty() ? 0 : 1;
}
