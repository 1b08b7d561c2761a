#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The game's name in each language of a string table (the Excel 2003 XML form of
// assets/xml/strings.xml): the header row's language codes after its first cell, and the cells of
// the row whose first cell is "window_title", in the same order.
namespace pictures {

struct sGameName
{
    std::string language;
    std::string name;
};

// Throws std::runtime_error naming the file when it cannot be read, has no header or title row, or
// the two rows' cell counts differ.
std::vector<sGameName> readGameNames(const std::filesystem::path& stringTable);

} // namespace pictures
