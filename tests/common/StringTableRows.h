#pragma once

#include "tests/common/TempFolder.h"

#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace test {

// A row of a string table: its key, English and German text.
struct sTextRow
{
    std::string key;
    std::string english;
    std::string german;
};

// The text with the XML entities of a string table resolved.
inline std::string unescapedXml(std::string text)
{
    for (const auto& [entity, character] : {std::pair<std::string, std::string>{"&lt;", "<"},
                                            {"&gt;", ">"},
                                            {"&quot;", "\""},
                                            {"&apos;", "'"},
                                            {"&amp;", "&"}})
        for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + character.size()))
            text.replace(at, entity.size(), character);
    return text;
}

// Every row of a string table's text as the texts of its cells in order, the header row first.
inline std::vector<std::vector<std::string>> stringTableCells(const std::string& text)
{
    static const std::regex row(R"(<Row>([\s\S]*?)</Row>)");
    static const std::regex cell(R"(<Data[^>]*>([\s\S]*?)</Data>)");
    std::vector<std::vector<std::string>> rows;
    for (auto found = std::sregex_iterator(text.begin(), text.end(), row); found != std::sregex_iterator(); ++found)
    {
        const std::string cells = (*found)[1].str();
        std::vector<std::string>& values = rows.emplace_back();
        for (auto data = std::sregex_iterator(cells.begin(), cells.end(), cell); data != std::sregex_iterator(); ++data)
            values.push_back(unescapedXml((*data)[1].str()));
    }
    return rows;
}

// The languages of the string table at the path: its header's cells after "id", in their order.
inline std::vector<std::string> stringTableLanguages(const std::string& path)
{
    // Only the header row is parsed.
    const std::string text = readFile(path);
    const size_t headerEnd = text.find("</Row>");
    const std::vector<std::vector<std::string>> rows =
        stringTableCells(headerEnd == std::string::npos ? text : text.substr(0, headerEnd + 6));
    if (rows.empty() || rows.front().empty())
        return {};
    return std::vector<std::string>(rows.front().begin() + 1, rows.front().end());
}

// The rows of the string table at the path that hold a key and both languages.
inline std::vector<sTextRow> stringTableRows(const std::string& path)
{
    std::vector<sTextRow> rows;
    for (const std::vector<std::string>& values : stringTableCells(readFile(path)))
        if (values.size() >= 3)
            rows.push_back({values[0], values[1], values[2]});
    return rows;
}

} // namespace test
