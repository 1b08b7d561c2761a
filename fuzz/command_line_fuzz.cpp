// Parses arbitrary bytes as a command line both ways: as one text, and as argv words cut at the
// zero bytes. Every option name is lower case, not empty, holds no blank, control character or
// "=", and is found in any case. Words that are not empty and hold no blank, quote or backslash
// mean the same as the text that joins them with blanks, so then both parsers give the same options.
#include "engine/files/CommandLine.h"
#include "fuzz/FuzzCheck.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

void checkNames(const cCommandLine& line)
{
    for (const auto& [name, value] : line.getOptions())
    {
        fuzz::check(!name.isEmpty() && name == name.toLower());
        for (uint32_t i = 0; i < name.length(); ++i)
            fuzz::check(name[i] > 32 && name[i] != '=');
        fuzz::check(line.hasOption(name.toUpper()) && line.getOption(name.toUpper()) == value);
    }
}

// True when the word reads the same inside a text as on its own.
bool isPlainWord(const RBS::String& word)
{
    if (word.isEmpty())
        return false;
    for (uint32_t i = 0; i < word.length(); ++i)
        if (word[i] <= 32 || word[i] == '"' || word[i] == '\\')
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        const cCommandLine line(RBS::String::fromUtf8(bytes.data(), uint32_t(bytes.size())));
        checkNames(line);
    }

    std::vector<std::string> words{"settlement"};
    for (size_t start = 0; start <= bytes.size();)
    {
        const size_t end = std::min(bytes.find('\0', start), bytes.size());
        words.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    std::vector<const char*> argv;
    RBS::String joined;
    bool plain = true;
    for (const std::string& word : words)
    {
        argv.push_back(word.c_str());
        if (argv.size() == 1)
            continue;
        const RBS::String text = RBS::String::fromUtf8(word);
        plain = plain && isPlainWord(text);
        joined += text + " ";
    }
    cCommandLine::OptionMap fromWords;
    {
        const cCommandLine line(int(argv.size()), argv.data());
        checkNames(line);
        fromWords = line.getOptions();
    }
    if (plain)
    {
        const cCommandLine line(joined);
        fuzz::check(line.getOptions() == fromWords);
    }
    return 0;
}
