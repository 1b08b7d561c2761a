// The vignette painter: the ground seen from above fills the picture to its top edge; each item
// stands with its foot where its line puts it and at its height, in every frame size; the
// sea and a road show where the scene puts them; dusk and night darken the land; every listed kind
// has a picture and an unknown one is refused; a vignette file paints its level's three pictures, and
// a broken line is refused, naming its key.
#include "tests/common/Colours.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TestPaths.h"
#include "tools/picture_maker/VignetteFiles.h"
#include "tools/picture_maker/VignetteItems.h"
#include "tools/picture_maker/VignettePainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <utility>

namespace {

using test::brightness;
using test::difference;

using pictures::sVignette;

// A meadow's colours, with a grey edge and a blue sea.
pictures::sGroundStyle meadow()
{
    pictures::sGroundStyle style;
    style.ground = {{60, 110, 40, 255}, {90, 150, 60, 255}, {120, 180, 80, 255}};
    style.detail = {240, 220, 100, 255};
    style.road = {{120, 90, 60, 255}, {170, 140, 100, 255}, {200, 170, 120, 255}};
    style.roadBorder = {100, 80, 50, 255};
    style.waterShades = {{20, 50, 110, 255}, {40, 90, 160, 255}, {120, 170, 220, 255}};
    style.bank = {210, 190, 140, 255};
    style.edgeShades = {{60, 60, 60, 255}, {110, 110, 110, 255}, {160, 160, 160, 255}};
    return style;
}

// The box of the pixels that differ clearly between the two pictures: left, top, right, bottom.
struct sBox
{
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};

sBox changed(const cCanvas& with, const cCanvas& without)
{
    sBox box;
    for (int y = 0; y < int(with.getHeight()); ++y)
        for (int x = 0; x < int(with.getWidth()); ++x)
            if (difference(with.get(x, y), without.get(x, y)) > 60)
            {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box;
}

// The mean colour of the rows from `top` to `bottom` (excluded), inside the frame's lines.
sRgba meanOfRows(const cCanvas& picture, int top, int bottom)
{
    long r = 0, g = 0, b = 0, count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 2; x < int(picture.getWidth()) - 2; ++x)
        {
            const sRgba colour = picture.get(x, y);
            r += colour.r;
            g += colour.g;
            b += colour.b;
            ++count;
        }
    return {uint8_t(r / count), uint8_t(g / count), uint8_t(b / count), 255};
}

TEST(VignettePainter, TheGroundSeenFromAboveFillsThePictureToItsTopEdge)
{
    // No sky over a horizon: the top rows show the same land as the bottom ones, in its colours.
    const pictures::sGroundStyle style = meadow();
    for (const auto& [width, height] : {std::pair{pictures::kStartPictureWidth, pictures::kStartPictureHeight},
                                        {pictures::kGuidePageWidth, pictures::kGuidePageHeight}})
    {
        const cCanvas picture = pictures::paintVignette(sVignette{}, style, width, height);
        const int band = int(height) / 5;
        const sRgba top = meanOfRows(picture, 2, band);
        const sRgba bottom = meanOfRows(picture, int(height) - band, int(height) - 2);
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        EXPECT_LT(difference(top, bottom), 45);
        EXPECT_LT(top.b, top.g) << "the top is land, not a blue sky";
        EXPECT_LT(difference(top, style.ground.base), difference(top, {150, 200, 240, 255}));
    }
}

TEST(VignettePainter, AnItemStandsOnItsFootAtItsHeightInEveryFrame)
{
    const struct
    {
        const char* kind;
        float x, y, size;
        unsigned width, height;
    } cases[] = {
        {"hut", 0.3f, 0.8f, 0.4f, pictures::kStartPictureWidth, pictures::kStartPictureHeight},
        {"hut", 0.3f, 0.8f, 0.4f, pictures::kGuidePageWidth, pictures::kGuidePageHeight},
        {"boulder", 0.7f, 0.9f, 0.2f, pictures::kLevelGuidePictureWidth, pictures::kLevelGuidePictureHeight},
        {"warrior", 0.5f, 0.7f, 0.3f, pictures::kGuidePageWidth, pictures::kGuidePageHeight},
        {"ship", 0.5f, 0.6f, 0.25f, pictures::kStartPictureWidth, pictures::kStartPictureHeight},
    };
    for (const auto& item : cases)
    {
        // The ground is trodden round where an item stands: a speck standing there instead keeps it
        // the same, so that only the item differs.
        sVignette scene;
        scene.items.push_back({"stump", {item.x, item.y}, 0.01f, false});
        const cCanvas speck = pictures::paintVignette(scene, meadow(), item.width, item.height);
        scene.items.front() = {item.kind, {item.x, item.y}, item.size, false};
        const cCanvas with = pictures::paintVignette(scene, meadow(), item.width, item.height);
        const sBox box = changed(with, speck);
        const float w = float(item.width), h = float(item.height);
        SCOPED_TRACE(std::string(item.kind) + " in " + std::to_string(item.width) + " x " +
                     std::to_string(item.height));
        EXPECT_NEAR(float(box.bottom), item.y * h, 4.0f);
        EXPECT_NEAR(float(box.bottom - box.top), item.size * h, 5.0f);
        EXPECT_NEAR(float(box.left + box.right) / 2.0f, item.x * w, 3.0f);
    }
}

TEST(VignettePainter, AnItemNearerTheFrontStandsBeforeTheOneBehind)
{
    sVignette scene;
    scene.items.push_back({"bush", {0.5f, 0.9f}, 0.3f, false});
    scene.items.push_back({"store", {0.5f, 0.7f}, 0.5f, false});
    const cCanvas both = pictures::paintVignette(scene, meadow(), 240, 150);
    scene.items.erase(scene.items.begin() + 1);
    const cCanvas front = pictures::paintVignette(scene, meadow(), 240, 150);
    // Where the bush covers the store's foot, the bush shows, whichever order the lines come in.
    EXPECT_LT(difference(both.get(120, 100), front.get(120, 100)), 30);
}

TEST(VignettePainter, TheSeaLiesBeyondItsShoreAndARoadRunsAlongItsPoints)
{
    sVignette scene;
    scene.seas.push_back({0.6f, true});
    scene.roads.push_back({{0.2f, 1.0f}, {0.2f, 0.0f}});
    const pictures::sGroundStyle style = meadow();
    const cCanvas picture = pictures::paintVignette(scene, style, 420, 240);
    const sRgba sea = picture.get(380, 200);
    const sRgba land = picture.get(120, 200);
    const sRgba road = picture.get(84, 200);
    EXPECT_GT(sea.b, sea.g) << "the sea is blue";
    EXPECT_LT(land.b, land.g) << "the land is green";
    EXPECT_GT(difference(road, land), 60) << "the road differs from the land beside it";
    EXPECT_LT(difference(road, style.road.base), difference(land, style.road.base));
}

TEST(VignettePainter, DuskAndNightDarkenTheLand)
{
    sVignette scene;
    scene.items.push_back({"hut", {0.5f, 0.8f}, 0.4f, false});
    int previous = 1 << 30;
    for (const pictures::eVignetteTime time :
         {pictures::eVignetteTime::Day, pictures::eVignetteTime::Dusk, pictures::eVignetteTime::Night})
    {
        scene.time = time;
        const cCanvas picture = pictures::paintVignette(scene, meadow(), 240, 150);
        int sum = 0;
        for (int y = 100; y < 148; ++y)
            for (int x = 2; x < 238; ++x)
                sum += brightness(picture.get(x, y));
        EXPECT_LT(sum, previous);
        previous = sum;
    }
}

TEST(VignetteItems, EveryKindHasAPictureAndAnUnknownOneIsRefused)
{
    const std::vector<std::string> kinds = pictures::vignetteKinds();
    EXPECT_GE(kinds.size(), 40u);
    for (const std::string& kind : kinds)
    {
        const cCanvas picture = pictures::makeVignetteItem(kind);
        EXPECT_GT(picture.getHeight(), 8u) << kind;
        // Cut to its content: its bottom row holds some of it.
        bool footShows = false;
        for (int x = 0; x < int(picture.getWidth()); ++x)
            footShows = footShows || picture.get(x, int(picture.getHeight()) - 1).a > 0;
        EXPECT_TRUE(footShows) << kind;
    }
    EXPECT_THROW(pictures::makeVignetteItem("castle"), std::invalid_argument);
}

const std::filesystem::path kRegions = std::filesystem::path(test::kSourceRoot) / "tools/picture_maker/regions";

TEST(VignetteFiles, AFilePaintsItsLevelsThreePicturesAtTheirSizes)
{
    const auto made = pictures::paintVignetteFile(kRegions, std::filesystem::path(test::kSourceRoot) /
                                                                "tools/picture_maker/vignettes/normal_01.ini");
    ASSERT_EQ(made.size(), 3u);
    const struct
    {
        const char* path;
        unsigned width, height;
    } expected[] = {
        {"levels/pictures/start_01.png", pictures::kStartPictureWidth, pictures::kStartPictureHeight},
        {"ce/game/interface/guide/level_01.png", pictures::kLevelGuidePictureWidth, pictures::kLevelGuidePictureHeight},
        {"ce/menu/guide/page_normal_01.png", pictures::kGuidePageWidth, pictures::kGuidePageHeight},
    };
    for (size_t i = 0; i < made.size(); ++i)
    {
        EXPECT_EQ(made[i].first, expected[i].path);
        EXPECT_EQ(made[i].second.getWidth(), expected[i].width) << expected[i].path;
        EXPECT_EQ(made[i].second.getHeight(), expected[i].height) << expected[i].path;
    }
}

TEST(VignetteFiles, ABrokenLineIsRefusedByItsKey)
{
    const struct
    {
        const char* line;
        const char* key;
    } cases[] = {
        // A sea with two shores, a river without its width, a road of one point.
        {"sea = east, 0.70, 0.62", "sea"},
        {"river = 0.5, 0.5", "river"},
        {"road = 0.5 1.0", "road"},
    };
    for (const auto& broken : cases)
    {
        const test::TempFolder folder;
        const std::filesystem::path file = folder.path() / "normal_01.ini";
        std::ofstream(file) << "[SCENE]\ntime = day\n" << broken.line << "\n[ITEMS]\nhut = hut, 0.5, 0.5, 0.3\n";
        try
        {
            pictures::paintVignetteFile(kRegions, file);
            ADD_FAILURE() << broken.line << " is taken";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_NE(std::string(error.what()).find(broken.key), std::string::npos) << error.what();
        }
    }
}

} // namespace
