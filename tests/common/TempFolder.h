#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace test {

// A new empty folder under the system's temp folder, removed with everything in it at the end.
class TempFolder
{
public:
    TempFolder()
    {
        std::random_device random;
        for (int attempt = 0; attempt < 100; ++attempt)
        {
            std::filesystem::path candidate =
                std::filesystem::temp_directory_path() / ("settlement-test-" + std::to_string(random()));
            if (std::filesystem::create_directory(candidate))
            {
                m_path = candidate;
                return;
            }
        }
        throw std::runtime_error("cannot create a temporary folder");
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // The folder's path with a name appended, as a string.
    std::string operator/(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

// The whole content of a file as bytes (empty when it cannot be read), in one copy of the stream's
// buffer: character by character, the unoptimised tests read the data folder's pictures slowly.
inline std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::ostringstream whole;
    whole << in.rdbuf();
    return std::move(whole).str();
}

// Creates or replaces a file with exactly these bytes.
inline void writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The same, with the file's missing folders created first.
inline void put(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    writeFile(path, bytes);
}

// Sets (or, given no value, unsets) environment variables and restores the old values at the end.
class EnvironmentOverride
{
public:
    void set(const std::string& name, const std::optional<std::string>& value)
    {
        const char* old = std::getenv(name.c_str());
        m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        apply(name, value);
    }
    // Points HOME at the folder and unsets the XDG base folder variables, so that every special
    // folder is derived from HOME.
    void setHome(const std::string& home)
    {
        set("HOME", home);
        set("XDG_DATA_HOME", std::nullopt);
        set("XDG_STATE_HOME", std::nullopt);
        set("XDG_CONFIG_HOME", std::nullopt);
    }
    // The locale's language variables as given, each unset when empty: LANGUAGE, LC_ALL,
    // LC_MESSAGES, LANG.
    void setLocale(const std::string& language, const std::string& all, const std::string& messages,
                   const std::string& lang)
    {
        const auto orUnset = [](const std::string& value) {
            return value.empty() ? std::nullopt : std::optional<std::string>(value);
        };
        set("LANGUAGE", orUnset(language));
        set("LC_ALL", orUnset(all));
        set("LC_MESSAGES", orUnset(messages));
        set("LANG", orUnset(lang));
    }
    ~EnvironmentOverride()
    {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it)
            apply(it->first, it->second);
    }

private:
    static void apply(const std::string& name, const std::optional<std::string>& value)
    {
#ifdef _WIN32
        // An empty value removes the variable.
        _putenv_s(name.c_str(), value ? value->c_str() : "");
#else
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
#endif
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

} // namespace test
