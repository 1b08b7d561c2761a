#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A row of a string table (the Excel 2003 XML form of assets/xml/strings.xml) in each of its
// languages: the header row's language codes after its first cell, and the cells after the first of
// the row whose first cell is the id, in the same order. The game's name is the "window_title" row.
namespace pictures {

struct sTranslation
{
    std::string language;
    std::string text;
};

// Throws std::runtime_error naming the file when it cannot be read, has no header row or no row of
// the id, or the two rows' cell counts differ.
std::vector<sTranslation> readTranslations(const std::filesystem::path& stringTable, const std::string& id);

// The "window_title" row.
std::vector<sTranslation> readGameNames(const std::filesystem::path& stringTable);

} // namespace pictures
