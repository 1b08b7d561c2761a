#pragma once

#include "engine/files/FileManager.h"
#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace test {

// The names of the folder's entries, sorted.
inline std::vector<std::string> namesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The whole file as the file manager reads it.
inline std::string readAll(iFileManager& files, const RBS::String& name)
{
    const std::unique_ptr<iFile> file(files.open(name, FILE_MODE_READ));
    std::string bytes(file->getSize(), '\0');
    bytes.resize(file->read(bytes.data(), uint32_t(bytes.size())));
    return bytes;
}

// Writes the bytes through the file manager, all of them.
inline void writeAll(iFileManager& files, const RBS::String& name, const std::string& bytes,
                     eFileMode mode = FILE_MODE_WRITE)
{
    const std::unique_ptr<iFile> file(files.open(name, mode));
    ASSERT_EQ(file->write(bytes.data(), uint32_t(bytes.size())), bytes.size());
}

// HOME and a game folder "game" in one temporary folder, the XDG variables unset, the C locale (a
// test that wants another calls env.setLocale before start). The game's data folder "assets" names
// the application path "Maker/Product" in config/app.path, so the user root of a file manager
// started on it is userFolder(); config/config.ini is left to the test.
class DataTree
{
public:
    DataTree()
    {
        env.setHome(home());
        env.setLocale("", "", "", "C");
        putData("config/app.path", "Maker/Product");
    }

    std::string home() const { return temp / "home"; }
    std::string assets() const { return temp / "game/assets"; }
    std::string userFolder() const { return home() + "/.local/share/Maker/Product"; }
    void putData(const std::string& relative, const std::string& bytes) const { put(assets() + "/" + relative, bytes); }
    void putUser(const std::string& relative, const std::string& bytes) const
    {
        put(userFolder() + "/" + relative, bytes);
    }

    // (Re)starts the file manager, which indexes the folders as they are on disk now.
    cFileManager& start(const char* packExtension = "arf")
    {
        files.reset();
        files = std::make_unique<cFileManager>("assets", packExtension, RBS::String::fromUtf8(temp / "game"));
        return *files;
    }

    TempFolder temp;
    EnvironmentOverride env;
    std::unique_ptr<cFileManager> files;
};

} // namespace test
