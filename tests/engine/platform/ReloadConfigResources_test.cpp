#include "engine/platform/ReloadConfigResources.h"

#include "engine/base/iResourceManager.h"
#include "engine/base/iStringManager.h"
#include "tests/engine/files/FakeFileManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Notes every reload, the string table's as "strings".
std::vector<std::string> g_reloads;

class cRecordingResources : public iResourceManager
{
public:
    iTexture* getTexture(const RBS::String&) override { return nullptr; }
    iFontMetrics* getFontMetrics(const RBS::String&) override { return nullptr; }
    iXml* getXml(const RBS::String&) override { return nullptr; }
    iIni* getIni(const RBS::String&) override { return nullptr; }
    iCurve* getCurve(const RBS::String&, const RBS::String&) override { return nullptr; }
    void registerExtension(const RBS::String&, eResourceType) override {}
    void load(const RBS::String&) override {}
    void unload(const RBS::String&) override {}
    void reload(const RBS::String& name) override { g_reloads.push_back(name.toUtf8()); }
    void createTexture(const RBS::String&, const sImage&) override {}
    void updateTexture(const RBS::String&, const sImage&) override {}
    bool hasTexture(const RBS::String&) override { return false; }
    void releaseDeviceResources() override {}
    void restoreDeviceResources() override {}
};

class cRecordingStrings : public iStringManager
{
public:
    bool hasString(const RBS::String&) override { return false; }
    RBS::String getString(const RBS::String& key) override { return key; }
    void reload() override { g_reloads.push_back("strings"); }
    void addFile(const RBS::String&, bool) override {}
};

TEST(ReloadConfigResources, ReloadsEveryConfigurationFileOfBothCampaignsThenTheStrings)
{
    test::FakeFileManager files;
    for (const char* name : {"config/config.ini", "config/game/common.ini", "ce/config/game/common.ini",
                             "levels/01/level.xml", "ce/levels/01/level.xml", "configuration.txt", "xml/strings.xml"})
        files.setFile(name, "");
    cRecordingResources resources;
    cRecordingStrings strings;
    g_reloads.clear();

    reloadConfigResources();
    EXPECT_EQ(g_reloads, (std::vector<std::string>{"config/config.ini", "config/game/common.ini",
                                                   "ce/config/game/common.ini", "strings"}));
}

} // namespace
