/*
 * Checks which files a configuration reload touches and in what order. Both fakes write to one
 * list, so file reloads and the string reload show up as a single sequence.
 */
#include "engine/platform/ReloadConfigResources.h"

#include "tests/common/FakeFileManager.h"
#include "tests/common/FakeResourceManager.h"
#include "tests/common/FakeStringManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ReloadConfigResources, ReloadsEveryConfigurationFileOfBothCampaignsThenTheStrings)
{
    test::FakeFileManager files;
    // "configuration.txt" merely begins like the config folder, and the level and xml files lie
    // outside it.
    for (const char* name : {"config/config.ini", "config/game/common.ini", "ce/config/game/common.ini",
                             "levels/01/level.xml", "ce/levels/01/level.xml", "configuration.txt", "xml/strings.xml"})
        files.setFile(name, "");
    std::vector<std::string> reloads;
    test::FakeResourceManager resources(&reloads);
    test::FakeStringManager strings(&reloads);

    reloadConfigResources();
    EXPECT_EQ(reloads, (std::vector<std::string>{"config/config.ini", "config/game/common.ini",
                                                 "ce/config/game/common.ini", "strings"}));
}

} // namespace
