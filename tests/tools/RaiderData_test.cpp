// The shipped raiders: every frame sheet their inis name is painted into the data folder, and every
// sound they name is a section of the sound list whose files are made.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using Sections = std::map<std::string, std::map<std::string, std::string>>;

std::string trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The sections of an ini file of the data folder; comments and blank lines skipped.
Sections readIni(const std::string& name)
{
    std::ifstream in(std::string(DATA_FOLDER "/") + name);
    EXPECT_TRUE(in.good()) << name;
    Sections sections;
    std::string section;
    for (std::string line; std::getline(in, line);)
    {
        line = trimmed(line);
        if (line.empty() || line.rfind("//", 0) == 0)
            continue;
        if (line.front() == '[')
            section = line.substr(1, line.find(']') - 1);
        else if (const size_t equals = line.find('='); equals != std::string::npos)
            sections[section][trimmed(line.substr(0, equals))] = trimmed(line.substr(equals + 1));
    }
    return sections;
}

bool isMade(const std::string& file) { return std::filesystem::is_regular_file(DATA_FOLDER "/" + file); }

TEST(RaiderData, EveryPictureAndSoundOfTheShippedRaidersIsMade)
{
    const Sections sounds = readIni("config/audio/sounds.ini");
    for (const char* kind : {"thief", "destroyer"})
    {
        SCOPED_TRACE(kind);
        const Sections ini = readIni(std::string("config/game/enemies/") + kind + ".ini");
        std::vector<std::string> soundNames;
        size_t sheets = 0;
        for (const auto& [section, keys] : ini)
        {
            for (const auto& [key, value] : keys)
            {
                if (key == "picture")
                {
                    EXPECT_TRUE(isMade(value)) << section << ": " << value;
                    sheets += section.rfind("ANIM_", 0) == 0 ? 1 : 0;
                }
                if (section == "SOUND" || key == "action_sound")
                    soundNames.push_back(value);
            }
        }
        EXPECT_EQ(sheets, 50u) << "ten animations in five painted directions";
        EXPECT_FALSE(soundNames.empty());
        for (const std::string& sound : soundNames)
        {
            const auto found = sounds.find(sound);
            ASSERT_NE(found, sounds.end()) << sound;
            EXPECT_TRUE(isMade(found->second.at("path1"))) << sound;
        }
    }
}

} // namespace
