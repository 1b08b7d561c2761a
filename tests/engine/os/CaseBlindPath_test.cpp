#include "engine/os/CaseBlindPath.h"

#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(CaseBlindPath, MatchesExistingComponentsInAnyCase)
{
    test::TempFolder temp;
    std::filesystem::create_directories(temp / "Config/Game");
    test::writeFile(temp / "Config/Game/Objects.INI", "x");
    std::filesystem::create_directories(temp / "Exact");
    std::filesystem::create_directories(temp / "exact");
    const std::string root = temp.path().string();
    struct Case
    {
        const char* relative;
        const char* expected;
    };
    const Case cases[] = {
        {"config/game/objects.ini", "/Config/Game/Objects.INI"},
        {"CONFIG/GAME/OBJECTS.INI", "/Config/Game/Objects.INI"},
        {"Config//Game/objects.ini", "/Config/Game/Objects.INI"},
        // From the first component without a match on, the rest stays as written.
        {"config/New/Sub/File.txt", "/Config/New/Sub/File.txt"},
        {"config/game/objects.ini/Below", "/Config/Game/Objects.INI/Below"},
        // An exact match wins; otherwise the first in byte order.
        {"exact", "/exact"},
        {"Exact", "/Exact"},
        {"EXACT", "/Exact"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(os::findCaseBlindPath(root, c.relative), root + c.expected) << c.relative;
        EXPECT_EQ(os::findCaseBlindPath(root + "/", c.relative), root + (*c.expected ? c.expected : "/")) << c.relative;
    }
}

TEST(CaseBlindPath, AMissingFolderKeepsEverythingAsWritten)
{
    test::TempFolder temp;
    const std::string missing = temp / "Missing";
    EXPECT_EQ(os::findCaseBlindPath(missing, "A/b"), missing + "/A/b");
}

} // namespace
