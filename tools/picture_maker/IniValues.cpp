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

cIniValues::cIniValues(const std::filesystem::path& file) : m_file(file), m_ini(readIni(file)) {}

bool cIniValues::has(const char* section, const char* key) const { return m_ini->hasValue(section, key); }

std::string cIniValues::text(const char* section, const char* key) const
{
    if (!has(section, key))
        throw std::runtime_error(m_file.string() + ": no " + key + " in [" + section + "]");
    return m_ini->getValue(section, key).toStdString();
}

float cIniValues::number(const char* section, const char* key) const
{
    const std::string value = text(section, key);
    char* end = nullptr;
    const float parsed = std::strtof(value.c_str(), &end);
    if (value.empty() || *end != '\0')
        throw std::runtime_error(m_file.string() + ": [" + section + "] " + key + " is not a number");
    return parsed;
}

sRgba cIniValues::colour(const char* section, const char* key) const
{
    unsigned r = 0, g = 0, b = 0;
    char rest = 0;
    if (std::sscanf(text(section, key).c_str(), "%u , %u , %u %c", &r, &g, &b, &rest) != 3 || r > 255 || g > 255 ||
        b > 255)
        throw std::runtime_error(m_file.string() + ": [" + section + "] " + key + " is not r, g, b");
    return {uint8_t(r), uint8_t(g), uint8_t(b), 255};
}

std::vector<float> cIniValues::numbers(const char* section, const char* key) const
{
    std::string value = text(section, key);
    for (char& c : value)
        if (c == ',')
            c = ' ';
    std::istringstream in(value);
    std::vector<float> parsed;
    std::string word;
    while (in >> word)
    {
        char* end = nullptr;
        parsed.push_back(std::strtof(word.c_str(), &end));
        if (*end != '\0')
            throw std::runtime_error(m_file.string() + ": [" + section + "] " + key + ": \"" + word +
                                     "\" is not a number");
    }
    return parsed;
}

} // namespace pictures
