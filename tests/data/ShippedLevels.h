#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

// A level of the data folder the build assembles: its campaign's name and its folder's number.
struct sShippedLevel
{
    const char* campaign;
    std::string number;
};

// The shipped levels: each numbered folder with a level file, by campaign.
inline std::vector<sShippedLevel> shippedLevels()
{
    std::vector<sShippedLevel> levels;
    for (const auto& [campaign, folder] : {std::pair{"normal", "levels"}, std::pair{"extra", "ce/levels"}})
    {
        std::set<std::string> numbers;
        const std::filesystem::path path = std::filesystem::path(DATA_FOLDER) / folder;
        if (std::filesystem::is_directory(path))
            for (const auto& entry : std::filesystem::directory_iterator(path))
                if (std::filesystem::is_regular_file(entry.path() / "level.xml"))
                    numbers.insert(entry.path().filename().string());
        for (const std::string& number : numbers)
            levels.push_back({campaign, number});
    }
    return levels;
}
