#pragma once

#include "tests/common/TestPaths.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

// The shipped data folder's ini files read as plain text, and whether a file of the folder is made.
namespace data_ini {

using Sections = std::map<std::string, std::map<std::string, std::string>>;

inline std::string trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The sections of an ini file of the data folder; comments and blank lines skipped.
inline Sections readIni(const std::string& name)
{
    std::ifstream in(std::string(test::kDataFolder) + "/" + name);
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

// The key's value in the section, empty when either is missing.
inline std::string valueOf(const Sections& ini, const std::string& section, const std::string& key)
{
    const auto found = ini.find(section);
    if (found == ini.end())
        return {};
    const auto value = found->second.find(key);
    return value == found->second.end() ? std::string() : value->second;
}

// "anim_chop" -> "ANIM_CHOP": a name as its section is named.
inline std::string upperCase(std::string name)
{
    for (char& letter : name)
        letter = char(std::toupper(static_cast<unsigned char>(letter)));
    return name;
}

inline bool isMade(const std::string& file)
{
    return std::filesystem::is_regular_file(std::string(test::kDataFolder) + "/" + file);
}

} // namespace data_ini
