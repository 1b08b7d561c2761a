// The panels that stay over a playing level's ground (the goal panel and the pieces of the storage
// bar) hide it: inside its outline every pixel of their pictures is opaque, so the ground's
// drifting cloud shadows never show through them (only the outline's smoothed rim may be partly
// clear); and they, the skill panel too, draw above every object of the most crowded level, cloud
// shadows and residents included.
#include "engine/files/Ini.h"
#include "engine/files/Xml.h"
#include "tests/common/PngPicture.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TestPaths.h"
#include "tests/data/ShippedLevels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

// Named, not anonymous: the unity build joins this file with the other data tests.
namespace opaque_panels {

namespace fs = std::filesystem;

const fs::path kData(test::kDataFolder);

TEST(OpaquePanels, ThePanelsOverTheGroundHideItInsideTheirOutline)
{
    const std::pair<const char*, const char*> panels[] = {
        {"config/game/interface/panel_goal.ini", "PANEL"},
        {"config/game/interface/panel_storage.ini", "SLOT_SCORE"},
        {"config/game/interface/panel_storage.ini", "PANEL_SLOT"},
        {"config/game/interface/panel_storage.ini", "PANEL_RIGHT"},
    };
    for (const auto& [file, section] : panels)
    {
        cIni ini(RBS::String::fromUtf8(file), false);
        const std::string bytes = test::readFile((kData / file).string());
        ini.parse(bytes.data(), uint32_t(bytes.size()));
        const std::string name = ini.getValue(section, "picture").toUtf8();
        SCOPED_TRACE(std::string(file) + " [" + section + "] " + name);
        const test::sPngPicture picture = test::readPng((kData / name).string());
        ASSERT_GT(picture.width, 0u);
        size_t seeThrough = 0;
        for (int y = 0; y < int(picture.height); ++y)
            for (int x = 0; x < int(picture.width); ++x)
            {
                // A pixel inside the outline: it and its four neighbours are drawn.
                const bool inside = picture.at(x, y).a > 0 && picture.at(x - 1, y).a > 0 &&
                                    picture.at(x + 1, y).a > 0 && picture.at(x, y - 1).a > 0 &&
                                    picture.at(x, y + 1).a > 0;
                seeThrough += inside && picture.at(x, y).a < 255 ? 1 : 0;
            }
        EXPECT_EQ(seeThrough, 0u) << "pixels inside the outline let the ground show through";
    }
}

// The depth an object of a level draws at: ten a place in the draw order, from 100 (Object::getDepth).
constexpr float kObjectDepthStep = 10.0f;
constexpr float kObjectDepthBase = 100.0f;
// Room for what a level makes besides its file's objects: the huts' residents, enemies, ships.
constexpr size_t kMadeInPlay = 100;

TEST(OpaquePanels, ThePanelsOverTheGroundDrawAboveEveryObjectOfTheMostCrowdedLevel)
{
    size_t crowd = 0;
    for (const test::sLevel& level : test::shippedLevels(kData))
    {
        const std::string file = level.path() + "/level.xml";
        const std::string bytes = test::readFile((kData / file).string());
        cXml xml(RBS::String::fromUtf8(file), false);
        xml.parse(bytes.data(), uint32_t(bytes.size()));
        const iXml* objects = xml.getChild("objects");
        ASSERT_NE(objects, nullptr) << file;
        crowd = std::max(crowd, objects->getChildMap().size());
    }
    const float deepest = float(crowd + kMadeInPlay) * kObjectDepthStep + kObjectDepthBase;
    for (const char* file : {"config/game/interface/panel_goal.ini", "config/game/interface/panel_storage.ini",
                             "config/game/interface/panel_skills.ini"})
    {
        cIni ini(RBS::String::fromUtf8(file), false);
        const std::string bytes = test::readFile((kData / file).string());
        ini.parse(bytes.data(), uint32_t(bytes.size()));
        float deep = 0.0f;
        std::sscanf(ini.getValue("PANEL", "deep").toUtf8().c_str(), "%f", &deep);
        EXPECT_GT(deep, deepest) << file << ": objects of a level of " << crowd << " draw over the panel";
    }
}

} // namespace opaque_panels
