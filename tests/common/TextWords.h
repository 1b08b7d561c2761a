#pragma once

#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace test {

// The words of a text in order, lower case (letters outside ASCII kept as they are).
inline std::vector<std::string> wordsOf(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    for (const char c : text + " ")
    {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 || std::isalpha(byte))
            word += char(std::tolower(byte));
        else if (!word.empty())
            words.push_back(std::exchange(word, {}));
    }
    return words;
}

} // namespace test
