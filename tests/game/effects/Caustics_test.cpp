/*
 * Checks how caustics cover a bounds polygon with a grid of animation frames, and how that grid is
 * drawn, outlined and animated. The lay helper builds a control from a sheet section plus element
 * attributes, and the tests read back its tile centres, or the sprites and debug lines a frame
 * leaves behind. The expected centres follow from the bounds box and frames of 128 x 128, so
 * changing either one moves the numbers.
 */
#include "game/effects/Caustics.h"

#include "tests/common/WorldFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Points = std::vector<Vector2>;

// Caustics under the root, as the terrain makes them: area, the sheet section, the element.
class CausticsTest : public test::WorldFixture
{
protected:
    // Each call makes another control under the root, so a test that lays twice must read the
    // pointer returned last. The ini is looked up during the call, so a test that replaces it has
    // to do so first.
    Caustics* lay(const std::string& attributes, const char* section = "LAKE", Vector2 inner = Vector2(1024.0f, 768.0f))
    {
        auto* caustics = UI::createControl<Caustics>(root);
        caustics->setArea(Vector2(1024.0f, 768.0f), inner);
        caustics->load(*resources.getIni("config/game/environment/caustics.ini"), section);
        caustics->load(*element("<caustics " + attributes + "/>"));
        return caustics;
    }
};

TEST_F(CausticsTest, TilesTheBoundsBoxInRowsOfFrames)
{
    // A covered box of 300 x 100 in frames of 128 x 128: 3 columns by 1 row.
    Caustics* caustics = lay("bounds=\"100,100,400,100,400,200,100,200\"");
    // The first centre lies half a frame inside the box, 100 + 64 = 164, and the next ones follow
    // 128 apart. 300 / 128 rounds up to 3 columns, so the last tile runs on to 484, past the box
    // edge at 400.
    EXPECT_EQ(caustics->getTiles(), (Points{{164.0f, 164.0f}, {292.0f, 164.0f}, {420.0f, 164.0f}}));
    // A triangle over a 3 x 2 grid misses the top right cell, row by row.
    caustics = lay("bounds=\"0,0,300,200,0,200\"");
    // The missing cell spans x 256 to 384 and y 0 to 128, while the slanted edge is already down
    // at y = 171 where x = 256.
    EXPECT_EQ(caustics->getTiles(),
              (Points{{64.0f, 64.0f}, {192.0f, 64.0f}, {64.0f, 192.0f}, {192.0f, 192.0f}, {320.0f, 192.0f}}));
}

TEST_F(CausticsTest, LaysNoTileWhereNothingCanShow)
{
    struct sCase
    {
        const char* what;
        std::string attributes;
        Vector2 inner;
    };
    const sCase cases[] = {
        {"bounds outside the area", "bounds=\"1100,10,1200,10,1200,90\"", Vector2(1024.0f, 768.0f)},
        {"a sliver inside one tile touching nothing", "bounds=\"40,40,40.3,40,40.3,60,40,60\"",
         Vector2(1024.0f, 768.0f)},
        {"no bounds", "", Vector2(1024.0f, 768.0f)},
        {"an empty area", "bounds=\"0,0,300,0,300,100\"", Vector2(0.0f, 0.0f)},
    };
    for (const sCase& c : cases)
        EXPECT_TRUE(lay(c.attributes, "LAKE", c.inner)->getTiles().empty()) << c.what;
}

TEST_F(CausticsTest, FramesWithoutASideGiveNoTilesAndTinyOnesAreCapped)
{
    resources.addIni("config/game/environment/caustics.ini",
                     "[FLAT]\npicture = caustics\nanim_frame_size = 128,0\n"
                     "[DUST]\npicture = caustics\nanim_frame_size = 0.001,0.001\n");
    const char* bounds = "bounds=\"0,0,1024,0,1024,768,0,768\"";
    EXPECT_TRUE(lay(bounds, "FLAT")->getTiles().empty());
    Caustics* dust = lay(bounds, "DUST");
    // Uncapped, the grid would have 1024000 columns and 768000 rows.
    EXPECT_EQ(dust->getTiles().size(), Caustics::kMaxTiles);
}

TEST_F(CausticsTest, DrawsOneSpritePerTileAtTheTileCentres)
{
    Caustics* caustics = lay("alpha=\"128\" bounds=\"100,100,400,100,400,200,100,200\"", "RIVER");
    caustics->show();
    caustics->setPosition(Vector2(10.0f, 20.0f));
    caustics->setScale(Vector2(2.0f, 2.0f));
    const auto& sprites = drawSprites();
    ASSERT_EQ(sprites.size(), 3u);
    // 164 + 10 = 174, whereas a scaled centre would give 338.
    EXPECT_EQ(sprites[0].world.m[2][0], 174.0f) << "the centre is added without the scale";
    EXPECT_EQ(sprites[0].world.m[2][1], 184.0f);
    EXPECT_EQ(sprites[2].world.m[2][0], 430.0f);
    EXPECT_EQ(sprites[0].world.m[0][0], 2.0f);
    EXPECT_FLOAT_EQ(sprites[1].color.a, 128.0f / 255.0f);
    EXPECT_EQ(sprites[1].rect.max - sprites[1].rect.min, Vector2(128.0f, 128.0f));
}

TEST_F(CausticsTest, TheCheatDCOutlinesTheBoundsInMagenta)
{
    openWorld(std::string(test::kThreeNodes) +
              "<environment><caustics type=\"RIVER\" bounds=\"100,100,400,100,400,200\"/></environment>\n");
    typeCheat("dc");
    graphics.clear();
    frame();
    // Three corners give three lines, the last one closing the outline back to the first corner.
    ASSERT_EQ(graphics.debugLines.size(), 3u);
    EXPECT_EQ(graphics.debugLines[2].from, Vector2(400.0f, 200.0f));
    EXPECT_EQ(graphics.debugLines[2].to, Vector2(100.0f, 100.0f));
    EXPECT_EQ(graphics.debugLines[0].argb, 0xFFFF00FFu);
    typeCheat("dc");
    graphics.clear();
    frame();
    EXPECT_TRUE(graphics.debugLines.empty());
    closeWorld();
    EXPECT_FALSE(cheats->hasCheat("DC"));
}

TEST_F(CausticsTest, TheAnimationRunsOnTheGameClock)
{
    Caustics* caustics = lay("bounds=\"100,100,400,100,400,200\"", "RIVER");
    caustics->activate();
    for (int i = 0; i < 4; ++i)
        frame();
    // Four default frames of 50 ms make 0.2 s.
    EXPECT_FLOAT_EQ(caustics->getAnimationTime(), 0.2f);
}

} // namespace
