// The first screens a player meets, as the build writes them into the data folder: each splash picture
// carries a name in lettering where its name stands (the studio's, then the game's), and the loading
// screen's layout makes a picture and a tip from the string tables, both on its panel.
#include "engine/base/String.h"
#include "engine/files/Ini.h"
#include "tests/common/PngPicture.h"
#include "tests/common/TempFolder.h"
#include "tools/picture_maker/MenuPictures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <list>
#include <string>
#include <utility>

namespace {

namespace fs = std::filesystem;

const fs::path kData(DATA_FOLDER);
const char* const kLoader = "config/common/loader.ini";

bool near(sRgba a, sRgba b, int tolerance)
{
    return std::abs(int(a.r) - int(b.r)) <= tolerance && std::abs(int(a.g) - int(b.g)) <= tolerance &&
           std::abs(int(a.b) - int(b.b)) <= tolerance;
}

std::string valueOf(const cIni& ini, const std::string& section, const std::string& key)
{
    return ini.getValue(RBS::String::fromUtf8(section), RBS::String::fromUtf8(key)).toUtf8();
}

// The first section of the layout whose control is of the kind; empty when none is.
std::string sectionMaking(const cIni& ini, const std::string& control)
{
    std::list<RBS::String> sections;
    ini.getSections(sections);
    for (const RBS::String& section : sections)
        if (valueOf(ini, section.toUtf8(), "control") == control)
            return section.toUtf8();
    return {};
}

// The two integers of an "x, y" value.
std::pair<int, int> pairOf(const std::string& value)
{
    const size_t comma = value.find(',');
    return {std::stoi(value.substr(0, comma)), std::stoi(value.substr(comma + 1))};
}

TEST(FirstScreens, EachSplashCarriesItsNameInLettering)
{
    for (unsigned number = 1; number <= pictures::kSplashCount; ++number)
    {
        const test::sPngPicture splash =
            test::readPng((kData / ("branding/splash" + std::to_string(number) + ".png")).string());
        ASSERT_EQ(splash.width, pictures::kSplashWidth) << "splash " << number;
        const pictures::sSplashTitle title = pictures::kSplashTitle[number - 1];
        // The lettering's pixels: neither the field nor the mark, nor their blend along the mark's rim.
        int lettered = 0;
        int area = 0;
        for (int y = title.top; y < title.bottom; ++y)
            for (int x = title.left; x < title.right; ++x, ++area)
            {
                const sRgba pixel = splash.at(x, y);
                if (!near(pixel, pictures::kSplashField[number - 1], 8) &&
                    !near(pixel, pictures::kSplashMark[number - 1], 8))
                    ++lettered;
            }
        EXPECT_GT(lettered, area / 10) << "splash " << number << ": " << lettered << " of " << area
                                       << " pixels of its title area are lettering";
        // Nothing of the name spills out to the picture's corners, which show the field or the mark.
        for (const auto& [x, y] : {std::pair{4, 4}, std::pair{int(splash.width) - 5, int(splash.height) - 5}})
            EXPECT_TRUE(near(splash.at(x, y), pictures::kSplashField[number - 1], 0) ||
                        near(splash.at(x, y), pictures::kSplashMark[number - 1], 0))
                << "splash " << number << " at " << x << ", " << y;
    }
}

TEST(FirstScreens, TheLoadingScreenShowsAPictureAndATipOnItsPanel)
{
    cIni ini(RBS::String::fromUtf8(kLoader), false);
    const std::string bytes = test::readFile((kData / kLoader).string());
    ini.parse(bytes.data(), uint32_t(bytes.size()));
    const test::sPngPicture panel = test::readPng((kData / valueOf(ini, "COMMON", "picture")).string());
    ASSERT_GT(panel.width, 0u) << "the loading screen's panel";
    const int halfWidth = int(panel.width) / 2;
    const int halfHeight = int(panel.height) / 2;

    const std::string pictureSection = sectionMaking(ini, "picture");
    ASSERT_FALSE(pictureSection.empty()) << "no picture on the loading screen";
    const test::sPngPicture picture = test::readPng((kData / valueOf(ini, pictureSection, "picture")).string());
    ASSERT_GT(picture.width, 0u) << "the picture " << valueOf(ini, pictureSection, "picture");
    const auto [pictureX, pictureY] = pairOf(valueOf(ini, pictureSection, "position"));
    EXPECT_LE(std::abs(pictureX) + int(picture.width) / 2, halfWidth) << "the picture leaves the panel";
    EXPECT_LE(std::abs(pictureY) + int(picture.height) / 2, halfHeight) << "the picture leaves the panel";

    const std::string tipSection = sectionMaking(ini, "text");
    ASSERT_FALSE(tipSection.empty()) << "no text on the loading screen";
    const std::string tip = valueOf(ini, tipSection, "string");
    EXPECT_TRUE(tip.starts_with("tip_")) << "the text " << tip << " is none of the game's tips";
    const std::string strings = test::readFile((kData / "xml/strings.xml").string());
    EXPECT_NE(strings.find("String\">" + tip + "<"), std::string::npos) << tip << " is not in the string table";
    const auto [tipX, tipY] = pairOf(valueOf(ini, tipSection, "position"));
    EXPECT_LE(std::abs(tipX) + std::stoi(valueOf(ini, tipSection, "text_width")) / 2, halfWidth)
        << "the tip's lines run past the panel";
    // The tip stands on the panel below the bar, clear of the picture.
    EXPECT_GT(tipY, pictureY + int(picture.height) / 2);
    EXPECT_LT(tipY, halfHeight);
}

} // namespace
