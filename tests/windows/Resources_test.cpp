/*
 * Loads each program named in a table as plain data and checks the icon, version information and
 * manifest built into it. The test parameter carries a path and the expected description, and the
 * fixture opens the module once per test and frees it afterwards. The icon and manifest tests copy
 * raw resource bytes through the module handle, while the version test goes back to the file by
 * its path. Lookup helpers answer with an empty string on failure, so the tests' own assertions
 * report what is absent.
 */
#include "tests/common/TestPaths.h"
#include "tests/windows/WindowsTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The programs' resources as Explorer and the system's loader read them.
struct sProgram
{
    const char* path;
    const wchar_t* description;
};

const sProgram kPrograms[] = {
    {test::kSettlementProgram, L"Settlement"},
    {test::kPlayLevelProgram, L"Settlement level player"},
};

class WindowsResources : public testing::TestWithParam<sProgram>
{
protected:
    // Loading as a data file and image resource maps the program without running its code, and a
    // failed load leaves a null handle for the tests to report.
    WindowsResources()
        : m_path(test::pathOfUtf8(GetParam().path).wstring()),
          m_module(LoadLibraryExW(m_path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE))
    {}
    ~WindowsResources() override
    {
        if (m_module)
            FreeLibrary(m_module);
    }

    // The bytes of a resource by its type's and its own number.
    std::string resource(int type, int id) const
    {
        // Null passes down the chain: without a module or a matching resource the result is an
        // empty string.
        const HRSRC found = m_module ? FindResourceW(m_module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(type)) : nullptr;
        const HGLOBAL loaded = found ? LoadResource(m_module, found) : nullptr;
        if (!loaded)
            return {};
        const char* bytes = static_cast<const char*>(LockResource(loaded));
        // The length is given explicitly because resource bytes may hold zeros, and the copy stays
        // valid after the module is freed.
        return std::string(bytes, SizeofResource(m_module, found));
    }

    // A string of the version information's US English block, "" when absent.
    std::wstring versionString(const std::vector<char>& info, const wchar_t* name) const
    {
        wchar_t* value = nullptr;
        UINT length = 0;
        const std::wstring key = std::wstring(L"\\StringFileInfo\\040904b0\\") + name;
        if (!VerQueryValueW(info.data(), key.c_str(), reinterpret_cast<void**>(&value), &length) || !value)
            return {};
        // The reported length counts the closing zero, so a value of "1.2" comes back with length
        // 4 and is cut to 3.
        return std::wstring(value, length > 0 && value[length - 1] == 0 ? length - 1 : length);
    }

    // Must stay declared before m_module: members are initialised in this order, and the load
    // reads this path.
    std::wstring m_path;
    HMODULE m_module;
};

TEST_P(WindowsResources, TheIconHasEverySizeTheShellShows)
{
    ASSERT_NE(m_module, nullptr) << GetParam().path;
    const std::string group = resource(14, 1);
    // A header of three words, then an entry of 14 bytes per picture.
    ASSERT_GE(group.size(), 6u);
    // The low byte comes first, and the casts stop bytes above 127 from turning negative. Bytes 4
    // and 0 give a count of 4, so the group must be 6 + 14 * 4 = 62 bytes long.
    const unsigned count = uint8_t(group[4]) | uint8_t(group[5]) << 8;
    ASSERT_EQ(group.size(), 6u + 14u * count);
    std::vector<unsigned> sides;
    for (unsigned i = 0; i < count; ++i)
    {
        // The side is held in one byte, which cannot express 256, so 0 stands for it.
        const unsigned side = uint8_t(group[6 + 14 * i]);
        sides.push_back(side == 0 ? 256 : side);
    }
    for (const unsigned side : {16u, 32u, 48u, 256u})
        EXPECT_NE(std::find(sides.begin(), sides.end(), side), sides.end()) << "no icon of " << side << " pixels";
    // The shell's own loader finds a picture of each size.
    for (const int side : {16, 32, 48})
    {
        const HICON icon = static_cast<HICON>(LoadImageW(m_module, MAKEINTRESOURCEW(1), IMAGE_ICON, side, side, 0));
        EXPECT_NE(icon, nullptr) << side;
        if (icon)
            DestroyIcon(icon);
    }
}

TEST_P(WindowsResources, TheVersionNamesTheProductItsMakerAndTheProjectsVersion)
{
    const DWORD size = GetFileVersionInfoSizeW(m_path.c_str(), nullptr);
    ASSERT_GT(size, 0u) << GetParam().path;
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(m_path.c_str(), 0, size, info.data()));
    EXPECT_EQ(versionString(info, L"ProductName"), L"Settlement");
    EXPECT_EQ(versionString(info, L"CompanyName"), L"Emberleaf");
    EXPECT_EQ(versionString(info, L"FileDescription"), GetParam().description);
    EXPECT_EQ(versionString(info, L"ProductVersion"), PROJECT_VERSION_TEXT);
    EXPECT_EQ(versionString(info, L"FileVersion"), PROJECT_VERSION_TEXT);
    // Points into info once queried, so it is not freed and is valid only while that buffer lives.
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // Two 16-bit halves share each word: version 1.2.3 gives 0x00010002 here and 0x00030000 below.
    EXPECT_EQ(fixed->dwFileVersionMS, DWORD(PROJECT_VERSION_MAJOR << 16 | PROJECT_VERSION_MINOR));
    EXPECT_EQ(fixed->dwFileVersionLS, DWORD(PROJECT_VERSION_PATCH << 16));
}

TEST_P(WindowsResources, TheManifestAsksForRealPixelsLongPathsAndWindows10)
{
    const std::string manifest = resource(24, 1);
    ASSERT_FALSE(manifest.empty()) << GetParam().path;
    // Plain text search, so spacing and quotes must match exactly; the first key has no closing
    // tag and so allows more values after PerMonitorV2.
    for (const char* key :
         {"<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2",
          "<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true/pm</dpiAware>",
          "<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">true</longPathAware>",
          "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>",
          "<requestedExecutionLevel level=\"asInvoker\""})
        EXPECT_NE(manifest.find(key), std::string::npos) << key;
}

INSTANTIATE_TEST_SUITE_P(Programs, WindowsResources, testing::ValuesIn(kPrograms),
                         [](const testing::TestParamInfo<sProgram>& program) {
                             // Names follow the order of kPrograms; a third entry would repeat
                             // "play_level", and GoogleTest requires unique names.
                             return program.index == 0 ? "settlement" : "play_level";
                         });

} // namespace
