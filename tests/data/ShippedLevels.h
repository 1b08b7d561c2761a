#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace test {

// A shipped level: its campaign's name for the level check, its campaign's folder under the data
// folder and its number.
struct sLevel
{
    const char* campaign;
    const char* folder;
    std::string number;

    // The level's folder under the data folder: "levels/01".
    std::string path() const { return std::string(folder) + "/" + number; }
};

// A level folder's name: two digits.
inline bool isLevelNumber(const std::string& name)
{
    return name.size() == 2 && name.find_first_not_of("0123456789") == std::string::npos;
}

// The levels of the data folder: each numbered folder with a level file, by campaign.
inline std::vector<sLevel> shippedLevels(const std::filesystem::path& data)
{
    std::vector<sLevel> levels;
    for (const auto& [campaign, folder] : {std::pair{"normal", "levels"}, std::pair{"extra", "ce/levels"}})
    {
        std::set<std::string> numbers;
        const std::filesystem::path path = data / folder;
        if (std::filesystem::is_directory(path))
            for (const auto& entry : std::filesystem::directory_iterator(path))
                if (isLevelNumber(entry.path().filename().string()) &&
                    std::filesystem::is_regular_file(entry.path() / "level.xml"))
                    numbers.insert(entry.path().filename().string());
        for (const std::string& number : numbers)
            levels.push_back({campaign, folder, number});
    }
    return levels;
}

// The levels' numbers as the level check takes several: "01,02,05".
inline std::string levelList(const std::vector<sLevel>& levels)
{
    std::string list;
    for (const sLevel& level : levels)
        list += (list.empty() ? "" : ",") + level.number;
    return list;
}

} // namespace test
