// The hint clouds (the tooltips of objects and skills) are drawn above every panel of a level that
// leaves the level playing: the goal panel, the storage bar, the skills, the tutorial's window and
// plates, its arrows and circles. Only the panels that stop play (start, pause, fail, level
// complete) and the dialogs over them go above the clouds. The clouds' depth is their own, whatever
// their owner's (HintPopup), so the shipped layouts' depths decide.
#include "engine/base/Format.h"
#include "engine/files/Ini.h"
#include "game/interface/HintMarkup.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace popup_depth {

namespace fs = std::filesystem;

const fs::path kData(test::kDataFolder);
const char* const kInterface = "config/game/interface";

// The panels that stop the level's play while they show.
const std::set<std::string> kModal = {"panel_start.ini", "panel_esc.ini", "panel_fail.ini", "panel_continue.ini"};

float depthOf(const std::string& file, const char* section)
{
    cIni ini(RBS::String::fromUtf8(file), false);
    const std::string bytes = test::readFile((kData / file).string());
    ini.parse(bytes.data(), uint32_t(bytes.size()));
    float depth = 0.0f;
    fromString(depth, ini.getValue(section, "deep"));
    return depth;
}

TEST(PopupDepth, HintCloudsStandAboveEveryPanelOfAPlayingLevelAndUnderTheModalOnes)
{
    const float cloud = depthOf(Game::HintMarkup::kIni, "COMMON");
    size_t panels = 0;
    for (const auto& entry : fs::directory_iterator(kData / kInterface))
    {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".ini" || name == fs::path(Game::HintMarkup::kIni).filename().string())
            continue;
        const std::string file = std::string(kInterface) + "/" + name;
        for (const char* section : {"COMMON", "PANEL"})
        {
            const float depth = depthOf(file, section);
            if (depth == 0.0f)
                continue;
            ++panels;
            if (kModal.count(name))
                EXPECT_GT(depth, cloud) << file << ": a panel that stops play goes over the clouds";
            else
                EXPECT_LT(depth, cloud) << file << " covers the hint clouds";
        }
    }
    EXPECT_GE(panels, 10u);
}

} // namespace popup_depth
