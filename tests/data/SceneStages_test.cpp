// Every cut-scene stage reads: its backdrop (the stage's PICTURE_1) is as light on average as the
// levels' grounds are, from the darkest to the lightest; a night stage ("night = 1" in its COMMON)
// may be darker, and then every walking figure on it (a picture with frames) stands out from the
// backdrop under it at 3:1 or more.
#include "engine/base/ValueTypeText.h"
#include "engine/files/Ini.h"
#include "tests/common/Contrast.h"
#include "tests/common/PngPicture.h"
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

// Named, not anonymous: the unity build joins this file with the other data tests.
namespace scene_stages {

namespace fs = std::filesystem;

const fs::path kData(test::kDataFolder);
constexpr double kNightFigureContrast = 3.0;

std::unique_ptr<cIni> readIni(const fs::path& file)
{
    auto ini = std::make_unique<cIni>(RBS::String::fromUtf8(file.string()), false);
    const std::string bytes = test::readFile(file.string());
    ini->parse(bytes.data(), uint32_t(bytes.size()));
    return ini;
}

// The mean luma (0..255) of the picture's pixels.
double meanLuma(const test::sPngPicture& picture)
{
    double sum = 0.0;
    for (unsigned y = 0; y < picture.height; ++y)
        for (unsigned x = 0; x < picture.width; ++x)
        {
            const sRgba pixel = picture.at(int(x), int(y));
            sum += 0.299 * pixel.r + 0.587 * pixel.g + 0.114 * pixel.b;
        }
    return sum / double(std::max(1u, picture.width * picture.height));
}

// The relative luminance of a pixel.
double relativeLuminance(const sRgba& pixel) { return test::relativeLuminance255(pixel.r, pixel.g, pixel.b); }

// A figure's first frame and the backdrop under it: the mean luminance of the figure's solid
// pixels against that of the backdrop's pixels in the frame's box.
double figureContrast(const test::sPngPicture& backdrop, const test::sPngPicture& figure, const Vector2& frameSize,
                      const Vector2& centre)
{
    const int left = int(std::lround(float(backdrop.width) / 2 + centre.x - frameSize.x / 2));
    const int top = int(std::lround(float(backdrop.height) / 2 + centre.y - frameSize.y / 2));
    double figureSum = 0.0;
    double backdropSum = 0.0;
    size_t solid = 0;
    size_t all = 0;
    for (int y = 0; y < int(frameSize.y); ++y)
        for (int x = 0; x < int(frameSize.x); ++x)
        {
            backdropSum += relativeLuminance(backdrop.at(left + x, top + y));
            ++all;
            const sRgba pixel = figure.at(x, y);
            if (pixel.a >= 128)
            {
                figureSum += relativeLuminance(pixel);
                ++solid;
            }
        }
    const double own = figureSum / double(std::max<size_t>(1, solid));
    const double under = backdropSum / double(std::max<size_t>(1, all));
    return test::contrastRatio(own, under);
}

// The place of a picture's centre from the backdrop's: its position plus its parents'.
Vector2 placeOf(const iIni& stage, const RBS::String& section)
{
    Vector2 place;
    RBS::String at = section;
    for (int depth = 0; depth < 8 && at != "PICTURE_1" && !at.isEmpty(); ++depth)
    {
        Vector2 position;
        fromString(position, stage.getValue(at, "position"));
        place += position;
        at = stage.getValue(at, "parent");
    }
    return place;
}

TEST(SceneStages, EveryStageIsAsLightAsTheLevelsOrANightWhoseFiguresStandOut)
{
    double darkest = 255.0;
    double lightest = 0.0;
    for (const test::sLevel& level : test::shippedLevels(kData))
    {
        const double luma = meanLuma(test::readPng((kData / level.path() / "ground.png").string()));
        darkest = std::min(darkest, luma);
        lightest = std::max(lightest, luma);
    }
    ASSERT_LT(darkest, lightest) << "the levels' grounds";
    size_t stages = 0;
    size_t figures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kData / "cutscenes"))
    {
        if (entry.path().extension() != ".ini" || entry.path().filename().string().rfind("stage", 0) != 0)
            continue;
        const std::string name = fs::relative(entry.path(), kData).string();
        SCOPED_TRACE(name);
        const std::unique_ptr<cIni> stage = readIni(entry.path());
        const test::sPngPicture backdrop =
            test::readPng((kData / stage->getValue("PICTURE_1", "picture").toUtf8()).string());
        ASSERT_GT(backdrop.width, 0u);
        ++stages;
        bool night = false;
        fromString(night, stage->getValue("COMMON", "night"));
        if (!night)
        {
            const double luma = meanLuma(backdrop);
            EXPECT_GE(luma, darkest) << "darker than every level";
            EXPECT_LE(luma, lightest) << "lighter than every level";
            continue;
        }
        std::list<RBS::String> sections;
        stage->getSections(sections);
        for (const RBS::String& section : sections)
        {
            if (section == "PICTURE_1" || section.find("PICTURE_") != 0 ||
                stage->getValue(section, "anim_frame_size").isEmpty())
                continue;
            Vector2 frameSize;
            fromString(frameSize, stage->getValue(section, "anim_frame_size"));
            const test::sPngPicture figure =
                test::readPng((kData / stage->getValue(section, "picture").toUtf8()).string());
            ASSERT_GT(figure.width, 0u) << section.toUtf8();
            EXPECT_GE(figureContrast(backdrop, figure, frameSize, placeOf(*stage, section)), kNightFigureContrast)
                << section.toUtf8() << " melts into the night";
            ++figures;
        }
    }
    EXPECT_GE(stages, 15u);
    EXPECT_GE(figures, 2u) << "the night stages' walkers";
}

} // namespace scene_stages
