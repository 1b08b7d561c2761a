// The first screens a player meets, as the build writes them into the data folder: each splash picture
// carries a name in lettering where its name stands (the studio's, then the game's), and the loading
// screen's layout shows a picture and a tip from the string tables round its bar.
#include "engine/base/String.h"
#include "engine/files/Ini.h"
#include "tests/common/PngPicture.h"
#include "tests/common/TempFolder.h"
#include "tools/picture_maker/MenuPictures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// A picture's rectangle in the game area's middle, from the middle: left, top, right, bottom.
struct sBox
{
    int left, top, right, bottom;
};

sBox boxAt(std::pair<int, int> centre, int width, int height)
{
    return {centre.first - width / 2, centre.second - height / 2, centre.first + width / 2, centre.second + height / 2};
}

bool overlap(const sBox& a, const sBox& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

cIni readIni(const char* file)
{
    cIni ini(RBS::String::fromUtf8(file), false);
    const std::string bytes = test::readFile((kData / file).string());
    ini.parse(bytes.data(), uint32_t(bytes.size()));
    return ini;
}

// The loading screen shows a view above its bar and a tip from the string table on a strip below
// it. Both keep clear of the boxes of a message and a question, which open in the middle of the
// game area (as the loader does) and may open while a stage loads: the loading screen, drawn above
// them, must cover neither their text nor their buttons. The loader's own panel keeps the size
// that leaves them free.
TEST(FirstScreens, TheLoadingScreenShowsAViewAndATipClearOfAMessageBox)
{
    const cIni ini = readIni(kLoader);
    const test::sPngPicture panel = test::readPng((kData / valueOf(ini, "COMMON", "picture")).string());
    ASSERT_GT(panel.width, 0u) << "the loading screen's panel";
    std::vector<std::pair<std::string, sBox>> boxes;
    for (const char* file : {"config/common/panel_message.ini", "config/common/panel_confirm.ini"})
    {
        const cIni dialog = readIni(file);
        const test::sPngPicture face = test::readPng((kData / valueOf(dialog, "COMMON", "picture")).string());
        ASSERT_GT(face.width, 0u) << file;
        boxes.emplace_back(file,
                           boxAt(pairOf(valueOf(dialog, "COMMON", "position")), int(face.width), int(face.height)));
    }

    const std::string viewSection = sectionMaking(ini, "picture");
    ASSERT_FALSE(viewSection.empty()) << "no picture on the loading screen";
    const test::sPngPicture view = test::readPng((kData / valueOf(ini, viewSection, "picture")).string());
    ASSERT_GT(view.width, 0u) << "the picture " << valueOf(ini, viewSection, "picture");
    const sBox viewBox = boxAt(pairOf(valueOf(ini, viewSection, "position")), int(view.width), int(view.height));

    const std::string tipSection = sectionMaking(ini, "text");
    ASSERT_FALSE(tipSection.empty()) << "no text on the loading screen";
    const std::string tip = valueOf(ini, tipSection, "string");
    EXPECT_TRUE(tip.starts_with("tip_")) << "the text " << tip << " is none of the game's tips";
    const std::string strings = test::readFile((kData / "xml/strings.xml").string());
    EXPECT_NE(strings.find("String\">" + tip + "<"), std::string::npos) << tip << " is not in the string table";
    // The tip's strip: the picture the tip stands on, and the tip's lines inside it.
    std::optional<sBox> stripBox;
    std::list<RBS::String> sections;
    ini.getSections(sections);
    for (const RBS::String& section : sections)
    {
        const std::string name = section.toUtf8();
        if (name == viewSection || valueOf(ini, name, "control") != "picture")
            continue;
        const test::sPngPicture strip = test::readPng((kData / valueOf(ini, name, "picture")).string());
        const sBox box = boxAt(pairOf(valueOf(ini, name, "position")), int(strip.width), int(strip.height));
        const auto [tipX, tipY] = pairOf(valueOf(ini, tipSection, "position"));
        if (tipX > box.left && tipX < box.right && tipY > box.top && tipY < box.bottom)
            stripBox = box;
    }
    ASSERT_TRUE(stripBox) << "the tip stands on no picture of the layout";
    const auto [tipX, tipY] = pairOf(valueOf(ini, tipSection, "position"));
    const int textWidth = std::stoi(valueOf(ini, tipSection, "text_width"));
    EXPECT_GE(tipX - textWidth / 2, stripBox->left + 8) << "the tip's lines run past its strip";
    EXPECT_LE(tipX + textWidth / 2, stripBox->right - 8) << "the tip's lines run past its strip";

    const sBox panelBox = boxAt({0, 0}, int(panel.width), int(panel.height));
    EXPECT_GT(viewBox.bottom, -384) << "the view stands in the game area";
    EXPECT_LE(viewBox.bottom, panelBox.top) << "the view lies over the bar's panel";
    EXPECT_GE(stripBox->top, panelBox.bottom) << "the tip lies over the bar's panel";
    EXPECT_LT(stripBox->bottom, 384) << "the tip stands in the game area";
    for (const auto& [file, box] : boxes)
    {
        EXPECT_FALSE(overlap(viewBox, box)) << "the view covers the box of " << file;
        EXPECT_FALSE(overlap(*stripBox, box)) << "the tip covers the box of " << file;
        // The panel may reach into a box's middle, no lower than its button row's middle (50 above its bottom).
        EXPECT_LE(panelBox.bottom, box.bottom - 50) << "the bar's panel reaches the button row of " << file;
    }
}

} // namespace
