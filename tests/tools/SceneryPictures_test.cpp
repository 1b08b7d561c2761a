// Scenery reads as scenery: every still and animated scenery picture is softer than the obstacles a
// player clicks (no dark outline, lower contrast, colours nearer the ground's), and each animated
// sheet holds whole frames of the size its object file gives.
#include "tests/common/Colours.h"
#include "tests/common/TestPaths.h"
#include "tools/picture_maker/ObjectLook.h"
#include "tools/picture_maker/ObstaclePictures.h"
#include "tools/picture_maker/SceneryPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using test::brightness;

// The brightness spread (standard deviation) of the pixels at least this opaque, and the darkest.
struct sTone
{
    double spread = 0.0;
    int darkest = 3 * 255;
    size_t opaque = 0;
};

sTone toneOf(const cCanvas& canvas)
{
    double sum = 0.0;
    double squares = 0.0;
    sTone tone;
    for (unsigned y = 0; y < canvas.getHeight(); ++y)
        for (unsigned x = 0; x < canvas.getWidth(); ++x)
        {
            const sRgba pixel = canvas.get(int(x), int(y));
            if (pixel.a < 100)
                continue;
            const double value = brightness(pixel);
            sum += value;
            squares += value * value;
            tone.darkest = std::min(tone.darkest, brightness(pixel));
            ++tone.opaque;
        }
    if (tone.opaque > 0)
    {
        const double mean = sum / double(tone.opaque);
        tone.spread = std::sqrt(std::max(0.0, squares / double(tone.opaque) - mean * mean));
    }
    return tone;
}

std::vector<pictures::sScenery> allScenery()
{
    std::vector<pictures::sScenery> all = pictures::sceneryDecorations();
    all.insert(all.end(), pictures::sceneryAnimations().begin(), pictures::sceneryAnimations().end());
    return all;
}

// The clickable obstacles as the game shows them: finished with their outline.
std::vector<cCanvas> clickableObstacles()
{
    std::vector<cCanvas> obstacles;
    for (cCanvas (*make)() : {pictures::makeOak, pictures::makeBush, pictures::makeBoulder})
        obstacles.push_back(pictures::finishObject(make(), pictures::kObstacleScale));
    return obstacles;
}

TEST(SceneryPictures, NoSceneryHasTheClickableObjectsDarkOutline)
{
    const int outline = brightness(pictures::kObjectOutline);
    for (const cCanvas& obstacle : clickableObstacles())
        ASSERT_LE(toneOf(obstacle).darkest, outline) << "the clickable obstacles are outlined";
    for (const pictures::sScenery& scenery : allScenery())
    {
        const sTone tone = toneOf(scenery.paint());
        ASSERT_GT(tone.opaque, 0u) << scenery.name;
        // The softening lifts every colour at least this far above black.
        EXPECT_GT(tone.darkest, outline + 60) << scenery.name << " has an outline-dark pixel";
    }
}

// The softening takes every colour toward a muted one and squeezes its channels' spread: no scenery
// pixel is more saturated (its largest channel minus its smallest) than that allows, while the
// clickable obstacles have pixels beyond it.
TEST(SceneryPictures, SceneryIsLessSaturatedThanTheClickableObstacles)
{
    const auto chroma = [](sRgba pixel) {
        return std::max({pixel.r, pixel.g, pixel.b}) - std::min({pixel.r, pixel.g, pixel.b});
    };
    const auto mostSaturated = [&](const cCanvas& canvas) {
        int most = 0;
        for (unsigned y = 0; y < canvas.getHeight(); ++y)
            for (unsigned x = 0; x < canvas.getWidth(); ++x)
                if (canvas.get(int(x), int(y)).a != 0)
                    most = std::max(most, chroma(canvas.get(int(x), int(y))));
        return most;
    };
    const int allowed =
        int(std::ceil(255.0f * (1.0f - pictures::kSceneryMuting) * pictures::kSceneryContrast)) + 1;
    int clickable = 0;
    for (const cCanvas& obstacle : clickableObstacles())
        clickable = std::max(clickable, mostSaturated(obstacle));
    EXPECT_GT(clickable, allowed) << "the clickable obstacles keep their full colours";
    for (const pictures::sScenery& scenery : allScenery())
        EXPECT_LE(mostSaturated(scenery.paint()), allowed) << scenery.name;
}

// The worked patches of ground (fields and beds) lie in the grass as a part of it: no patch is a
// slab with a hard edge (its rim fades out over several pixels, its corners are clear), and no crop
// stands in a grid of like tufts (rows of plants of different shades, so that the patch reads as
// ground and not as cobbles to click).
TEST(SceneryPictures, FieldPatchesFadeIntoTheGroundAndTheirPlantsDiffer)
{
    for (const char* name : {"wheat_field", "cabbage_field", "furrows", "flower_bed"})
    {
        const auto found =
            std::find_if(pictures::sceneryDecorations().begin(), pictures::sceneryDecorations().end(),
                         [&](const pictures::sScenery& scenery) { return scenery.name == std::string(name); });
        ASSERT_NE(found, pictures::sceneryDecorations().end()) << name;
        const cCanvas patch = found->paint();
        const int right = int(patch.getWidth()) - 1;
        const int bottom = int(patch.getHeight()) - 1;
        for (const auto& [x, y] :
             {std::pair{0, 0}, std::pair{right, 0}, std::pair{0, bottom}, std::pair{right, bottom}})
            EXPECT_EQ(patch.get(x, y).a, 0) << name << " at " << x << ", " << y;
        // Across the middle row from the left edge: the cover grows over at least four pixels.
        const int middle = int(patch.getHeight()) / 2;
        int fading = 0;
        for (int x = 0; x <= right / 2; ++x)
            if (const uint8_t alpha = patch.get(x, middle).a; alpha > 0 && alpha < 220)
                ++fading;
        EXPECT_GE(fading, 4) << name << "'s rim ends in a hard edge";
        // The whole middle's shades: more than a handful of them.
        std::vector<int> shades;
        for (int y = middle - 8; y <= middle + 8; ++y)
            for (int x = right / 2 - 12; x <= right / 2 + 12; ++x)
                shades.push_back(brightness(patch.get(x, y)));
        std::sort(shades.begin(), shades.end());
        EXPECT_GE(std::unique(shades.begin(), shades.end()) - shades.begin(), 12) << name << " is of few flat colours";
    }
}

TEST(SceneryPictures, SofteningMutesAndFlattensAColour)
{
    const sRgba cases[] = {{0, 0, 0, 255}, {255, 0, 0, 255}, {20, 200, 40, 128}, {255, 255, 255, 255}};
    for (const sRgba colour : cases)
    {
        const sRgba soft = pictures::softened(colour);
        EXPECT_EQ(soft.a, colour.a);
        EXPECT_LT(test::difference(soft, pictures::kSceneryMute), test::difference(colour, pictures::kSceneryMute))
            << int(colour.r) << "," << int(colour.g) << "," << int(colour.b);
    }
}

// Each animated kind's object file names its picture; where it gives a frame size and count, the
// painted sheet is exactly that many frames of that size (a kind that only flies its curves has one
// picture).
TEST(SceneryPictures, EveryAnimatedSheetHoldsTheFramesItsObjectFileGives)
{
    const std::regex frameSize(R"(anim_frame_size\s*=\s*(\d+)\s*,\s*(\d+))");
    const std::regex frameCount(R"(anim_frame_count\s*=\s*(\d+))");
    for (const pictures::sScenery& scenery : pictures::sceneryAnimations())
    {
        const std::string file =
            std::string(test::kSourceRoot) + "/assets/config/game/objects/scenery/" + scenery.name + ".ini";
        std::ifstream in(file);
        ASSERT_TRUE(in) << file;
        std::stringstream text;
        text << in.rdbuf();
        const std::string ini = text.str();
        std::smatch size;
        std::smatch count;
        EXPECT_NE(ini.find(std::string("game/objects/scenery/") + scenery.name + ".png"), std::string::npos) << file;
        const bool framed = std::regex_search(ini, size, frameSize);
        EXPECT_EQ(framed, std::regex_search(ini, count, frameCount)) << file << ": a frame size needs a count";
        if (!framed)
            continue;
        const cCanvas sheet = scenery.paint();
        EXPECT_EQ(sheet.getWidth(), std::stoul(size[1]) * std::stoul(count[1])) << scenery.name;
        EXPECT_EQ(sheet.getHeight(), std::stoul(size[2])) << scenery.name;
    }
}

} // namespace
