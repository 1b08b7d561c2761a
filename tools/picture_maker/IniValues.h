#pragma once

#include "engine/base/Exception.h"
#include "engine/files/Ini.h"
#include "tools/picture_maker/Canvas.h"

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// The picture maker's own data files (the regions' styles, the levels' vignettes) read with the
// engine's readers. A missing file or key or a value that does not read throws std::runtime_error
// naming the file.
namespace pictures {

// The file's bytes.
std::string readText(const std::filesystem::path& file);
// The file parsed as the engine parses an ini.
std::unique_ptr<cIni> readIni(const std::filesystem::path& file);
// The text parsed into an engine document (cIni, cXml); the engine's exceptions as the picture
// maker reports them.
template <typename Parsed>
void parseInto(Parsed& parsed, const std::string& text, const std::filesystem::path& file)
{
    try
    {
        parsed.parse(text.data(), uint32_t(text.size()));
    }
    catch (const Debug::Exception& error)
    {
        throw std::runtime_error(file.string() + ": " + error.getMessage().toStdString());
    }
}

// The number the whole text is; throws std::runtime_error naming `where` when it is not one.
float readNumber(const std::string& text, const std::string& where);

// The values of one file's keys, each required unless asked with has().
class cIniValues
{
public:
    explicit cIniValues(const std::filesystem::path& file);

    const std::filesystem::path& file() const { return m_file; }
    const cIni& ini() const { return *m_ini; }
    bool has(const char* section, const char* key) const;
    std::string text(const char* section, const char* key) const;
    float number(const char* section, const char* key) const;
    // "r, g, b".
    sRgba colour(const char* section, const char* key) const;
    // The numbers of a list "a, b, c" (commas or blanks between them).
    std::vector<float> numbers(const char* section, const char* key) const;
    // The parts of a list "a, b, c" between its commas, trimmed.
    std::vector<std::string> parts(const char* section, const char* key) const;
    // "<file>: [<section>] <key>", for a message.
    std::string where(const char* section, const char* key) const;

    template <typename Kind>
    Kind choice(const char* section, const char* key, const std::map<std::string, Kind>& kinds) const
    {
        const std::string value = text(section, key);
        const auto found = kinds.find(value);
        if (found == kinds.end())
            throw std::runtime_error(m_file.string() + ": [" + section + "] " + key + " has no kind \"" + value + "\"");
        return found->second;
    }

private:
    std::filesystem::path m_file;
    std::unique_ptr<cIni> m_ini;
};

} // namespace pictures
