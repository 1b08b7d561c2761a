// The shipped menu stages stand where their files place them whether or not the extra content is
// installed: with it, "offset_ce" replaces the position (absent, the stage goes to its anchor).

#include "engine/files/Ini.h"
#include "engine/ui/IniKey.h"
#include "tests/app_menu/ShippedTexts.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/RecordingLogManager.h"

#include <gtest/gtest.h>

namespace {

TEST(ShippedStages, EachStageHasTheSamePlaceWithTheExtraContent)
{
    test::RecordingLogManager logs;
    test::FakeFileManager files;
    for (const char* stage : {"config/menu/scene_background.ini", "config/menu/scene_logo.ini",
                              "config/menu/scene_characters.ini", "ce/config/menu/scene_logo.ini"})
    {
        files.setFile(stage, test::asset(stage));
        const cIni ini(stage);
        Vector2 position;
        Vector2 offsetWithExtras;
        UI::readKey(ini, "COMMON", "position", position);
        UI::readKey(ini, "COMMON", "offset_ce", offsetWithExtras);
        EXPECT_EQ(offsetWithExtras, position) << stage;
    }
}

} // namespace
