// The shipped trophies' icons on the level complete panel: every trophy names one, and it is a
// picture the build paints into a folder whose files stay loaded while a level runs.

#include "engine/base/EnumRegistry.h"
#include "engine/base/iIni.h"
#include "game/world/Vocabulary.h"
#include "tests/common/FakeResourceManager.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TestPaths.h"
#include "tools/picture_maker/TrophyPictures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

namespace {

TEST(ShippedTrophyIcons, EveryTrophyHasAnIconAmongTheTrophyPicturesKeptLoadedAllTheRun)
{
    test::FakeResourceManager resources;
    resources.addIni("trophies.ini",
                     test::readFile(std::string(test::kSourceRoot) + "/assets/config/trophy/trophies.ini"));
    const iIni& ini = *resources.getIni("trophies.ini");
    // The trophy pictures picture_maker --trophies paints under common/, a folder the general loop
    // loads at start-up and keeps.
    std::set<std::string> painted;
    for (unsigned number = 1; number <= pictures::kTrophyCount; ++number)
    {
        char name[48];
        std::snprintf(name, sizeof name, "common/trophies/earned_%02u.png", number);
        painted.insert(name);
    }
    for (int trophy = 0; trophy < TROPHY_COUNT; ++trophy)
    {
        const RBS::String section = "TROPHY_" + EnumRegistry<eTrophy>::get().toName(eTrophy(trophy)).toUpper();
        const std::string icon = ini.getValue(section, "picture_icon").toUtf8();
        EXPECT_EQ(painted.count(icon), 1u) << section.toUtf8() << ": '" << icon << "'";
    }
}

} // namespace
