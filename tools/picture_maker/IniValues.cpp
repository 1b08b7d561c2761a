/*
 * Loads an ini file whole into memory, has the engine's cIni parse it, and hands out its values by
 * section and key. The typed getters go through text(), which throws when the key is absent, and
 * then convert the string strictly, so a half-readable value is an error and not a guess. where()
 * gives their messages the file, section and key.
 */
#include "tools/picture_maker/IniValues.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace pictures {

std::string readText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::unique_ptr<cIni> readIni(const std::filesystem::path& file)
{
    auto ini = std::make_unique<cIni>(RBS::String(file.string()), false);
    parseInto(*ini, readText(file), file);
    return ini;
}

float readNumber(const std::string& text, const std::string& where)
{
    char* end = nullptr;
    const float parsed = std::strtof(text.c_str(), &end);
    // strtof stops at the first character it cannot use, so "1.5x" leaves end on the x and throws.
    // Empty text leaves end on the terminator as a full read does, hence its own test.
    if (text.empty() || *end != '\0')
        throw std::runtime_error(where + ": \"" + text + "\" is not a number");
    return parsed;
}

cIniValues::cIniValues(const std::filesystem::path& file) : m_file(file), m_ini(readIni(file)) {}

bool cIniValues::has(const char* section, const char* key) const { return m_ini->hasValue(section, key); }

std::string cIniValues::text(const char* section, const char* key) const
{
    if (!has(section, key))
        throw std::runtime_error(m_file.string() + ": no " + key + " in [" + section + "]");
    return m_ini->getValue(section, key).toStdString();
}

std::string cIniValues::where(const char* section, const char* key) const
{
    return m_file.string() + ": [" + section + "] " + key;
}

float cIniValues::number(const char* section, const char* key) const
{
    return readNumber(text(section, key), where(section, key));
}

sRgba cIniValues::colour(const char* section, const char* key) const
{
    unsigned r = 0, g = 0, b = 0;
    char rest = 0;
    // The trailing %c catches leftovers: "10, 20, 30 x" converts four items and is refused, while
    // "10,20,30" gives exactly three.
    if (std::sscanf(text(section, key).c_str(), "%u , %u , %u %c", &r, &g, &b, &rest) != 3 || r > 255 || g > 255 ||
        b > 255)
        throw std::runtime_error(where(section, key) + " is not r, g, b");
    return {uint8_t(r), uint8_t(g), uint8_t(b), 255};
}

std::vector<float> cIniValues::numbers(const char* section, const char* key) const
{
    std::string value = text(section, key);
    // With commas turned to blanks, "1,,2" reads as two numbers and an empty value as an empty
    // list.
    for (char& c : value)
        if (c == ',')
            c = ' ';
    std::istringstream in(value);
    std::vector<float> parsed;
    std::string word;
    while (in >> word)
        parsed.push_back(readNumber(word, where(section, key)));
    return parsed;
}

std::vector<std::string> cIniValues::parts(const char* section, const char* key) const
{
    std::istringstream in(text(section, key));
    std::vector<std::string> found;
    std::string part;
    while (std::getline(in, part, ','))
    {
        // A part of blanks only has no first character to cut from and is kept as "", so "a,,b"
        // gives three parts.
        const size_t first = part.find_first_not_of(" \t");
        found.push_back(first == std::string::npos ? "" : part.substr(first, part.find_last_not_of(" \t") - first + 1));
    }
    return found;
}

} // namespace pictures
