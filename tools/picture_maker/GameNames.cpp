#include "tools/picture_maker/GameNames.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace pictures {

namespace {

// The texts of the "Data" elements of the row that starts at `from` (up to its "</Row>").
std::vector<std::string> rowCells(const std::string& text, size_t from)
{
    std::vector<std::string> cells;
    const size_t end = text.find("</Row>", from);
    for (size_t at = text.find("<Data", from); at < end; at = text.find("<Data", at))
    {
        const size_t open = text.find('>', at) + 1;
        const size_t close = text.find("</Data>", open);
        cells.push_back(text.substr(open, close - open));
        at = close;
    }
    return cells;
}

} // namespace

std::vector<sGameName> readGameNames(const std::filesystem::path& stringTable)
{
    std::ifstream file(stringTable, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    const std::string text = bytes.str();
    const std::string where = stringTable.string();
    if (!file)
        throw std::runtime_error("cannot read " + where);
    const size_t header = text.find("<Row");
    const size_t title = text.find(">window_title</Data>");
    if (header == std::string::npos || title == std::string::npos)
        throw std::runtime_error(where + " has no header row or no window_title row");
    const std::vector<std::string> languages = rowCells(text, header);
    const std::vector<std::string> names = rowCells(text, text.rfind("<Row", title));
    if (languages.size() != names.size() || languages.size() < 2)
        throw std::runtime_error(where + ": the window_title row does not match the header row");
    std::vector<sGameName> games;
    for (size_t column = 1; column < languages.size(); ++column)
        games.push_back({languages[column], names[column]});
    return games;
}

} // namespace pictures
