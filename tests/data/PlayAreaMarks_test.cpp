// The action icon over a building or research place (build, upgrade, repair, research) stands in
// the play area of every shipped level, clear of the frame of wood, rocks or reeds painted round the
// level's ground: its centre, after the icon's own "keep_inside" move, lies farther from the game
// area's edges than the frame of the level's region reaches on average, by half the icon. And it
// stands on its object: its centre inside the click area of the look it belongs to.
#include "engine/base/Format.h"
#include "engine/base/MathUtils.h"
#include "engine/base/Polygon.h"
#include "engine/base/ValueTypeText.h"
#include "engine/files/Ini.h"
#include "engine/files/Xml.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TestPaths.h"
#include "tests/data/ShippedLevels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <list>
#include <memory>
#include <string>

namespace play_area_marks {

namespace fs = std::filesystem;

const fs::path kData(test::kDataFolder);
const fs::path kRegions = fs::path(test::kSourceRoot) / "tools/picture_maker/regions";
constexpr float kAreaWidth = 1024.0f;
constexpr float kAreaHeight = 768.0f;

std::unique_ptr<cIni> readIni(const fs::path& file, const std::string& name)
{
    auto ini = std::make_unique<cIni>(RBS::String::fromUtf8(name), false);
    const std::string bytes = test::readFile(file.string());
    ini->parse(bytes.data(), uint32_t(bytes.size()));
    return ini;
}

float number(const iIni& ini, const char* section, const char* key)
{
    float value = 0.0f;
    fromString(value, ini.getValue(section, key));
    return value;
}

// The icon's centre moved in from the edges as ActionIcon::keepInside moves it.
Vector2 keptInside(Vector2 at, float keep)
{
    if (keep <= 0.0f)
        return at;
    at.x = std::clamp(at.x, keep, kAreaWidth - keep);
    at.y = std::clamp(at.y, keep, kAreaHeight - keep);
    return at;
}

TEST(PlayAreaMarks, EveryActionIconStandsInsideThePlayAreaOfItsLevel)
{
    const std::unique_ptr<cIni> common =
        readIni(kData / "config/game/objects/common.ini", "config/game/objects/common.ini");
    const float keep = number(*common, "ACTION_ICON", "keep_inside");
    Polygon clickArea;
    fromString(clickArea, common->getValue("ACTION_ICON", "click_area"));
    float halfIcon = 0.0f;
    for (const Vector2& point : clickArea.points())
        halfIcon = std::max(halfIcon, std::fabs(point.y));
    const std::unique_ptr<cIni> regionOf = readIni(kRegions / "levels.ini", "levels.ini");
    size_t marks = 0;
    for (const test::sLevel& level : test::shippedLevels(kData))
    {
        SCOPED_TRACE(level.path());
        const RBS::String region = regionOf->getValue("LEVELS", RBS::String::fromUtf8(level.path()));
        ASSERT_FALSE(region.isEmpty()) << "no region";
        const std::unique_ptr<cIni> style = readIni(kRegions / (region.toUtf8() + ".ini"), region.toUtf8() + ".ini");
        const float frame = number(*style, "EDGE", "depth");
        ASSERT_GT(frame, 0.0f);
        const std::string file = level.path() + "/level.xml";
        const std::string bytes = test::readFile((kData / file).string());
        cXml xml(RBS::String::fromUtf8(file), false);
        xml.parse(bytes.data(), uint32_t(bytes.size()));
        const iXml* objects = xml.getChild("objects");
        ASSERT_NE(objects, nullptr);
        for (const auto& [tag, element] : objects->getChildMap())
        {
            const RBS::String& iniName = element->getAttribute("ini");
            if (iniName.isEmpty() || !element->hasAttribute("position"))
                continue;
            Vector2 position;
            fromString(position, element->getAttribute("position"));
            const std::unique_ptr<cIni> ini = readIni(kData / iniName.toUtf8(), iniName.toUtf8());
            std::list<RBS::String> sections;
            ini->getSections(sections);
            for (const RBS::String& section : sections)
            {
                if (ini->getValue(section, "upgrade_mark_pos").isEmpty())
                    continue;
                Vector2 offset;
                fromString(offset, ini->getValue(section, "upgrade_mark_pos"));
                const Vector2 icon = keptInside(position + offset, keep);
                const float edge = std::min({icon.x, icon.y, kAreaWidth - icon.x, kAreaHeight - icon.y});
                EXPECT_GE(edge, frame + halfIcon)
                    << element->getAttribute("name").toUtf8() << " [" << section.toUtf8() << "]: the icon at " << icon.x
                    << "," << icon.y << " lies on the " << region.toUtf8() << " frame";
                ++marks;
            }
        }
    }
    EXPECT_GE(marks, 100u);
}

// Each look of an object kind with an action icon (a section with a click area: "COMMON" or a
// building level's) has the icon's place, its own or the kind's, inside that click area.
TEST(PlayAreaMarks, EveryActionIconStandsOnTheLookItBelongsTo)
{
    size_t looks = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kData / "config/game/objects"))
    {
        if (entry.path().extension() != ".ini")
            continue;
        const std::string name = fs::relative(entry.path(), kData).string();
        const std::unique_ptr<cIni> ini = readIni(entry.path(), name);
        std::list<RBS::String> sections;
        ini->getSections(sections);
        const bool hasIcon = std::any_of(sections.begin(), sections.end(), [&](const RBS::String& section) {
            return !ini->getValue(section, "upgrade_mark_pos").isEmpty();
        });
        if (!hasIcon)
            continue;
        for (const RBS::String& section : sections)
        {
            const std::string title = section.toUtf8();
            if (title != "COMMON" &&
                (title.rfind("LEVEL_", 0) != 0 || title.find_first_not_of("0123456789", 6) != std::string::npos))
                continue;
            if (ini->getValue(section, "click_area").isEmpty())
                continue;
            Polygon area;
            fromString(area, ini->getValue(section, "click_area"));
            const RBS::String& own = ini->getValue(section, "upgrade_mark_pos");
            Vector2 mark;
            fromString(mark, own.isEmpty() ? ini->getValue("COMMON", "upgrade_mark_pos") : own);
            EXPECT_TRUE(Math::pointInPolygon(mark, area))
                << name << " [" << title << "]: the icon at " << mark.x << "," << mark.y << " floats off the look";
            ++looks;
        }
    }
    EXPECT_GE(looks, 30u);
}

} // namespace play_area_marks
