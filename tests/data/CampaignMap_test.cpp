// The normal campaign's map for its forty levels as the data folder holds it: every place's button on
// the 1024 x 768 screen, clear of the play and menu buttons and of every other place, each region's
// places in its part of the map; each path picture cropped to its trail, which runs from the place
// before (the first from the lower left corner) to its own.
#include "engine/base/Format.h"
#include "engine/files/Ini.h"
#include "tests/common/PngPicture.h"
#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace campaign_map_test {

namespace fs = std::filesystem;

const fs::path kData(DATA_FOLDER);
const char* const kMap = "config/map/panel_map.ini";
constexpr int kPlaces = 40;
constexpr float kHalfWidth = 512.0f;
constexpr float kHalfHeight = 384.0f;
// Where the first path starts, near the map's lower left corner.
constexpr float kStartX = -480.0f;
constexpr float kStartY = 360.0f;
// The dots of a trail lie at most this far apart.
constexpr float kDotGap = 10.0f;
// How far a path picture may reach past its trail's ends.
constexpr int kCropMargin = 16;

struct sPoint
{
    float x = 0.0f;
    float y = 0.0f;
};

// A rectangle by its centre and half sizes.
struct sBox
{
    sPoint centre;
    float halfWidth = 0.0f;
    float halfHeight = 0.0f;

    bool overlaps(const sBox& other) const
    {
        return std::abs(centre.x - other.centre.x) < halfWidth + other.halfWidth &&
               std::abs(centre.y - other.centre.y) < halfHeight + other.halfHeight;
    }
};

class CampaignMap : public testing::Test
{
protected:
    CampaignMap() : m_ini(RBS::String::fromUtf8(kMap), false)
    {
        const std::string bytes = test::readFile((kData / kMap).string());
        m_ini.parse(bytes.data(), uint32_t(bytes.size()));
    }

    std::string value(const std::string& section, const std::string& key) const
    {
        return m_ini.getValue(RBS::String::fromUtf8(section), RBS::String::fromUtf8(key)).toUtf8();
    }

    sPoint point(const std::string& section, const std::string& key) const
    {
        sPoint point;
        EXPECT_EQ(std::sscanf(value(section, key).c_str(), "%f , %f", &point.x, &point.y), 2) << section << " " << key;
        return point;
    }

    sPoint place(int level) const { return point("LEVEL_POSITIONS", RBS::format("level_%02d", level).toUtf8()); }

    sBox buttonBox(int level) const
    {
        const sPoint size = point("LEVEL_BUTTON", "size");
        return {place(level), size.x / 2.0f, size.y / 2.0f};
    }

    // A wide button's box from its place and its face picture's size.
    sBox wideButtonBox(const std::string& section) const
    {
        const test::sPngPicture face = test::readPng((kData / value("WIDE_BUTTON", "texture_normal")).string());
        EXPECT_GT(face.width, 0u) << section;
        return {point(section, "position"), float(face.width) / 2.0f, float(face.height) / 2.0f};
    }

    cIni m_ini;
};

TEST_F(CampaignMap, FortyPlacesFitTheScreenWithoutHidingEachOtherOrTheButtons)
{
    EXPECT_TRUE(value("LEVEL_POSITIONS", RBS::format("level_%02d", kPlaces + 1).toUtf8()).empty());
    const sBox wideButtons[] = {wideButtonBox("BUTTON_PLAY"), wideButtonBox("BUTTON_MENU")};
    for (int level = 1; level <= kPlaces; ++level)
    {
        const sBox box = buttonBox(level);
        EXPECT_LE(std::abs(box.centre.x) + box.halfWidth, kHalfWidth) << level;
        EXPECT_LE(std::abs(box.centre.y) + box.halfHeight, kHalfHeight) << level;
        for (const sBox& wide : wideButtons)
            EXPECT_FALSE(box.overlaps(wide)) << level;
        for (int other = 1; other < level; ++other)
            EXPECT_FALSE(box.overlaps(buttonBox(other))) << level << " and " << other;
    }
}

TEST_F(CampaignMap, EachRegionsPlacesLieInItsPartOfTheMap)
{
    // The regions of the campaign's plan and their parts: x and y from the map's centre, y down.
    const struct
    {
        int first;
        int last;
        const char* part;
        float left, top, right, bottom;
    } regions[] = {
        {1, 6, "south-west", -kHalfWidth, 100.0f, -100.0f, kHalfHeight},
        {7, 12, "west", -kHalfWidth, -100.0f, -250.0f, 100.0f},
        {13, 19, "north-west", -kHalfWidth, -kHalfHeight, -150.0f, -100.0f},
        {20, 26, "centre", -200.0f, -300.0f, 200.0f, 100.0f},
        {27, 33, "north-east", 150.0f, -kHalfHeight, kHalfWidth, -80.0f},
        {34, 40, "south-east", 100.0f, -20.0f, kHalfWidth, kHalfHeight},
    };
    for (const auto& region : regions)
        for (int level = region.first; level <= region.last; ++level)
        {
            const sPoint at = place(level);
            EXPECT_TRUE(at.x >= region.left && at.x <= region.right && at.y >= region.top && at.y <= region.bottom)
                << "level " << level << " at " << at.x << ", " << at.y << " lies outside the " << region.part;
        }
}

TEST_F(CampaignMap, EachPathIsCroppedToItsTrailFromThePlaceBeforeToItsOwn)
{
    EXPECT_TRUE(value(RBS::format("path%02d", kPlaces + 1).toUtf8(), "control").empty());
    for (int level = 1; level <= kPlaces; ++level)
    {
        const std::string section = RBS::format("path%02d", level).toUtf8();
        ASSERT_EQ(value(section, "control"), "picture") << section;
        EXPECT_EQ(value(section, "visible"), "0") << section;
        const test::sPngPicture picture = test::readPng((kData / value(section, "picture")).string());
        ASSERT_GT(picture.width, 0u) << section;
        const sPoint from = level == 1 ? sPoint{kStartX, kStartY} : place(level - 1);
        const sPoint to = place(level);
        EXPECT_LE(float(picture.width), std::abs(to.x - from.x) + 2.0f * kCropMargin) << section;
        EXPECT_LE(float(picture.height), std::abs(to.y - from.y) + 2.0f * kCropMargin) << section;
        // The picture's place is its centre: its pixel under a map point.
        const sPoint centre = point(section, "position");
        const auto shownAt = [&](float x, float y) {
            const int px = int(std::floor(x - centre.x + float(picture.width) / 2.0f));
            const int py = int(std::floor(y - centre.y + float(picture.height) / 2.0f));
            return picture.at(px, py).a > 0;
        };
        const auto shownNear = [&](float x, float y) {
            for (float dy = -kDotGap; dy <= kDotGap; dy += 1.0f)
                for (float dx = -kDotGap; dx <= kDotGap; dx += 1.0f)
                    if (shownAt(x + dx, y + dy))
                        return true;
            return false;
        };
        EXPECT_TRUE(shownAt(from.x, from.y)) << section << " starts at the place before";
        EXPECT_TRUE(shownAt(to.x, to.y)) << section << " ends at its level's place";
        for (float t = 0.1f; t < 1.0f; t += 0.1f)
            EXPECT_TRUE(shownNear(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t)) << section << " " << t;
        // Off the trail the picture is clear: the middle of the line shifted across it.
        const float length = std::hypot(to.x - from.x, to.y - from.y);
        const sPoint across = {-(to.y - from.y) / length * 14.0f, (to.x - from.x) / length * 14.0f};
        const sPoint middle = {(from.x + to.x) / 2.0f, (from.y + to.y) / 2.0f};
        EXPECT_FALSE(shownAt(middle.x + across.x, middle.y + across.y)) << section;
        EXPECT_FALSE(shownAt(middle.x - across.x, middle.y - across.y)) << section;
    }
}

} // namespace campaign_map_test
