/*
 * Picks one row out of a string table by plain text search, without an XML parser, and pairs its
 * cells with the header row's. readTranslations loads the whole file, finds the id's row with
 * rowOf, cuts both rows into cells with rowCells and matches them by column.
 */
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
    // When no Data element is left, find gives npos, the largest size_t, which is never below
    // `end`, so the loop stops.
    for (size_t at = text.find("<Data", from); at < end; at = text.find("<Data", at))
    {
        const size_t open = text.find('>', at) + 1;
        const size_t close = text.find("</Data>", open);
        cells.push_back(text.substr(open, close - open));
        at = close;
    }
    return cells;
}

// Where the row whose first cell is the id starts; npos when there is none.
size_t rowOf(const std::string& text, const std::string& id)
{
    const std::string cell = ">" + id + "</Data>";
    for (size_t at = text.find(cell); at != std::string::npos; at = text.find(cell, at + 1))
    {
        const size_t row = text.rfind("<Row", at);
        // The id may also stand as a text in a later column; a match counts only if its Data
        // element is the row's first.
        if (row != std::string::npos && text.find("<Data", row) == text.rfind("<Data", at))
            return row;
    }
    return std::string::npos;
}

} // namespace

std::vector<sTranslation> readTranslations(const std::filesystem::path& stringTable, const std::string& id)
{
    std::ifstream file(stringTable, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    const std::string text = bytes.str();
    const std::string where = stringTable.string();
    if (!file)
        throw std::runtime_error("cannot read " + where);
    const size_t header = text.find("<Row");
    const size_t row = rowOf(text, id);
    if (header == std::string::npos || row == std::string::npos)
        throw std::runtime_error(where + " has no header row or no " + id + " row");
    const std::vector<std::string> languages = rowCells(text, header);
    const std::vector<std::string> cells = rowCells(text, row);
    // A cell without a Data element is not counted, so a gap in one row makes the sizes differ and
    // is refused here instead of shifting later texts to the wrong language.
    if (languages.size() != cells.size() || languages.size() < 2)
        throw std::runtime_error(where + ": the " + id + " row does not match the header row");
    std::vector<sTranslation> translations;
    for (size_t column = 1; column < languages.size(); ++column)
        translations.push_back({languages[column], cells[column]});
    return translations;
}

std::vector<sTranslation> readGameNames(const std::filesystem::path& stringTable)
{
    return readTranslations(stringTable, "window_title");
}

} // namespace pictures
