// Every object's click area follows its picture: the box around the area's points is the box around
// the solid pixels (alpha at least half) of the pictures it stands for, placed on the object's
// centre at their offsets, within a pixel or two of rounding. Bigger or moved pictures must move
// their click areas with them.
#include "engine/base/Polygon.h"
#include "engine/base/ValueTypeText.h"
#include "engine/files/Ini.h"
#include "tests/common/PngPicture.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// Named, not anonymous: the unity build joins this file with the other data tests.
namespace click_areas {

// Checks the click areas written in the ini files against the PNG files of the same data folder. A
// table pairs an ini section with its pictures; the first test turns both the area's points and
// the pictures' solid pixels into boxes measured from the object's centre, then compares the four
// sides. The two further tests use the same helpers for a hut's least width and for the skill
// panel's horizontal layout. Just the boxes are compared, so the course of an area's outline
// between its extreme points is not checked. The tests change no shared state and may run in any
// order.
const std::string kData(test::kDataFolder);
// Allowed difference per side, in pixels, the limit itself included. Solid pixels 65 wide in the
// middle of a picture reach from -32.5 to 32.5, so an area starting at -34 passes (1.5 off) and
// one starting at -35 fails (2.5 off).
constexpr float kRounding = 2.0f;

// Y grows downwards, so top is the smaller value. The brace initialisers below rely on the order
// of the fields. A box with left greater than right has taken in nothing yet.
struct sBox
{
    float left;
    float top;
    // For pixels this is the far edge of the last column, not its index, so right - left is the
    // full width; bottom works the same way.
    float right;
    float bottom;
};

// A picture of the object: its file and its section in the ini for its offset (none: centred).
struct sPicture
{
    // Path from the data folder, without a leading slash.
    const char* file;
    // Looked up in the ini of the case itself, where its "position" value is read as the offset.
    const char* offsetSection;
};

// One click area and the pictures it has to enclose together: the area is compared with the box
// around them all, not with each picture in turn.
struct sCase
{
    const char* ini;
    const char* section;
    // Needs at least one entry: with none the pictures' box stays at its inverted start values and
    // the four comparisons fail.
    std::vector<sPicture> pictures;
};

// The path is taken from the data folder and also names the ini. The content is loaded here and
// handed over by parse; its buffer ends with this function, so the returned ini must not point
// into it.
cIni readIni(const std::string& file)
{
    cIni ini(RBS::String::fromUtf8(file), false);
    const std::string bytes = test::readFile(kData + "/" + file);
    ini.parse(bytes.data(), uint32_t(bytes.size()));
    return ini;
}

// The solid pixels' box of a picture drawn centred on the origin plus the offset.
sBox solidBox(const std::string& file, Vector2 offset)
{
    const test::sPngPicture picture = test::readPng(kData + "/" + file);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns a box. After a failure the loops find no pixels and the inverted box
    // goes back to the caller.
    EXPECT_GT(picture.width, 0u) << file;
    // Starts inverted, so the first solid pixel sets all four sides. A picture without solid
    // pixels leaves it so: alone it fails the caller's comparison, beside other pictures it adds
    // nothing to their common box.
    sBox box{1e9f, 1e9f, -1e9f, -1e9f};
    for (unsigned y = 0; y < picture.height; ++y)
        for (unsigned x = 0; x < picture.width; ++x)
            if (picture.at(int(x), int(y)).a >= 128)
            {
                box.left = std::min(box.left, float(x));
                box.top = std::min(box.top, float(y));
                // The pixel at x covers x to x + 1. Solid columns 10 to 73 give left 10 and right
                // 74, which is 64 wide.
                box.right = std::max(box.right, float(x + 1));
                box.bottom = std::max(box.bottom, float(y + 1));
            }
    // Moves the box from the picture's top left corner to the object's centre. With a width of 100
    // and an offset of 7, dx is -43, so solid columns 10 to 89 become -33 to 47. Halving as float
    // keeps the half pixel of an odd width.
    const float dx = offset.x - float(picture.width) / 2.0f;
    const float dy = offset.y - float(picture.height) / 2.0f;
    return {box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
}

// The table is built on the first call and lives until the program ends, so the reference stays
// valid. An object or level is checked just when it has a row here, so a new one needs its own.
const std::vector<sCase>& cases()
{
    // These three pictures stand for several objects. Repainting one changes the area needed in
    // every ini that shares it: the hut pictures serve hut.ini and barracks.ini, the site serves
    // all the LEVEL_0 rows.
    const char* const hut1 = "game/objects/hut_1.png";
    const char* const hut2 = "game/objects/hut_2.png";
    const char* const site = "game/objects/site.png";
    static const std::vector<sCase> table = {
        {"config/game/objects/buildings/hut.ini", "LEVEL_1", {{hut1, nullptr}}},
        {"config/game/objects/buildings/hut.ini", "LEVEL_2", {{hut2, nullptr}}},
        {"config/game/objects/enemies/barracks.ini", "LEVEL_1", {{hut1, nullptr}}},
        {"config/game/objects/enemies/barracks.ini", "LEVEL_2", {{hut2, nullptr}}},
        {"config/game/objects/buildings/store.ini", "LEVEL_0", {{site, nullptr}}},
        {"config/game/objects/buildings/store.ini", "LEVEL_1", {{"game/objects/store.png", nullptr}}},
        {"config/game/objects/buildings/store.ini", "LEVEL_2", {{"game/objects/store.png", nullptr}}},
        {"config/game/objects/buildings/well.ini", "LEVEL_1", {{"game/objects/well.png", nullptr}}},
        {"config/game/objects/market/market.ini", "LEVEL_0", {{site, nullptr}}},
        {"config/game/objects/market/market.ini", "LEVEL_1", {{"game/objects/market/market_1.png", nullptr}}},
        {"config/game/objects/market/market.ini", "LEVEL_2", {{"game/objects/market/market_2.png", nullptr}}},
        {"config/game/objects/market/stall.ini",
         "COMMON",
         {{"game/objects/market/goods_food.png", nullptr},
          {"game/objects/market/goods_wood.png", nullptr},
          {"game/objects/market/goods_stone.png", nullptr},
          {"game/objects/market/goods_money.png", nullptr}}},
        {"config/game/objects/production/sawmill.ini", "LEVEL_0", {{site, nullptr}}},
        {"config/game/objects/production/sawmill.ini", "LEVEL_1", {{"game/objects/production/sawmill_1.png", nullptr}}},
        {"config/game/objects/production/sawmill.ini", "LEVEL_2", {{"game/objects/production/sawmill_2.png", nullptr}}},
        {"config/game/objects/production/logs.ini", "COMMON", {{"game/objects/production/logs.png", nullptr}}},
        {"config/game/objects/production/pier.ini", "COMMON", {{"game/objects/production/pier_blocked.png", nullptr}}},
        {"config/game/objects/production/ship.ini", "COMMON", {{"game/objects/production/ship.png", nullptr}}},
        {"config/game/objects/production/moored_ship.ini", "COMMON", {{"game/objects/production/ship.png", nullptr}}},
        {"config/game/objects/production/moored_caravel.ini",
         "COMMON",
         {{"game/objects/production/ship_caravel.png", nullptr}}},
        {"config/game/objects/production/moored_galleon.ini",
         "COMMON",
         {{"game/objects/production/ship_galleon.png", nullptr}}},
        {"config/game/objects/production/moored_sloop.ini",
         "COMMON",
         {{"game/objects/production/ship_sloop.png", nullptr}}},
        {"config/game/objects/production/shipyard.ini",
         "LEVEL_1",
         {{"game/objects/production/shipyard_1.png", nullptr}}},
        {"config/game/objects/production/shipyard.ini",
         "LEVEL_2",
         {{"game/objects/production/shipyard_2.png", nullptr}}},
        {"config/game/objects/production/shipyard.ini",
         "LEVEL_3",
         {{"game/objects/production/shipyard_3.png", nullptr}}},
        {"config/game/objects/buildings/beacon.ini", "LEVEL_0", {{site, nullptr}}},
        {"config/game/objects/buildings/beacon.ini", "LEVEL_1", {{"game/objects/buildings/beacon_1.png", nullptr}}},
        {"config/game/objects/buildings/beacon.ini", "LEVEL_2", {{"game/objects/buildings/beacon_2.png", nullptr}}},
        {"config/game/objects/buildings/counting_house.ini", "LEVEL_0", {{site, nullptr}}},
        {"config/game/objects/buildings/counting_house.ini",
         "LEVEL_1",
         {{"game/objects/buildings/counting_house.png", nullptr}}},
        {"config/game/objects/buildings/lighthouse.ini", "LEVEL_0", {{site, nullptr}}},
        {"config/game/objects/buildings/lighthouse.ini",
         "LEVEL_1",
         {{"game/objects/buildings/lighthouse_1.png", nullptr}}},
        {"config/game/objects/buildings/lighthouse.ini",
         "LEVEL_2",
         {{"game/objects/buildings/lighthouse_2.png", nullptr}}},
        {"config/game/objects/obstacles/drift.ini", "COMMON", {{"game/objects/obstacles/drift.png", nullptr}}},
        {"config/game/objects/obstacles/toll_post.ini", "COMMON", {{"game/objects/obstacles/toll_post.png", nullptr}}},
        {"config/game/objects/places/ice_key.ini", "COMMON", {{"game/objects/places/ice_key.png", nullptr}}},
        {"config/game/objects/places/sword_piece.ini", "COMMON", {{"game/objects/places/sword_piece.png", nullptr}}},
        {"config/game/objects/obstacles/tree.ini", "COMMON", {{"game/objects/obstacles/tree.png", nullptr}}},
        {"config/game/objects/obstacles/bush.ini", "COMMON", {{"game/objects/obstacles/bush.png", nullptr}}},
        {"config/game/objects/obstacles/tree_snowy_fir.ini",
         "COMMON",
         {{"game/objects/obstacles/tree_snowy_fir.png", nullptr}}},
        {"config/game/objects/obstacles/tree_bare.ini", "COMMON", {{"game/objects/obstacles/tree_bare.png", nullptr}}},
        {"config/game/objects/obstacles/tree_pine.ini", "COMMON", {{"game/objects/obstacles/tree_pine.png", nullptr}}},
        {"config/game/objects/obstacles/bush_bramble.ini",
         "COMMON",
         {{"game/objects/obstacles/bush_bramble.png", nullptr}}},
        {"config/game/objects/obstacles/tree_heath.ini",
         "COMMON",
         {{"game/objects/obstacles/tree_heath.png", nullptr}}},
        {"config/game/objects/obstacles/bush_snowy.ini",
         "COMMON",
         {{"game/objects/obstacles/bush_snowy.png", nullptr}}},
        {"config/game/objects/obstacles/bush_heath.ini",
         "COMMON",
         {{"game/objects/obstacles/bush_heath.png", nullptr}}},
        {"config/game/objects/obstacles/rock.ini", "COMMON", {{"game/objects/obstacles/boulder.png", nullptr}}},
        {"config/game/objects/enemies/thief_camp.ini", "COMMON", {{"game/objects/enemies/thief_camp.png", nullptr}}},
        {"config/game/objects/enemies/destroyer_camp.ini",
         "COMMON",
         {{"game/objects/enemies/destroyer_camp.png", nullptr}}},
        {"config/game/objects/enemies/wood_pile.ini", "COMMON", {{"game/objects/enemies/wood_pile.png", nullptr}}},
        {"config/game/objects/enemies/warrior_post.ini", "COMMON", {{"game/objects/enemies/guard.png", "PICTURE"}}},
        {"config/game/objects/places/crystal_piece.ini",
         "COMMON",
         {{"game/objects/places/crystal_piece.png", nullptr}}},
        {"config/game/objects/places/work_skill.ini", "COMMON", {{"game/objects/places/work_skill.png", nullptr}}},
        {"config/game/objects/places/fight_skill.ini", "COMMON", {{"game/objects/places/fight_skill.png", nullptr}}},
        {"config/game/objects/places/run_skill.ini", "COMMON", {{"game/objects/places/run_skill.png", nullptr}}},
        {"config/game/objects/places/produce_skill.ini",
         "COMMON",
         {{"game/objects/places/produce_skill.png", nullptr}}},
        {"config/game/objects/places/library.ini", "COMMON", {{"game/objects/research/library.png", nullptr}}},
        {"config/game/objects/places/skill_charger.ini",
         "COMMON",
         {{"game/objects/places/charger_rack.png", nullptr},
          {"game/objects/places/charger_charge.png", "PICTURE_CHARGE"}}},
    };
    return table;
}

TEST(ClickAreas, EachFollowsItsPictures)
{
    for (const sCase& test : cases())
    {
        // Adds the ini and section to any failure below, including one raised inside solidBox.
        SCOPED_TRACE(std::string(test.ini) + " [" + test.section + "]");
        const cIni ini = readIni(test.ini);
        Polygon area;
        fromString(area, ini.getValue(RBS::String::fromUtf8(test.section), "click_area"));
        // Ends the whole test at the first empty area, so the rows after it are not looked at in
        // that run.
        ASSERT_FALSE(area.isEmpty());
        sBox pictures{1e9f, 1e9f, -1e9f, -1e9f};
        for (const sPicture& picture : test.pictures)
        {
            // Declared inside the loop so that one picture's offset does not carry over to the
            // next.
            Vector2 offset;
            if (picture.offsetSection)
                fromString(offset, ini.getValue(RBS::String::fromUtf8(picture.offsetSection), "position"));
            const sBox box = solidBox(picture.file, offset);
            // Grows the common box: a picture from -30 to 30 and another from 10 to 45 give -30 to
            // 45.
            pictures = {std::min(pictures.left, box.left), std::min(pictures.top, box.top),
                        std::max(pictures.right, box.right), std::max(pictures.bottom, box.bottom)};
        }
        sBox clicks{1e9f, 1e9f, -1e9f, -1e9f};
        for (const Vector2& point : area.points())
            clicks = {std::min(clicks.left, point.x), std::min(clicks.top, point.y), std::max(clicks.right, point.x),
                      std::max(clicks.bottom, point.y)};
        // EXPECT lets one run report each side that is off, for this object and the ones after it.
        EXPECT_NEAR(clicks.left, pictures.left, kRounding);
        EXPECT_NEAR(clicks.top, pictures.top, kRounding);
        EXPECT_NEAR(clicks.right, pictures.right, kRounding);
        EXPECT_NEAR(clicks.bottom, pictures.bottom, kRounding);
    }
}

// A hut, the smallest building, is at least 64 pixels wide on the 1024 x 768 screen.
TEST(ClickAreas, AHutIsReadAtAGlance)
{
    // The offset cancels out in the width. Transparent margins do not count: a file 80 wide with
    // 10 clear columns on either side measures 60 and fails.
    const sBox hut = solidBox("game/objects/hut_1.png", Vector2(0, 0));
    EXPECT_GE(hut.right - hut.left, 64.0f);
}

// The skill panel hangs from the screen's right edge: the row of all its slots lies inside the
// panel's bounds, and the bounds inside the screen.
TEST(ClickAreas, TheSkillPanelsFullRowLiesInsideItsBoundsAndTheScreen)
{
    const cIni ini = readIni("config/game/interface/panel_skills.ini");
    // The last check takes x = 0 as the screen's right edge, which holds just for this alignment.
    ASSERT_EQ(ini.getValue("PANEL", "align_hor").toUtf8(), "RIGHT");
    Vector2 position;
    Polygon bounds;
    Vector2 centre;
    Vector2 slotSize;
    fromString(position, ini.getValue("PANEL", "position"));
    fromString(bounds, ini.getValue("PANEL", "bounds"));
    fromString(centre, ini.getValue("SLOT_COMMON", "center_position"));
    fromString(slotSize, ini.getValue("SLOT_COMMON", "size"));
    ASSERT_FALSE(bounds.isEmpty());
    sBox box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Vector2& point : bounds.points())
        box = {std::min(box.left, point.x), std::min(box.top, point.y), std::max(box.right, point.x),
               std::max(box.bottom, point.y)};
    const std::string order = ini.getValue("SLOT_COMMON", "order").toUtf8();
    // The order value is a comma-separated list, so slots are commas plus one: "a,b,c,d" with
    // slots 50 wide gives a row of 200 and a half of 100. An empty value still counts as one slot,
    // and no gap between slots is added.
    const float halfRow = float(std::count(order.begin(), order.end(), ',') + 1) * slotSize.x / 2.0f;
    EXPECT_GE(centre.x - halfRow, box.left);
    EXPECT_LE(centre.x + halfRow, box.right);
    // Bounds are relative to the panel's position: at -120 with a right side of 110 the panel ends
    // at -10, inside the screen. As the row ends within the bounds, it then does too.
    EXPECT_LE(position.x + box.right, 0.0f) << "the last slot stands past the screen's right edge";
}

} // namespace click_areas
