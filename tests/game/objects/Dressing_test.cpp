/*
 * Checks how level elements and object inis turn into live decorations, animated objects and
 * scrollers. The constructor registers textures, curves and inis by name; a test then hands its
 * elements to open(), which builds the world, and fetches the results through object(). The checks
 * read the state of the picture, container or curve controller, some of them after frames() has
 * moved time on. Anything loading depends on, such as an extra ini or the random seed, has to be
 * in place before open().
 */
#include "game/objects/AnimatedObject.h"
#include "game/objects/Decor.h"
#include "game/objects/Scroller.h"

#include "engine/base/Random.h"
#include "engine/ui/CurveController.h"
#include "engine/ui/Picture.h"
#include "engine/ui/TextureScroller.h"
#include "tests/common/CurveFile.h"
#include "tests/common/MessageOf.h"
#include "tests/common/WorldFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Decorations, animated objects and scrollers made by the loader in a world of their own. The
// object inis: "flag.ini" (4 frames a second of a 4 x 1 sheet, curves "flag.curve" folder "wave"),
// "glint.ini" (one picture, curves only), "smoke.ini" (curve set but no folder) and "river.ini"
// (a scroller of "water").
class Dressing : public test::WorldFixture
{
protected:
    Dressing()
    {
        // The 256 x 64 sheet holds exactly four 64 x 64 frames in a row, matching anim_frame_size
        // and anim_frame_count in flag.ini.
        resources.addTexture("sheet", 256, 64);
        resources.addTexture("water", 64, 32);
        resources.addTexture("stone", 40, 30);
        // The curve takes pos_x from 0 to 20 in 2 seconds, so 10 units a second; the clock test
        // derives its expected shift from this.
        resources.addCurveSet("flag.curve",
                              test::curveFile({{"wave", {test::sCurveSpec("pos_x", {{0.0f, 0.0f}, {2.0f, 20.0f}})}}}));
        resources.addIni("flag.ini", "[OBJECT]\ntype = animated\nname = FLAG\n[PICTURE]\npicture = sheet\n"
                                     "anim_frame_size = 64,64\nanim_frame_count = 4\nanim_length = 1\n"
                                     "anim_curve = flag.curve\nanim_folder = wave\n");
        resources.addIni("glint.ini", "[OBJECT]\ntype = animated\n[PICTURE]\npicture = stone\n"
                                      "anim_curve = flag.curve\nanim_folder = wave\n");
        resources.addIni("smoke.ini",
                         "[OBJECT]\ntype = animated\n[PICTURE]\npicture = stone\nanim_curve = flag.curve\n");
        resources.addIni("river.ini", "[OBJECT]\ntype = scroller\nicon = water\n");
    }

    // The world with the objects of the elements.
    void open(const std::string& objects)
    {
        // The elements are pasted in as raw markup, so attribute values need their own escaped
        // quotes.
        openWorld(std::string(test::kThreeNodes) + "<objects>" + objects + "</objects>\n");
    }
    template <class T>
    T& object(const char* name)
    {
        // The cast is unchecked and its result is dereferenced at once: the name must be in the
        // opened level and T must be the class the loader made for it.
        return *static_cast<T*>(world->findObject(name));
    }
};

TEST_F(Dressing, ADecorationShowsItsPictureAtItsPlace)
{
    open("<d name=\"Stone\" picture=\"stone\" position=\"100,50\" rotation=\"90\"/>"
         "<d name=\"Pit\" picture=\"stone\" position=\"10,10\" layer=\"-51\"/>");
    auto& stone = object<Game::Decor>("Stone");
    EXPECT_TRUE(stone.isVisible() && stone.isEnabled() && stone.isActive());
    EXPECT_TRUE(stone.getPicture()->isVisibleInTree());
    EXPECT_FLOAT_EQ(stone.getPicture()->getAngle(), 90.0f);
    // Stone names no layer while Pit asks for -51. The lower depth is drawn earlier, which puts
    // the pit beneath the overlay and the stone above it in the sprite list below.
    EXPECT_FLOAT_EQ(stone.getPicture()->getDepth(), 110.0f);
    EXPECT_FLOAT_EQ(object<Game::Decor>("Pit").getPicture()->getDepth(), -900.0f);
    EXPECT_FLOAT_EQ(object<Game::Decor>("Pit").getPicture()->getAngle(), 0.0f);

    const auto& sprites = drawSprites();
    // A fatal check, because the lines below index up to sprites[3].
    ASSERT_EQ(sprites.size(), 4u) << "ground, pit, overlay, stone";
    EXPECT_EQ(sprites[1].texture, resources.getTexture("stone"));
    EXPECT_EQ(sprites[3].texture, resources.getTexture("stone"));
    // Row 2 of the world matrix carries the translation, here the position 100,50. The rotation
    // sits in the upper rows, where m[0][1] is the sine of 90 degrees, 1 but for rounding.
    EXPECT_FLOAT_EQ(sprites[3].world.m[2][0], 100.0f);
    EXPECT_FLOAT_EQ(sprites[3].world.m[2][1], 50.0f);
    EXPECT_NEAR(sprites[3].world.m[0][1], 1.0f, 1e-6f) << "turned by 90 degrees";
}

TEST_F(Dressing, AnAnimatedObjectTakesItsLooksAndPlacement)
{
    // Flag sets the optional attributes and Plain leaves them out, so the pair shows both the
    // overrides and the defaults. For instance, anim_length 2 replaces the 1 of flag.ini, which
    // Plain keeps.
    open("<a ini=\"flag.ini\" name=\"Flag\" alpha=\"128\" scale=\"2,3\" rotation=\"45\" additive=\"1\" "
         "anim_length=\"2\" curve_speed=\"0.5\"/>"
         "<a ini=\"flag.ini\" name=\"Plain\"/>");
    auto& flag = object<Game::AnimatedObject>("Flag");
    // The level gives alpha as 0 to 255 and the container holds it as 0 to 1, so 128 becomes about
    // 0.502.
    EXPECT_FLOAT_EQ(flag.getContainer()->getAlpha(), 128.0f / 255.0f);
    EXPECT_EQ(flag.getContainer()->getScale(), Vector2(2.0f, 3.0f));
    EXPECT_FLOAT_EQ(flag.getContainer()->getAngle(), 45.0f);
    EXPECT_TRUE(flag.getPicture()->hasBlendFlag(UI::BLEND_ADDITIVE));
    EXPECT_TRUE(flag.getPicture()->hasBlendFlag(UI::BLEND_USE_FILTERING));
    EXPECT_FLOAT_EQ(flag.getPicture()->getAnimationLength(), 2.0f);
    // Stops the test here if there is no controller, since the next line dereferences it.
    ASSERT_NE(flag.getCurveController(), nullptr);
    EXPECT_FLOAT_EQ(flag.getCurveController()->speed, 0.5f);
    EXPECT_TRUE(flag.getContainer()->isVisibleInTree());
    EXPECT_TRUE(flag.getPicture()->isVisibleInTree());

    auto& plain = object<Game::AnimatedObject>("Plain");
    EXPECT_FLOAT_EQ(plain.getContainer()->getAlpha(), 1.0f) << "opaque without alpha";
    // Unlike alpha, which falls back to opaque, a missing scale does not fall back to 1.
    EXPECT_EQ(plain.getContainer()->getScale(), Vector2(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(plain.getContainer()->getAngle(), 0.0f);
    EXPECT_FALSE(plain.getPicture()->hasBlendFlag(UI::BLEND_ADDITIVE));
    EXPECT_FLOAT_EQ(plain.getPicture()->getAnimationLength(), 1.0f);
    EXPECT_FLOAT_EQ(plain.getCurveController()->speed, 1.0f);
    EXPECT_FLOAT_EQ(plain.getContainer()->getDepth(), plain.getDepth());
}

TEST_F(Dressing, FramesRunOnTheLevelsTimeAndCurvesOnTheGameClock)
{
    open("<a ini=\"flag.ini\" name=\"Flag\" scale=\"1,1\"/>");
    auto& flag = object<Game::AnimatedObject>("Flag");
    // The shift is measured from this starting value, so the test does not depend on where the
    // picture first sits.
    const float start = flag.getPicture()->getPosition().x;
    frames(10);
    EXPECT_FLOAT_EQ(flag.getPicture()->getAnimationTime(), 0.0f) << "the level's time stands";
    // Ten frames make 0.5 s of game time, and 0.5 s at 10 units a second is 5 units.
    EXPECT_NEAR(flag.getPicture()->getPosition().x - start, 5.0f, 0.01f) << "the curve moved on by half a second";
    // Only now does level time advance: ten steps of 0.025 s give the 0.25 s expected below, a
    // quarter of the one-second animation.
    levelClock.step = 0.025f;
    frames(10);
    EXPECT_FLOAT_EQ(flag.getPicture()->getAnimationTime(), 0.25f);
    EXPECT_EQ(flag.getPicture()->getFrameIndex(), 2u);
}

TEST_F(Dressing, CurvesNeedBothTheSetAndTheFolder)
{
    // Both inis use the same picture and curve set and both elements carry the same attributes;
    // only anim_folder differs, so it alone decides whether a controller exists.
    open("<a ini=\"smoke.ini\" name=\"Smoke\" randomize=\"1\" anim_length=\"9\"/>"
         "<a ini=\"glint.ini\" name=\"Glint\" randomize=\"1\" anim_length=\"9\"/>");
    EXPECT_EQ(object<Game::AnimatedObject>("Smoke").getCurveController(), nullptr);
    // Without frames the picture ignores the length and the randomizing; the curves still start
    // at a random point.
    auto& glint = object<Game::AnimatedObject>("Glint");
    EXPECT_FLOAT_EQ(glint.getPicture()->getAnimationLength(), 1.0f);
    EXPECT_FLOAT_EQ(glint.getPicture()->getAnimationTime(), 0.0f);
    ASSERT_NE(glint.getCurveController(), nullptr);
    // The starting point is random, so the check asks only that it has left zero.
    EXPECT_GT(glint.getCurveController()->getTime(), 0.0f);
}

TEST_F(Dressing, RandomizedTwinsStartApart)
{
    // Seeded before loading, where the random starts are drawn, so the twins get the same pair of
    // starts in each run.
    Math::seedRandom(7);
    open("<a ini=\"flag.ini\" name=\"One\" randomize=\"1\"/><a ini=\"flag.ini\" name=\"Two\" randomize=\"1\"/>");
    auto& one = object<Game::AnimatedObject>("One");
    auto& two = object<Game::AnimatedObject>("Two");
    EXPECT_NE(one.getPicture()->getAnimationTime(), two.getPicture()->getAnimationTime());
    EXPECT_NE(one.getCurveController()->getTime(), two.getCurveController()->getTime());
    for (const Game::AnimatedObject* flag : {&one, &two})
    {
        // A random start falls within one pass of the animation: from 0 up to, but not including,
        // its length of 1 s.
        EXPECT_GE(flag->getPicture()->getAnimationTime(), 0.0f);
        EXPECT_LT(flag->getPicture()->getAnimationTime(), 1.0f);
    }
}

TEST_F(Dressing, AScrollerScrollsItsIconOverItsSize)
{
    open("<s ini=\"river.ini\" name=\"River\" size=\"200,50\" scroll_speed=\"10,0\" alpha=\"51\" scale=\"2,2\" "
         "additive=\"1\" position=\"300,400\"/>"
         "<s ini=\"river.ini\" name=\"Pond\" size=\"100,100\"/>");
    cTextureScroller* river = object<Game::Scroller>("River").getScroller();
    EXPECT_EQ(river->getTexture(), resources.getTexture("water"));
    // The 200 x 50 area is larger than the 64 x 32 texture and its rectangle moves below zero, so
    // the texture has to repeat in both directions.
    EXPECT_EQ(river->getAddressModeU(), UI::TEXTURE_ADDRESS_WRAP);
    EXPECT_EQ(river->getAddressModeV(), UI::TEXTURE_ADDRESS_WRAP);
    EXPECT_TRUE(river->hasBlendFlag(UI::BLEND_USE_FILTERING));
    EXPECT_TRUE(river->hasBlendFlag(UI::BLEND_ADDITIVE));
    // 51 / 255 = 0.2.
    EXPECT_FLOAT_EQ(river->getAlpha(), 0.2f);
    EXPECT_EQ(river->getScale(), Vector2(2.0f, 2.0f));
    EXPECT_TRUE(river->isVisibleInTree());
    // Kept as a copy, so it still holds the old rectangle after the frames have run.
    const Rect start = river->getTextureRect();
    frames(10);
    // The rectangle moves against the speed: 10 units a second for 0.5 s shifts it by -5. The
    // level clock is not stepped here, so scrolling does not wait for level time.
    EXPECT_NEAR(river->getTextureRect().min.x - start.min.x, -5.0f, 0.001f);
    // Scrolling moves the rectangle without resizing it, and the scale of 2,2 does not enter into
    // it.
    EXPECT_EQ(river->getTextureRect().max - river->getTextureRect().min, Vector2(200.0f, 50.0f));

    cTextureScroller* pond = object<Game::Scroller>("Pond").getScroller();
    EXPECT_EQ(pond->getScale(), Vector2(0.0f, 0.0f)) << "an absent scale reads (0,0), as for an animated object";
    EXPECT_FLOAT_EQ(pond->getAlpha(), 1.0f);
    EXPECT_EQ(pond->getTextureRect().min, Vector2(0.0f, 0.0f)) << "without a speed it stands still";
    EXPECT_EQ(pond->getTextureRect().max, Vector2(100.0f, 100.0f));
}

TEST_F(Dressing, AScrollerWithoutAnIconPictureIsALoadError)
{
    // Declares the scroller type but no icon. The error arises while the level loads, so open()
    // runs inside the lambda whose message is compared.
    resources.addIni("dry.ini", "[OBJECT]\ntype = scroller\n");
    EXPECT_EQ(test::messageOf([&] { open("<s ini=\"dry.ini\" name=\"Dry\"/>"); }),
              "The object \"Dry\" has thrown an error:\nThe scroller's icon '' of 'dry.ini' gives no picture.");
}

TEST_F(Dressing, ShowAndHideAreTheOnlyCommands)
{
    open("<d name=\"Stone\" picture=\"stone\"/>");
    auto& stone = object<Game::Decor>("Stone");
    stone.executeCommand(SCRIPT_ACTION_HIDE, {});
    EXPECT_FALSE(stone.getPicture()->isVisibleInTree());
    // Sent between hide and show to prove that a decoration ignores it: the stone stays active,
    // and the later show still works.
    stone.executeCommand(SCRIPT_ACTION_DEACTIVATE, {});
    EXPECT_TRUE(stone.isActive());
    stone.executeCommand(SCRIPT_ACTION_SHOW, {});
    EXPECT_TRUE(stone.getPicture()->isVisibleInTree());
}

} // namespace
