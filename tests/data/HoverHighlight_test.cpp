// A hovered or blinking object draws its pictures a second time, additively, in the highlight colour
// (opaque white while hovered) times the picture's "hl_alpha" (1 when absent). The shipped pictures
// stay themselves under it: a soft glow, not a sprite washed white. Over the opaque pixels of every
// picture an object ini names, the highlighted picture keeps most of its colour (mean saturation)
// and its hues, and few pixels turn near white.
#include "engine/base/Format.h"
#include "engine/files/Ini.h"
#include "tests/common/PngPicture.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <list>
#include <string>

namespace hover_highlight {

namespace fs = std::filesystem;

const fs::path kData(test::kDataFolder);
const char* const kObjects = "config/game/objects";

struct sLook
{
    double saturation = 0.0;
    double hueShift = 0.0;
    double nearWhite = 0.0;
};

// Hue in degrees, 0 to 360.
double hueOf(const double c[3])
{
    const double high = std::max({c[0], c[1], c[2]});
    const double low = std::min({c[0], c[1], c[2]});
    const double chroma = high - low;
    if (chroma <= 0.0)
        return 0.0;
    double hue = 0.0;
    if (high == c[0])
        hue = std::fmod((c[1] - c[2]) / chroma + 6.0, 6.0);
    else if (high == c[1])
        hue = (c[2] - c[0]) / chroma + 2.0;
    else
        hue = (c[0] - c[1]) / chroma + 4.0;
    return hue * 60.0;
}

// Over the picture's opaque pixels, each lifted by `lift` times itself (the additive pass) and cut
// at 255: the mean saturation, the mean turn of hue of the clearly coloured mid-tones, the share of
// pixels that were not light and turn near white.
sLook lookOf(const test::sPngPicture& picture, double lift)
{
    sLook look;
    size_t count = 0;
    size_t coloured = 0;
    for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4)
    {
        if (picture.rgba[i + 3] < 200)
            continue;
        double plain[3];
        double lit[3];
        for (size_t k = 0; k < 3; ++k)
        {
            plain[k] = double(picture.rgba[i + k]);
            lit[k] = std::min(255.0, plain[k] * (1.0 + lift));
        }
        const double high = std::max({lit[0], lit[1], lit[2]});
        const double low = std::min({lit[0], lit[1], lit[2]});
        look.saturation += high > 0.0 ? (high - low) / high : 0.0;
        const double plainHigh = std::max({plain[0], plain[1], plain[2]});
        const double plainLow = std::min({plain[0], plain[1], plain[2]});
        // A pixel that was not light and now is near white.
        if (plainLow < 200.0 && low >= 235.0)
            look.nearWhite += 1.0;
        // The hue of the clearly coloured mid-tones.
        if (plainHigh > 0.0 && plainHigh < 230.0 && (plainHigh - plainLow) / plainHigh >= 0.25)
        {
            const double turn = std::fabs(hueOf(lit) - hueOf(plain));
            look.hueShift += std::min(turn, 360.0 - turn);
            ++coloured;
        }
        ++count;
    }
    if (count != 0)
    {
        look.saturation /= double(count);
        look.nearWhite /= double(count);
    }
    if (coloured != 0)
        look.hueShift /= double(coloured);
    return look;
}

// Each object ini's sections with a picture: the file, the section, the picture and its hl_alpha.
struct sPicture
{
    std::string ini;
    std::string section;
    std::string picture;
    double hlAlpha = 1.0;
};

std::vector<sPicture> objectPictures()
{
    std::vector<sPicture> found;
    for (const auto& entry : fs::recursive_directory_iterator(kData / kObjects))
    {
        if (entry.path().extension() != ".ini")
            continue;
        const std::string name = fs::relative(entry.path(), kData).generic_string();
        cIni ini(RBS::String::fromUtf8(name), false);
        const std::string bytes = test::readFile(entry.path().string());
        ini.parse(bytes.data(), uint32_t(bytes.size()));
        // Animated scenery and scrollers never take the hover.
        const std::string kind = ini.getValue("OBJECT", "type").toUtf8();
        if (kind == "animated" || kind == "scroller")
            continue;
        std::list<RBS::String> sections;
        ini.getSections(sections);
        for (const RBS::String& section : sections)
        {
            const RBS::String& picture = ini.getValue(section, "picture");
            if (picture.isEmpty())
                continue;
            sPicture entryPicture{name, section.toUtf8(), picture.toUtf8()};
            float alpha = 1.0f;
            fromString(alpha, ini.getValue(section, "hl_alpha"));
            entryPicture.hlAlpha = alpha;
            found.push_back(entryPicture);
        }
    }
    return found;
}

TEST(HoverHighlight, EveryObjectPictureKeepsItsColourAndContrastUnderTheHighlight)
{
    const std::vector<sPicture> pictures = objectPictures();
    size_t measured = 0;
    for (const sPicture& entry : pictures)
    {
        SCOPED_TRACE(entry.ini + " [" + entry.section + "] " + entry.picture);
        const test::sPngPicture png = test::readPng((kData / entry.picture).string());
        ASSERT_GT(png.width, 0u) << "the picture cannot be read";
        const sLook plain = lookOf(png, 0.0);
        const sLook lit = lookOf(png, entry.hlAlpha);
        if (plain.saturation == 0.0)
            continue;
        ++measured;
        EXPECT_GE(lit.saturation, 0.8 * plain.saturation) << "hl_alpha " << entry.hlAlpha << " washes out its colour";
        EXPECT_LE(lit.hueShift, 10.0) << "hl_alpha " << entry.hlAlpha << " turns its hues";
        EXPECT_LE(lit.nearWhite - plain.nearWhite, 0.1) << "hl_alpha " << entry.hlAlpha << " turns it white";
        // A glow that shows at all.
        EXPECT_GE(entry.hlAlpha, 0.1);
    }
    EXPECT_GE(measured, 60u);
}

// The measure itself: a full-strength pass (hl_alpha 1, the default) washes a mid-tone picture out,
// a quarter-strength one does not.
TEST(HoverHighlight, AFullStrengthPassWashesAMidTonePictureOut)
{
    test::sPngPicture picture;
    picture.width = 4;
    picture.height = 1;
    picture.rgba = {200, 160, 90, 255, 140, 100, 60, 255, 220, 200, 170, 255, 90, 130, 60, 255};
    const sLook plain = lookOf(picture, 0.0);
    const sLook full = lookOf(picture, 1.0);
    const sLook soft = lookOf(picture, 0.25);
    EXPECT_EQ(plain.hueShift, 0.0);
    EXPECT_LT(full.saturation, 0.8 * plain.saturation);
    EXPECT_GT(full.hueShift, 5.0);
    EXPECT_GT(full.nearWhite, 0.1);
    EXPECT_GE(soft.saturation, 0.8 * plain.saturation);
    EXPECT_LE(soft.hueShift, 10.0);
    EXPECT_EQ(soft.nearWhite, 0.0);
}

} // namespace hover_highlight
