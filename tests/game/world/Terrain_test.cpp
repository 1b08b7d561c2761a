/*
 * Opens worlds from small level texts and checks what the terrain makes of them: zones, pictures,
 * caustics, error messages, point conversion and the debug drawing. Settings, game size and
 * configuration have to be in place before openWorld(), which builds the terrain from them. The
 * terrain's size and its screen mode are separate: the size comes from the settings, the mode from
 * the shape of the game area, and only the mode is seen to follow a later change. Most expected
 * coordinates are offsets from the terrain's centre, (512, 384) at 1024 by 768.
 */
#include "game/world/Terrain.h"

#include "game/effects/Caustics.h"
#include "tests/common/MessageOf.h"
#include "tests/common/WorldFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Points = std::vector<Vector2>;

Points cornersOf(const Polygon& polygon) { return polygon.points(); }

class TerrainTest : public test::WorldFixture
{
protected:
    void expectRect(const Rect& rect, Vector2 min, Vector2 max, const char* what)
    {
        EXPECT_EQ(rect.min, min) << what;
        EXPECT_EQ(rect.max, max) << what;
    }
};

TEST_F(TerrainTest, PicksTheZonesOfTheGameAreasShape)
{
    openWorld(test::kThreeNodes);
    EXPECT_EQ(terrain().getSize(), Vector2(1024.0f, 768.0f));
    EXPECT_EQ(terrain().getScreenMode(), Game::Terrain::SCREEN_NORMAL);
    // 800 by 600 around the centre: 512 - 400 = 112 and 384 - 300 = 84. The chase zone below is
    // 900 by 700 around the same point, so it reaches 50 further on each side.
    expectRect(terrain().getAlarmRect(), Vector2(112.0f, 84.0f), Vector2(912.0f, 684.0f), "normal alarm");
    EXPECT_EQ(cornersOf(terrain().getChaseZone()),
              (Points{{62.0f, 34.0f}, {962.0f, 34.0f}, {962.0f, 734.0f}, {62.0f, 734.0f}}));
    EXPECT_FALSE(terrain().isChaseZoneFromLevel());

    // Without "chase_rect" the wide mode keeps the whole terrain, moved by half its size.
    expectRect(terrain().getAlarmRect(Game::Terrain::SCREEN_WIDE), Vector2(12.0f, 84.0f), Vector2(1012.0f, 684.0f),
               "wide alarm");
    EXPECT_EQ(cornersOf(terrain().getChaseZone(Game::Terrain::SCREEN_WIDE)),
              (Points{{512.0f, 384.0f}, {1536.0f, 384.0f}, {1536.0f, 1152.0f}, {512.0f, 1152.0f}}));

    // The mode is looked at after both calls, the new size and then the restored device. The alarm
    // rectangle must become the wide one still centred on (512, 384), since the terrain keeps its
    // size.
    graphics.setGameSize(1280, 720);
    graphics.restoreDevice();
    EXPECT_EQ(terrain().getScreenMode(), Game::Terrain::SCREEN_WIDE);
    expectRect(terrain().getAlarmRect(), Vector2(12.0f, 84.0f), Vector2(1012.0f, 684.0f), "after the change");
}

TEST_F(TerrainTest, StartsWideOnAWideGameAreaAndTakesTheSizeFromTheSettings)
{
    graphics.setGameSize(1280, 720);
    settings.values["Graphics/width"] = "1280";
    settings.values["Graphics/height"] = "720";
    openWorld(test::kThreeNodes);
    EXPECT_EQ(terrain().getScreenMode(), Game::Terrain::SCREEN_WIDE);
    EXPECT_EQ(terrain().getSize(), Vector2(1280.0f, 720.0f));
    // The centre is now (640, 360), which moves the same 800 by 600 rectangle to x = 640 - 400 =
    // 240 and y = 360 - 300 = 60.
    expectRect(terrain().getAlarmRect(Game::Terrain::SCREEN_NORMAL), Vector2(240.0f, 60.0f), Vector2(1040.0f, 660.0f),
               "normal alarm");
}

TEST_F(TerrainTest, TheLevelsChaseZoneServesBothModes)
{
    openWorld(test::kThreeNodes, "<terrain texture=\"ground\" enemy_chase_zone=\"-100,-100,100,-100,0,100\"/>\n");
    // The level gives its corners relative to the terrain's centre: (-100, -100) becomes (412,
    // 284) and (0, 100) becomes (512, 484). Unlike the built-in zones, this one is the same in
    // both modes.
    const Points zone{{412.0f, 284.0f}, {612.0f, 284.0f}, {512.0f, 484.0f}};
    EXPECT_EQ(cornersOf(terrain().getChaseZone(Game::Terrain::SCREEN_NORMAL)), zone);
    EXPECT_EQ(cornersOf(terrain().getChaseZone(Game::Terrain::SCREEN_WIDE)), zone);
    EXPECT_TRUE(terrain().isChaseZoneFromLevel());
}

TEST_F(TerrainTest, LaysTheGroundUnderEverythingAndTheOverlayBetweenTheBands)
{
    // Emptied first, because the whole list is compared at the end and earlier lines would break
    // the match.
    logs.lines("game").clear();
    openWorld(test::kThreeNodes);
    for (UI::cPicture* picture : {terrain().getGroundPicture(), terrain().getOverlayPicture()})
    {
        EXPECT_EQ(picture->getPictureName().toUtf8(), "ground");
        EXPECT_EQ(picture->getPosition(), Vector2(512.0f, 384.0f));
        EXPECT_TRUE(picture->isVisibleInTree());
    }
    // Both pictures show the same image at the same place; depth and blending tell them apart. The
    // ground ignores alpha and lies far below, while the overlay at depth 0 keeps its alpha so
    // that what lies beneath can show through.
    EXPECT_FLOAT_EQ(terrain().getGroundPicture()->getDepth(), -1000.0f);
    EXPECT_TRUE(terrain().getGroundPicture()->hasBlendFlag(UI::BLEND_IGNORE_ALPHA));
    EXPECT_FLOAT_EQ(terrain().getOverlayPicture()->getDepth(), 0.0f);
    EXPECT_FALSE(terrain().getOverlayPicture()->hasBlendFlag(UI::BLEND_IGNORE_ALPHA));
    const auto& sprites = drawSprites();
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_TRUE(sprites[0].flags & UI::BLEND_IGNORE_ALPHA) << "the ground is drawn first";
    // The world has to be closed before the log is read, or the line about the destroyed terrain
    // would not be there yet.
    closeWorld();
    const std::vector<std::string> lines = logs.texts("game");
    EXPECT_EQ(lines, (std::vector<std::string>{"NOTICE Terain start creation.", "NOTICE Terrain created.",
                                               "NOTICE Terrain destroyed."}));
}

TEST_F(TerrainTest, LaysTheCausticsInTheirOrder)
{
    openWorld(std::string(test::kThreeNodes) +
              "<environment><caustics type=\"RIVER\" alpha=\"51\" bounds=\"0,0,300,0,300,100,0,100\"/>"
              "<caustics type=\"LAKE\" anim_length=\"4\"/></environment>\n");
    // The order of the elements in the level is kept. Alpha is given from 0 to 255, so 51 becomes
    // 51 / 255 = 0.2, and a missing one means 1. The bounds of 300 by 100 give three tiles, no
    // bounds give none.
    const std::vector<Caustics*>& caustics = terrain().getCaustics();
    ASSERT_EQ(caustics.size(), 2u);
    EXPECT_EQ(caustics[0]->getAnimationLength(), 2.0f);
    EXPECT_FLOAT_EQ(caustics[0]->getAlpha(), 0.2f);
    EXPECT_EQ(caustics[0]->getTiles().size(), 3u);
    EXPECT_EQ(caustics[1]->getAnimationLength(), 4.0f);
    EXPECT_FLOAT_EQ(caustics[1]->getAlpha(), 1.0f);
    EXPECT_TRUE(caustics[1]->getTiles().empty());
    for (const Caustics* overlay : caustics)
    {
        EXPECT_EQ(overlay->getParent(), &terrain());
        // Between the ground at -1000 and the overlay at 0.
        EXPECT_FLOAT_EQ(overlay->getDepth(), -1.0f);
        EXPECT_EQ(overlay->getArea().min, Vector2(0.0f, 0.0f)) << "the ground fills the terrain";
        EXPECT_EQ(overlay->getArea().max, Vector2(1024.0f, 768.0f));
    }
}

TEST_F(TerrainTest, RefusesALevelWithoutTerrainOrACausticsWithoutType)
{
    EXPECT_EQ(test::messageOf([&] { openWorld(test::kThreeNodes, ""); }),
              "'levels/01/level.xml', line 2: the level has no terrain.");
    // The refused level may have left a half-built world behind; it is closed and its deleted
    // controls are flushed before the second level opens in the same fixture.
    closeWorld();
    UI::flushDeletedControls();
    EXPECT_EQ(test::messageOf([&] {
                  openWorld(std::string(test::kThreeNodes) + "<environment><caustics type=\"\"/></environment>\n");
              }),
              "Caustics type is not specified.");
}

TEST_F(TerrainTest, PointsRoundTripUnderAnAlignedScaledTerrain)
{
    resources.addIni("config/game/terrain.ini", "[COMMON]\nalign_hor = RIGHT\nposition = -600,20\nscale = 0.5,0.5\n"
                                                "[PICTURE]\n");
    graphics.setGameSize(1280, 720);
    openWorld(test::kThreeNodes);
    // Aligned right, the origin is at 1280 - 600 = 680. With the scale of 0.5, the point (100, 40)
    // lands at 680 + 50 = 730 and 20 + 20 = 40.
    EXPECT_EQ(terrain().worldToScreen(Vector2(0.0f, 0.0f)), Vector2(680.0f, 20.0f));
    EXPECT_EQ(terrain().worldToScreen(Vector2(100.0f, 40.0f)), Vector2(730.0f, 40.0f));
    // The last point lies outside the terrain on both axes: the conversion must not clamp.
    for (const Vector2 point : {Vector2(0.0f, 0.0f), Vector2(100.0f, 40.0f), Vector2(-33.5f, 900.25f)})
    {
        const Vector2 back = terrain().screenToWorld(terrain().worldToScreen(point));
        EXPECT_NEAR(back.x, point.x, 0.001f);
        EXPECT_NEAR(back.y, point.y, 0.001f);
    }
    // The screen's centre (640, 360) goes back through the same steps: (640 - 680) / 0.5 = -80 and
    // (360 - 20) / 0.5 = 680.
    EXPECT_EQ(terrain().screenCentreToWorld(), Vector2(-80.0f, 680.0f));
}

TEST_F(TerrainTest, TheCheatDEDrawsTheChaseZone)
{
    openWorld(test::kThreeNodes);
    typeCheat("de");
    // Cleared after typing, so that only the lines of the one frame that follows are counted.
    graphics.clear();
    frame();
    ASSERT_EQ(graphics.debugLines.size(), 4u);
    // Four corners need four lines; the last one closes the outline from the fourth corner back to
    // the first.
    EXPECT_EQ(graphics.debugLines[3].from, Vector2(62.0f, 734.0f));
    EXPECT_EQ(graphics.debugLines[3].to, Vector2(62.0f, 34.0f));
    EXPECT_EQ(graphics.debugLines[0].argb, 0xFFFF0000u);
    // The same word typed again switches the drawing off.
    typeCheat("de");
    graphics.clear();
    frame();
    EXPECT_TRUE(graphics.debugLines.empty());
}

TEST(LevelCoordinates, MoveTowardsStopsAtTheTarget)
{
    struct sCase
    {
        Vector2 from;
        Vector2 to;
        float speed;
        float step;
        Vector2 expected;
    };
    // The way covered is speed times step, cut off at the target: (3, 4) is 5 away, so speed 5
    // arrives exactly and speed 100 does not overshoot. Equal points have no direction to divide
    // by and must give the point itself, and a step of 0 must not move.
    const sCase cases[] = {
        {{0, 0}, {10, 0}, 4, 1, {4, 0}},  {{0, 0}, {0, -10}, 5, 1, {0, -5}}, {{0, 0}, {3, 4}, 5, 1, {3, 4}},
        {{0, 0}, {3, 4}, 100, 1, {3, 4}}, {{2, 2}, {2, 2}, 1, 1, {2, 2}},    {{0, 0}, {10, 0}, 4, 0, {0, 0}},
    };
    for (const sCase& c : cases)
        EXPECT_EQ(Game::moveTowards(c.from, c.to, c.speed, c.step), c.expected);
}

} // namespace
