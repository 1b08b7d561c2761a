#pragma once

#include "engine/base/iPrefs.h"
#include "engine/files/Prefs.h"
#include "engine/files/ResourceManager.h"
#include "tests/common/RecordingLogManager.h"
#include "tests/engine/files/DataTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace test {

// A data folder and HOME in a temporary folder with a real file manager, resource manager and
// user-data store, no window. The test puts its data files first, then calls startServices.
class ProgressFixture : public ::testing::Test, public DataTree
{
protected:
    ProgressFixture()
    {
        putData("config/config.ini", "[Game]\n");
        std::filesystem::create_directories(userFolder());
    }

    // Level files "levels/NN/level.xml" 1..count behind the campaign's prefix ("" or "ce/").
    void putLevels(const std::string& prefix, int count) const
    {
        for (int level = 1; level <= count; ++level)
            putData(prefix + "levels/" + (level < 10 ? "0" : "") + std::to_string(level) + "/level.xml", "<level/>");
    }

    // The file manager, the resources and the store read from its file.
    void startServices()
    {
        start();
        resources = std::make_unique<cResourceManager>();
        prefs = std::make_unique<cPrefs>(true);
        prefs->reload();
    }
    // A new player, current from now on.
    void addPlayer(const char* name) { prefs->setCurrentUser(prefs->addUser(name)); }
    // The store as a later run reads it from its file.
    void saveAndReload()
    {
        ASSERT_TRUE(prefs->save());
        prefs->reload();
    }

    std::string playerValue(const char* key) const { return prefs->get(key, iPrefs::kCurrentUser).toUtf8(); }
    void setPlayerValue(const char* key, const char* value) { prefs->set(key, value, iPrefs::kCurrentUser); }
    // The warnings of the log "game" as "WARNING text".
    std::vector<std::string> warnings()
    {
        std::vector<std::string> result;
        for (const std::string& line : logs.texts("game"))
            if (line.rfind("WARNING ", 0) == 0)
                result.push_back(line);
        return result;
    }

    RecordingLogManager logs;
    std::unique_ptr<cResourceManager> resources;
    std::unique_ptr<cPrefs> prefs;
};

} // namespace test
