// The first screens a player meets, as the build writes them into the data folder: the studio's
// splash carries its name in lettering; the title splash and the menu's board carry the game's name
// and the extra logo's ribbon the extras' word in every language of the string tables, readable;
// the loading screen's layout shows a picture and a tip from the string tables round its bar.
#include "engine/base/String.h"
#include "engine/files/Ini.h"
#include "tests/common/Contrast.h"
#include "tests/common/PngPicture.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TestPaths.h"
#include "tools/picture_maker/ExtrasPictures.h"
#include "tools/picture_maker/GameNames.h"
#include "tools/picture_maker/MenuPictures.h"
#include "tools/picture_maker/SplashPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kData(test::kDataFolder);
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

TEST(FirstScreens, TheStudioSplashCarriesItsNameInLettering)
{
    const test::sPngPicture splash = test::readPng((kData / "branding/splash1.png").string());
    ASSERT_EQ(splash.width, pictures::kSplashWidth);
    const pictures::sStudioTitle title = pictures::kStudioTitle;
    // The lettering's pixels: neither the field nor the mark, nor their blend along the mark's rim.
    int lettered = 0;
    int area = 0;
    for (int y = title.top; y < title.bottom; ++y)
        for (int x = title.left; x < title.right; ++x, ++area)
        {
            const sRgba pixel = splash.at(x, y);
            if (!near(pixel, pictures::kStudioField, 8) && !near(pixel, pictures::kStudioMark, 8))
                ++lettered;
        }
    EXPECT_GT(lettered, area / 10) << lettered << " of " << area << " pixels of its title area are lettering";
    // Nothing of the name spills out to the picture's corners, which show the field.
    for (const auto& [x, y] : {std::pair{4, 4}, std::pair{int(splash.width) - 5, int(splash.height) - 5}})
        EXPECT_TRUE(near(splash.at(x, y), pictures::kStudioField, 0)) << "at " << x << ", " << y;
}

// A picture of the data folder in a language: its own under local/<code>/, else the common one.
test::sPngPicture pictureIn(const pictures::sTranslation& language, const std::string& path, bool english)
{
    const fs::path local = kData / "local" / language.language / path;
    EXPECT_EQ(fs::exists(local), !english) << local;
    return test::readPng((english ? kData / path : local).string());
}

// WCAG 2's relative luminance of a picture's pixel.
double luminanceOf(sRgba colour) { return test::relativeLuminance255(colour.r, colour.g, colour.b); }

// The contrast of a name's lettering against the board it stands on, over the box's middle rows:
// the board is the box's commonest colour, the letters the lightest tenth of its pixels.
double nameContrast(const test::sPngPicture& picture, int left, int top, int right, int bottom)
{
    std::map<uint32_t, int> counts;
    std::vector<double> luminances;
    for (int y = top + (bottom - top) / 4; y < bottom - (bottom - top) / 4; ++y)
        for (int x = left + 30; x < right - 30; ++x)
        {
            const sRgba pixel = picture.at(x, y);
            ++counts[uint32_t(pixel.r) << 16 | uint32_t(pixel.g) << 8 | pixel.b];
            luminances.push_back(luminanceOf(pixel));
        }
    const auto board = std::max_element(counts.begin(), counts.end(),
                                        [](const auto& a, const auto& b) { return a.second < b.second; });
    const sRgba boardColour = {uint8_t(board->first >> 16), uint8_t(board->first >> 8), uint8_t(board->first), 255};
    std::sort(luminances.begin(), luminances.end());
    const double letters = luminances[luminances.size() * 9 / 10];
    const double under = luminanceOf(boardColour);
    return test::contrastRatio(letters, under);
}

// The title splash (the Meadow Vale from above with the game's name on its board) and the menu's
// board are painted in every language of the string table, each with that language's name: the
// English ones are the data folder's own, the others replace them under local/<code>/. The name
// reads at 4.5:1 against its board on both.
TEST(FirstScreens, TheGameNameStandsOnTheTitleSplashAndTheMenuInEveryLanguageReadably)
{
    const std::vector<pictures::sTranslation> names = pictures::readGameNames(kData / "xml/strings.xml");
    ASSERT_GE(names.size(), 8u);
    ASSERT_EQ(names[0].language, "en");
    const std::string splashPath = "branding/splash" + std::to_string(pictures::kTitleSplashNumber) + ".png";
    const test::sPngPicture english = test::readPng((kData / splashPath).string());
    const pictures::sNameBox box = pictures::kSplashNameBox;
    for (size_t language = 0; language < names.size(); ++language)
    {
        SCOPED_TRACE(names[language].language + " \"" + names[language].text + "\"");
        const bool isEnglish = language == 0;
        const test::sPngPicture splash = pictureIn(names[language], splashPath, isEnglish);
        ASSERT_EQ(splash.width, pictures::kSplashWidth);
        ASSERT_EQ(splash.height, pictures::kSplashHeight);
        EXPECT_GE(nameContrast(splash, box.left, box.top, box.right, box.bottom), test::kMinTextContrast)
            << "the splash's name";
        const test::sPngPicture board = pictureIn(names[language], "menu/logo.png", isEnglish);
        ASSERT_EQ(board.width, pictures::kNameBoardWidth);
        EXPECT_GE(nameContrast(board, 0, 0, int(board.width), int(board.height)), test::kMinTextContrast)
            << "the menu's name";
        // Its own name: the board differs from the English one where another name is painted, and
        // the world round it is the same.
        int differing = 0;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                differing += !near(splash.at(x, y), english.at(x, y), 0);
        if (names[language].text != names[0].text)
        {
            EXPECT_GT(differing, (box.right - box.left) * (box.bottom - box.top) / 50) << "the English name is kept";
        }
        for (const auto& [x, y] : {std::pair{20, 400}, std::pair{1000, 700}, std::pair{512, 600}})
            EXPECT_TRUE(near(splash.at(x, y), english.at(x, y), 0)) << "at " << x << ", " << y;
    }
}

// The contrast of a ribbon's word against the ribbon's face: the word is the lightest twentieth of
// the pixels of its room.
double wordContrast(const test::sPngPicture& ribbon)
{
    const auto [left, top, right, bottom] = pictures::kExtraLogoWord;
    std::vector<double> luminances;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            luminances.push_back(luminanceOf(ribbon.at(x, y)));
    std::sort(luminances.begin(), luminances.end());
    return test::contrastRatio(luminances[luminances.size() * 19 / 20], luminanceOf(pictures::kExtrasButtonFace));
}

// The extra logo's ribbon over the menu's board is painted in every language of the extra
// content's string table with the extras button's word ("Extras", "Dodatki", "Бонусы"): the English
// one is the data folder's own, the others replace it under local/<code>/. The word reads at 4.5:1
// against the ribbon; a language of another word has its own between the same stars, a language of
// the same word the same picture.
TEST(FirstScreens, TheExtrasRibbonCarriesTheExtrasWordInEveryLanguageReadably)
{
    const std::vector<pictures::sTranslation> words =
        pictures::readTranslations(kData / "ce/xml/ce_strings.xml", "extras_button");
    ASSERT_GE(words.size(), 8u);
    ASSERT_EQ(words[0].language, "en");
    const std::string path = "ce/menu/logo_extra.png";
    const test::sPngPicture english = test::readPng((kData / path).string());
    const auto [left, top, right, bottom] = pictures::kExtraLogoWord;
    for (size_t language = 0; language < words.size(); ++language)
    {
        SCOPED_TRACE(words[language].language + " \"" + words[language].text + "\"");
        const test::sPngPicture ribbon = pictureIn(words[language], path, language == 0);
        ASSERT_EQ(ribbon.width, pictures::kExtraLogoWidth);
        ASSERT_EQ(ribbon.height, pictures::kExtraLogoHeight);
        EXPECT_GE(wordContrast(ribbon), test::kMinTextContrast);
        int differing = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                differing += !near(ribbon.at(x, y), english.at(x, y), 0);
        if (words[language].text != words[0].text)
            EXPECT_GT(differing, (right - left) * (bottom - top) / 50) << "the English word is kept";
        else
            EXPECT_EQ(differing, 0) << "the same word is painted otherwise";
        // The stars' middles and outer points.
        for (const auto& [x, y] : {std::pair{36, 35}, std::pair{24, 35}, std::pair{184, 35}, std::pair{196, 35}})
            EXPECT_TRUE(near(ribbon.at(x, y), english.at(x, y), 0)) << "at " << x << ", " << y;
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
