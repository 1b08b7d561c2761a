#pragma once

#include <windows.h>

#include <shellapi.h>

#include <filesystem>
#include <random>
#include <string>

namespace test {

// The path of an engine path (UTF-8).
inline std::filesystem::path pathOfUtf8(const std::string& utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// This program's command-line argument `index` in UTF-8 (main's argv holds the ANSI code page's
// letters, which lose most of a non-ASCII path); empty when there is none.
inline std::string utf8Argument(int index)
{
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::string utf8;
    if (arguments && index < count)
    {
        const std::u8string text = std::filesystem::path(arguments[index]).generic_u8string();
        utf8.assign(text.begin(), text.end());
    }
    LocalFree(arguments);
    return utf8;
}

// A new empty folder under the user's temp folder, its name given in UTF-8; removed at the end.
class WideTempFolder
{
public:
    explicit WideTempFolder(const std::string& name = "settlement-test")
    {
        std::random_device random;
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        for (int attempt = 0; attempt < 100 && m_path.empty(); ++attempt)
        {
            const std::string candidate = name + "-" + std::to_string(random());
            const std::u8string utf8(candidate.begin(), candidate.end());
            if (std::filesystem::create_directory(base / utf8))
                m_path = base / utf8;
        }
    }
    ~WideTempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    WideTempFolder(const WideTempFolder&) = delete;
    WideTempFolder& operator=(const WideTempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // The folder's path as the engine writes it: UTF-8, names joined by "/".
    std::string utf8() const
    {
        const std::u8string text = m_path.generic_u8string();
        return std::string(text.begin(), text.end());
    }

private:
    std::filesystem::path m_path;
};

// Sets (or, with an empty value, removes) an environment variable of this process for one scope.
class ScopedVariable
{
public:
    ScopedVariable(const wchar_t* name, const std::wstring& value) : m_name(name)
    {
        if (const wchar_t* old = _wgetenv(name))
            m_old = old;
        _wputenv_s(name, value.c_str());
    }
    ~ScopedVariable() { _wputenv_s(m_name, m_old.c_str()); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const wchar_t* m_name;
    std::wstring m_old;
};

} // namespace test
