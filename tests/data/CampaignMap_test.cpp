// Both campaigns' maps as the data folder holds them, the normal one's forty levels and the extra
// one's twelve: every place's button on the 1024 x 768 screen, clear of the play and menu buttons and
// of every other place, each region's places in its part of the map; each path picture cropped to its
// trail, which runs from the place before (the first from the lower left corner) to its own; no
// button or region label over a place, its flag or a trail's dot; each place's number and medal
// badges; the locked places' faces, one per region.
#include "engine/base/Format.h"
#include "engine/files/Ini.h"
#include "tests/common/Colours.h"
#include "tests/common/Contrast.h"
#include "tests/common/PngPicture.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <list>
#include <string>
#include <utility>
#include <vector>

namespace campaign_map_test {

namespace fs = std::filesystem;

const fs::path kData(test::kDataFolder);
// A campaign's map and how many places it has.
struct sCampaign
{
    const char* map;
    int places;
};
const sCampaign kNormal = {"config/map/panel_map.ini", 40};
const sCampaign kExtra = {"ce/config/map/panel_map.ini", 12};
const sCampaign kCampaigns[] = {kNormal, kExtra};
constexpr float kHalfWidth = 512.0f;
constexpr float kHalfHeight = 384.0f;
// Where the first path starts, near the map's lower left corner.
constexpr float kStartX = -480.0f;
constexpr float kStartY = 360.0f;
// The dots of a trail lie at most this far apart.
constexpr float kDotGap = 10.0f;
// The side of a level button's faces.
constexpr unsigned kFaceSide = 56;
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

// A campaign's map ini as the data folder holds it.
class cMapIni
{
public:
    explicit cMapIni(const char* map) : m_ini(RBS::String::fromUtf8(map), false)
    {
        const std::string bytes = test::readFile((kData / map).string());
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
    // The flag the place flies while it is the selected one: a frame of its picture at its offset.
    sBox flagBox(int level) const
    {
        const sPoint offset = point("LEVEL_BUTTON_FLAG", "position");
        const sPoint frame = point("LEVEL_BUTTON_FLAG", "anim_frame_size");
        return {{place(level).x + offset.x, place(level).y + offset.y}, frame.x / 2.0f, frame.y / 2.0f};
    }

    // A wide button's box from its place and its face picture's size.
    sBox wideButtonBox(const std::string& section) const
    {
        const test::sPngPicture face = test::readPng((kData / value("WIDE_BUTTON", "texture_normal")).string());
        EXPECT_GT(face.width, 0u) << section;
        return {point(section, "position"), float(face.width) / 2.0f, float(face.height) / 2.0f};
    }

    // A picture control's box from its place and its picture's size.
    sBox pictureBox(const std::string& section) const
    {
        const test::sPngPicture picture = test::readPng((kData / value(section, "picture")).string());
        EXPECT_GT(picture.width, 0u) << section;
        return {point(section, "position"), float(picture.width) / 2.0f, float(picture.height) / 2.0f};
    }

    // The names of the sections that begin with the prefix.
    std::vector<std::string> sectionsStartingWith(const std::string& prefix) const
    {
        std::list<RBS::String> sections;
        m_ini.getSections(sections);
        std::vector<std::string> names;
        for (const RBS::String& section : sections)
            if (section.toUtf8().rfind(prefix, 0) == 0)
                names.push_back(section.toUtf8());
        return names;
    }

private:
    cIni m_ini;
};

TEST(CampaignMap, EachCampaignsPlacesFitTheScreenWithoutHidingEachOtherOrTheButtons)
{
    for (const sCampaign& campaign : kCampaigns)
    {
        const cMapIni map(campaign.map);
        EXPECT_TRUE(map.value("LEVEL_POSITIONS", RBS::format("level_%02d", campaign.places + 1).toUtf8()).empty());
        const sBox wideButtons[] = {map.wideButtonBox("BUTTON_PLAY"), map.wideButtonBox("BUTTON_MENU")};
        for (int level = 1; level <= campaign.places; ++level)
        {
            const sBox box = map.buttonBox(level);
            EXPECT_LE(std::abs(box.centre.x) + box.halfWidth, kHalfWidth) << campaign.map << " " << level;
            EXPECT_LE(std::abs(box.centre.y) + box.halfHeight, kHalfHeight) << campaign.map << " " << level;
            for (const sBox& wide : wideButtons)
                EXPECT_FALSE(box.overlaps(wide)) << campaign.map << " " << level;
            for (int other = 1; other < level; ++other)
                EXPECT_FALSE(box.overlaps(map.buttonBox(other))) << campaign.map << " " << level << " and " << other;
        }
    }
}

TEST(CampaignMap, EachRegionsPlacesLieInItsPartOfTheMap)
{
    // The regions of the campaigns' plan and their parts: x and y from the map's centre, y down.
    const struct
    {
        const sCampaign& campaign;
        int first;
        int last;
        const char* part;
        float left, top, right, bottom;
    } regions[] = {
        {kNormal, 1, 6, "south-west", -kHalfWidth, 100.0f, -100.0f, kHalfHeight},
        {kNormal, 7, 12, "west", -kHalfWidth, -100.0f, -250.0f, 100.0f},
        {kNormal, 13, 19, "north-west", -kHalfWidth, -kHalfHeight, -150.0f, -100.0f},
        {kNormal, 20, 26, "centre", -200.0f, -300.0f, 200.0f, 100.0f},
        {kNormal, 27, 33, "north-east", 150.0f, -kHalfHeight, kHalfWidth, -80.0f},
        {kNormal, 34, 40, "south-east", 100.0f, -20.0f, kHalfWidth, kHalfHeight},
        {kExtra, 1, 2, "west and centre", -kHalfWidth, -100.0f, 300.0f, 150.0f},
        {kExtra, 3, 7, "south (the Fens)", -kHalfWidth, 100.0f, kHalfWidth, kHalfHeight},
        {kExtra, 8, 12, "north (the Highlands)", -kHalfWidth, -kHalfHeight, kHalfWidth, -120.0f},
    };
    for (const auto& region : regions)
    {
        const cMapIni map(region.campaign.map);
        for (int level = region.first; level <= region.last; ++level)
        {
            const sPoint at = map.place(level);
            EXPECT_TRUE(at.x >= region.left && at.x <= region.right && at.y >= region.top && at.y <= region.bottom)
                << region.campaign.map << " level " << level << " at " << at.x << ", " << at.y << " lies outside the "
                << region.part;
        }
    }
}

TEST(CampaignMap, EachPathIsCroppedToItsTrailFromThePlaceBeforeToItsOwn)
{
    for (const sCampaign& campaign : kCampaigns)
    {
        const cMapIni map(campaign.map);
        EXPECT_TRUE(map.value(RBS::format("path%02d", campaign.places + 1).toUtf8(), "control").empty());
        for (int level = 1; level <= campaign.places; ++level)
        {
            const std::string section = RBS::format("path%02d", level).toUtf8();
            ASSERT_EQ(map.value(section, "control"), "picture") << section;
            EXPECT_EQ(map.value(section, "visible"), "0") << section;
            const test::sPngPicture picture = test::readPng((kData / map.value(section, "picture")).string());
            ASSERT_GT(picture.width, 0u) << section;
            const sPoint from = level == 1 ? sPoint{kStartX, kStartY} : map.place(level - 1);
            const sPoint to = map.place(level);
            EXPECT_LE(float(picture.width), std::abs(to.x - from.x) + 2.0f * kCropMargin) << section;
            EXPECT_LE(float(picture.height), std::abs(to.y - from.y) + 2.0f * kCropMargin) << section;
            // The picture's place is its centre: its pixel under a map point.
            const sPoint centre = map.point(section, "position");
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
                EXPECT_TRUE(shownNear(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t))
                    << section << " " << t;
            // Off the trail the picture is clear: the middle of the line shifted across it.
            const float length = std::hypot(to.x - from.x, to.y - from.y);
            const sPoint across = {-(to.y - from.y) / length * 14.0f, (to.x - from.x) / length * 14.0f};
            const sPoint middle = {(from.x + to.x) / 2.0f, (from.y + to.y) / 2.0f};
            EXPECT_FALSE(shownAt(middle.x + across.x, middle.y + across.y)) << section;
            EXPECT_FALSE(shownAt(middle.x - across.x, middle.y - across.y)) << section;
        }
    }
}

TEST(CampaignMap, NoButtonOrRegionLabelCoversAPlaceItsFlagOrATrailsDot)
{
    for (const sCampaign& campaign : kCampaigns)
    {
        const cMapIni map(campaign.map);
        std::vector<std::pair<std::string, sBox>> covers = {{"BUTTON_PLAY", map.wideButtonBox("BUTTON_PLAY")},
                                                            {"BUTTON_MENU", map.wideButtonBox("BUTTON_MENU")}};
        std::vector<std::string> labels;
        for (const std::string& section : map.sectionsStartingWith("REGION_"))
            if (map.value(section, "control") == "picture")
                labels.push_back(section);
        EXPECT_FALSE(labels.empty()) << campaign.map << " names no region";
        for (const std::string& label : labels)
        {
            covers.emplace_back(label, map.pictureBox(label));
            const std::string name = label.substr(0, label.size() - std::string("_LABEL").size());
            EXPECT_EQ(map.value(name, "control"), "text") << campaign.map << " " << label << " has no name on it";
            EXPECT_FALSE(map.value(name, "string").empty()) << campaign.map << " " << name;
        }
        std::vector<sBox> places;
        for (int level = 1; level <= campaign.places; ++level)
            places.push_back(map.buttonBox(level));
        for (int level = 1; level <= campaign.places; ++level)
            for (const auto& [name, box] : covers)
            {
                EXPECT_FALSE(places[size_t(level - 1)].overlaps(box))
                    << campaign.map << " " << name << " covers place " << level;
                EXPECT_FALSE(map.flagBox(level).overlaps(box))
                    << campaign.map << " " << name << " covers the flag of place " << level;
            }
        // Every drawn pixel of each trail, in the map's space: under no cover, and under no place's
        // button but those of its two ends.
        for (int level = 1; level <= campaign.places; ++level)
        {
            const std::string section = RBS::format("path%02d", level).toUtf8();
            const test::sPngPicture picture = test::readPng((kData / map.value(section, "picture")).string());
            const sPoint centre = map.point(section, "position");
            int covered = 0;
            for (unsigned y = 0; y < picture.height; ++y)
                for (unsigned x = 0; x < picture.width; ++x)
                {
                    if (picture.at(int(x), int(y)).a == 0)
                        continue;
                    const sBox dot = {{centre.x - float(picture.width) / 2.0f + float(x) + 0.5f,
                                       centre.y - float(picture.height) / 2.0f + float(y) + 0.5f},
                                      0.5f,
                                      0.5f};
                    bool hidden = false;
                    for (const auto& [name, box] : covers)
                        hidden = hidden || box.overlaps(dot);
                    for (int other = 1; other <= campaign.places; ++other)
                        if (other != level && other != level - 1)
                            hidden = hidden || places[size_t(other - 1)].overlaps(dot);
                    covered += hidden ? 1 : 0;
                }
            EXPECT_EQ(covered, 0) << campaign.map << " " << section << ": pixels of the trail under a button or label";
        }
    }
}

TEST(CampaignMap, EachPlaceShowsItsNumberAndABadgeForEveryMedalAndAWinWithoutOne)
{
    for (const sCampaign& campaign : kCampaigns)
    {
        const cMapIni map(campaign.map);
        EXPECT_FALSE(map.value("LEVEL_BUTTON", "font").empty()) << campaign.map << " writes no number on a place";
        const test::sPngPicture face = test::readPng((kData / map.value("LEVEL_BUTTON", "texture_normal")).string());
        std::vector<std::vector<uint8_t>> badges;
        for (const char* medal : {"gold", "silver", "bronze", "none"})
        {
            const std::string name = map.value("LEVEL_BUTTON_BADGE", std::string("picture_") + medal);
            ASSERT_FALSE(name.empty()) << campaign.map << " " << medal;
            const test::sPngPicture badge = test::readPng((kData / name).string());
            ASSERT_GT(badge.width, 0u) << name;
            EXPECT_LE(badge.width, face.width / 2) << name << " hides the number";
            std::vector<uint8_t> centre;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                {
                    const auto pixel = badge.at(int(badge.width / 2) + dx, int(badge.height / 2) + dy);
                    centre.insert(centre.end(), {pixel.r, pixel.g, pixel.b});
                }
            for (const std::vector<uint8_t>& other : badges)
                EXPECT_NE(centre, other) << name << " looks like another medal's badge";
            badges.push_back(centre);
        }
    }
}

// The worst contrast of a number of the colour ("r, g, b") against the pixels of the face the
// number's two digits of the main font cover, round the face's middle.
double worstNumberContrast(const test::sPngPicture& face, const std::string& colour)
{
    constexpr int kHalfDigitsWidth = 12;
    constexpr int kHalfDigitsHeight = 10;
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    EXPECT_EQ(std::sscanf(colour.c_str(), "%f , %f , %f", &r, &g, &b), 3) << colour;
    const double number = test::relativeLuminance255(r, g, b);
    double worst = 21.0;
    for (int y = -kHalfDigitsHeight; y <= kHalfDigitsHeight; ++y)
        for (int x = -kHalfDigitsWidth; x <= kHalfDigitsWidth; ++x)
        {
            const sRgba pixel = face.at(int(face.width / 2) + x, int(face.height / 2) + y);
            worst = std::min(worst, test::contrastRatio(number, test::relativeLuminance255(pixel.r, pixel.g, pixel.b)));
        }
    return worst;
}

// A place's number in each of its looks (open, hovered, pressed, locked and selected, each face with
// its number colour, the plain one where a look has none of its own) reaches 4.5:1 against every
// pixel of the face the number's two digits cover.
TEST(CampaignMap, EachPlacesNumberStandsOutOnEveryFace)
{
    for (const sCampaign& campaign : kCampaigns)
    {
        const cMapIni map(campaign.map);
        for (const char* look : {"normal", "hover", "pressed", "disabled", "selected"})
        {
            SCOPED_TRACE(std::string(campaign.map) + " " + look);
            const test::sPngPicture face =
                test::readPng((kData / map.value("LEVEL_BUTTON", std::string("texture_") + look)).string());
            ASSERT_GT(face.width, 0u);
            std::string colour = map.value("LEVEL_BUTTON", std::string("text_color_") + look);
            if (colour.empty())
                colour = map.value("LEVEL_BUTTON", "text_color");
            EXPECT_GE(worstNumberContrast(face, colour), test::kMinTextContrast) << "the number " << colour;
        }
    }
}

// The places not yet reached tell their regions apart: each place has a locked face of its own
// region's, the size of the button, that differs from every other region's at its middle and from
// the open face; the locked number reads at 4.5:1 on each.
TEST(CampaignMap, EachLockedPlaceWearsItsRegionsFaceWithItsNumberReadable)
{
    // The campaigns' regions by their first places.
    const struct
    {
        const sCampaign& campaign;
        std::vector<int> firstPlaces;
    } plans[] = {{kNormal, {1, 7, 13, 20, 27, 34}}, {kExtra, {1, 3, 8}}};
    // Two faces differ when their middles' channels differ by this much in all.
    constexpr int kDistinct = 48;
    for (const auto& plan : plans)
    {
        const cMapIni map(plan.campaign.map);
        const std::string colour = map.value("LEVEL_BUTTON", "text_color_disabled");
        const test::sPngPicture open = test::readPng((kData / map.value("LEVEL_BUTTON", "texture_normal")).string());
        ASSERT_GT(open.width, 0u);
        std::vector<std::string> regionFaces;
        std::vector<sRgba> regionMiddles;
        for (int level = 1; level <= plan.campaign.places; ++level)
        {
            SCOPED_TRACE(std::string(plan.campaign.map) + " level " + std::to_string(level));
            const size_t region = size_t(std::upper_bound(plan.firstPlaces.begin(), plan.firstPlaces.end(), level) -
                                         plan.firstPlaces.begin() - 1);
            const std::string name = map.value("LEVEL_BUTTON_LOCKED", RBS::format("level_%02d", level).toUtf8());
            ASSERT_FALSE(name.empty());
            if (region < regionFaces.size())
            {
                EXPECT_EQ(name, regionFaces[region]) << "one face for a region's places";
                continue;
            }
            const test::sPngPicture face = test::readPng((kData / name).string());
            ASSERT_EQ(face.width, kFaceSide) << name;
            ASSERT_EQ(face.height, kFaceSide) << name;
            EXPECT_GE(worstNumberContrast(face, colour), test::kMinTextContrast) << name << ": the number " << colour;
            const sRgba middle = face.at(int(face.width / 2), int(face.height / 2));
            EXPECT_GE(test::difference(middle, open.at(int(open.width / 2), int(open.height / 2))), kDistinct)
                << name << " looks open";
            for (size_t other = 0; other < regionMiddles.size(); ++other)
                EXPECT_GE(test::difference(middle, regionMiddles[other]), kDistinct)
                    << name << " looks like " << regionFaces[other];
            regionFaces.push_back(name);
            regionMiddles.push_back(middle);
        }
        EXPECT_EQ(regionFaces.size(), plan.firstPlaces.size());
    }
}

} // namespace campaign_map_test
