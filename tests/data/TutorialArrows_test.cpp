// Every arrow a tutorial step ties to a click on an object points into that object's click area: on
// the 1024 x 768 screen the arrow's tip, where config/game/interface/tutorial_arrow.ini and the
// arrow's picture put it and turned for the arrow's direction, lies inside the click area of the
// object's ini (its building level's section, else "COMMON"), placed at the object's position, as
// the arrow rests and at the top of its bob. Over every shipped level's tutorial.ini.
#include "engine/base/Format.h"
#include "engine/base/MathUtils.h"
#include "engine/base/Polygon.h"
#include "engine/base/ValueTypeText.h"
#include "engine/files/Ini.h"
#include "engine/files/Xml.h"
#include "tests/common/PngPicture.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TestPaths.h"
#include "tests/data/ShippedLevels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <list>
#include <memory>
#include <string>

// Named, not anonymous: the unity build joins this file with the other data tests.
namespace tutorial_arrows {

namespace fs = std::filesystem;

const fs::path kData(test::kDataFolder);
const Vector2 kCentre(512, 384);
const char* const kArrowIni = "config/game/interface/tutorial_arrow.ini";
// How far the arrow's bob lifts it from its rest (config/game/interface/tutorial.curve, "arrow_bob").
constexpr float kBob = 14.0f;

std::unique_ptr<cIni> readIni(const std::string& name)
{
    auto ini = std::make_unique<cIni>(RBS::String::fromUtf8(name), false);
    const std::string bytes = test::readFile((kData / name).string());
    ini->parse(bytes.data(), uint32_t(bytes.size()));
    return ini;
}

template <class Value>
Value valueOf(const iIni& ini, const RBS::String& section, const RBS::String& key)
{
    Value value{};
    fromString(value, ini.getValue(section, key));
    return value;
}

// The tip of the unturned arrow (pointing down) from the panel's place: the picture's lower edge.
Vector2 unturnedTip()
{
    const std::unique_ptr<cIni> ini = readIni(kArrowIni);
    const Vector2 picture = valueOf<Vector2>(*ini, "ARROW", "position");
    const test::sPngPicture png = test::readPng((kData / ini->getValue("ARROW", "picture").toUtf8()).string());
    return picture + Vector2(0, float(png.height) / 2.0f);
}

// The holder's angle of a direction, degrees, turning as the screen does (y down).
float angleOf(const std::string& direction)
{
    if (direction == "left")
        return 90.0f;
    if (direction == "right")
        return 270.0f;
    if (direction == "up")
        return 180.0f;
    return 0.0f;
}

Vector2 turned(const Vector2& point, float degrees)
{
    const float radians = degrees * 3.14159265f / 180.0f;
    const float cosine = std::round(std::cos(radians));
    const float sine = std::round(std::sin(radians));
    return Vector2(point.x * cosine - point.y * sine, point.x * sine + point.y * cosine);
}

// An object of a level file: where it stands and its click area there.
struct sTarget
{
    Vector2 position;
    Polygon area;
};

bool findTarget(const std::string& levelFile, const std::string& name, sTarget& target)
{
    const std::string bytes = test::readFile((kData / levelFile).string());
    cXml xml(RBS::String::fromUtf8(levelFile), false);
    xml.parse(bytes.data(), uint32_t(bytes.size()));
    const iXml* objects = xml.getChild("objects");
    if (!objects)
        return false;
    for (const auto& [tag, element] : objects->getChildMap())
    {
        if (element->getAttribute("name").toUtf8() != name || !element->hasAttribute("ini"))
            continue;
        fromString(target.position, element->getAttribute("position"));
        const std::unique_ptr<cIni> ini = readIni(element->getAttribute("ini").toUtf8());
        const RBS::String level = "LEVEL_" + element->getAttribute("current_level");
        const RBS::String section = ini->hasValue(level, "click_area") ? level : RBS::String("COMMON");
        fromString(target.area, ini->getValue(section, "click_area"));
        return !target.area.isEmpty();
    }
    return false;
}

TEST(TutorialArrows, EveryArrowOfAClickTargetPointsIntoTheTargetsClickArea)
{
    const Vector2 tip = unturnedTip();
    size_t arrows = 0;
    for (const test::sLevel& level : test::shippedLevels(kData))
    {
        const std::string file = level.path() + "/tutorial.ini";
        if (!fs::is_regular_file(kData / file))
            continue;
        SCOPED_TRACE(file);
        const std::unique_ptr<cIni> ini = readIni(file);
        std::list<RBS::String> sections;
        ini->getSections(sections);
        for (const RBS::String& section : sections)
            for (int index = 1; ini->hasValue(section, RBS::format("target%1%_event", index)); ++index)
            {
                const RBS::String prefix = RBS::format("target%1%_", index);
                const RBS::String arrowKey = prefix + "arrow";
                if (!ini->hasValue(section, arrowKey) || ini->getValue(section, prefix + "event") != "object_clicked")
                    continue;
                const std::string name = ini->getValue(section, prefix + "name").toUtf8();
                const std::string arrow = "arrow" + ini->getValue(section, arrowKey).toUtf8();
                SCOPED_TRACE(section.toUtf8() + " " + arrow + " at " + name);
                sTarget target;
                ASSERT_TRUE(findTarget(level.path() + "/level.xml", name, target));
                const float angle =
                    angleOf(ini->getValue(section, RBS::String::fromUtf8(arrow + "_direction")).toUtf8());
                const Vector2 place =
                    kCentre + valueOf<Vector2>(*ini, section, RBS::String::fromUtf8(arrow + "_position"));
                for (const float lift : {0.0f, kBob})
                {
                    const Vector2 point = place + turned(tip - Vector2(0, lift), angle) - target.position;
                    EXPECT_TRUE(Math::pointInPolygon(point, target.area))
                        << "the tip, lifted " << lift << ", stands at " << point.x << "," << point.y
                        << " from the object's centre, off its click area";
                }
                ++arrows;
            }
    }
    EXPECT_GE(arrows, 4u);
}

} // namespace tutorial_arrows
