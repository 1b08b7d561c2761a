/*
 * Exercises the picture controls that scroll, pulse, fade and highlight, by stepping frames and
 * collecting the sprites drawn. A picture is loaded from ini text, given an order, and then judged
 * by its own state or by its sprites. Hide events go into one shared counter, which shows when a
 * hide was reported. The group tests steer several pictures together and delete a picture before
 * its group and after it.
 */
#include "engine/ui/PanelFX.h"
#include "engine/ui/PictureFX.h"
#include "engine/ui/PictureHL.h"
#include "engine/ui/TextureScroller.h"

#include "engine/base/Delegate.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/CurveController.h"
#include "tests/common/CurveFixture.h"
#include "tests/common/MessageOf.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class EffectPictures : public test::CurveFixture
{
protected:
    EffectPictures()
    {
        resources.addTexture("fx.png", 64, 32);
        // Show and hide take half a second; the pulse loops once a second.
        resources.addCurveSet(
            "fx.curve",
            test::curveFile({{"show", {{"alpha", {{0, 0}, {0.5f, 255}}}}},
                             {"hide", {{"alpha", {{0, 255}, {0.5f, 0}}}}},
                             {"pulse", {{"scale", {{0, 100}, {0.5f, 120}, {1, 100}}, cCurve::EXTENSION_LOOP}}}}));
    }

    cPictureFX* loadFx(const std::string& extra = std::string())
    {
        auto* picture =
            loadControl<cPictureFX>("picture = fx.png\nshow_curve = fx.curve\nshow_folder = show\nhide_folder = hide\n"
                                    "anim_curve = fx.curve\nanim_folder = pulse\n" +
                                    extra);
        countHiddenOf(picture);
        return picture;
    }
    void countHiddenOf(cPictureFX* picture)
    {
        picture->onHidden.add(new MethodDelegate0<EffectPictures, void>(this, &EffectPictures::countHidden));
    }
    void countHidden() { ++hiddenCount; }

    int hiddenCount = 0;
};

TEST_F(EffectPictures, AScrollerRepeatsItsTextureSeamlessly)
{
    auto* scroller =
        loadControl<cTextureScroller>("picture = fx.png\nscroll_speed = 640, -10\n"); // 32 and -0.5 a frame
    EXPECT_EQ(scroller->getTextureRect().min, Vector2(0, 0));
    // 640 units a second is 32 a frame, and the rectangle moves against the speed. At -64, one
    // texture width, it still stands; the next step to -96 wraps back by 64 to -32.
    const float lefts[] = {-32, -64, -32, -64, -32};
    float top = 0;
    for (float left : lefts)
    {
        frame();
        top += 0.5f;
        const Rect rect = scroller->getTextureRect();
        EXPECT_FLOAT_EQ(rect.min.x, left);
        EXPECT_FLOAT_EQ(rect.min.y, top);
        EXPECT_EQ(rect.max - rect.min, Vector2(64, 32)) << "the size stays";
    }
    const auto sprites = drawSprites();
    // The rectangle lies partly outside the texture, so a single sprite relies on wrapping along
    // both axes to repeat the picture.
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0].addressU, UI::TEXTURE_ADDRESS_WRAP);
    EXPECT_EQ(sprites[0].addressV, UI::TEXTURE_ADDRESS_WRAP);
}

TEST_F(EffectPictures, AScrollerWithoutAPictureIsAnErrorNamingItsSection)
{
    const std::string message = test::messageOf([&] { loadControl<cTextureScroller>("scroll_speed = 10, 0\n"); });
    EXPECT_NE(message.find("control1.ini"), std::string::npos) << message;
    EXPECT_NE(message.find("'S'"), std::string::npos) << message;
}

TEST_F(EffectPictures, AHighlightedPictureDrawsAgainAdditivelyAndGetsItsStateBack)
{
    auto* picture = loadControl<cPictureHL>("picture = fx.png\nhl_alpha = 0.5\noverlay = 1\n");
    picture->setAlpha(0.8f);
    const unsigned flags = picture->getBlendFlags();
    EXPECT_EQ(drawSprites().size(), 1u);
    picture->highlight = true;
    const auto sprites = drawSprites();
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_FLOAT_EQ(sprites[0].color.a, 0.8f);
    EXPECT_EQ(sprites[0].flags & UI::BLEND_ADDITIVE, 0u);
    // The highlight's alpha replaces the picture's own: 0.5, not 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(sprites[1].color.a, 0.5f);
    EXPECT_NE(sprites[1].flags & UI::BLEND_ADDITIVE, 0u);
    EXPECT_FLOAT_EQ(picture->getAlpha(), 0.8f);
    EXPECT_EQ(picture->getBlendFlags(), flags);
}

TEST_F(EffectPictures, AnEffectPicturesHighlightIsItsColourTimesTheTint)
{
    cPictureFX* picture = loadFx("hl_alpha = 0.5\n");
    picture->show();
    picture->highlight = true;
    picture->highlightColor = Color(1, 0.5f, 0, 1);
    const auto sprites = drawSprites();
    ASSERT_EQ(sprites.size(), 2u);
    // The colour (1, 0.5, 0, 1) is multiplied by a tint whose alpha is hl_alpha, so just the alpha
    // drops, from 1 to 0.5.
    EXPECT_EQ(sprites[1].color, Color(1, 0.5f, 0, 0.5f));
    EXPECT_NE(sprites[1].flags & UI::BLEND_ADDITIVE, 0u);
    EXPECT_EQ(picture->getColor(), Color());
    EXPECT_EQ(picture->getBlendFlags() & UI::BLEND_ADDITIVE, 0u);
}

TEST_F(EffectPictures, ShowsAndHidesAlongItsCurves)
{
    cPictureFX* picture = loadFx();
    EXPECT_FALSE(picture->isVisible()) << "starts hidden";
    EXPECT_EQ(picture->getShowState(), cPictureFX::SHOW_STATE_HIDDEN);
    picture->showAnimated();
    EXPECT_EQ(picture->getShowState(), cPictureFX::SHOW_STATE_SHOWING);
    EXPECT_EQ(picture->getAlpha(), 0.0f);
    // Four frames are 0.2 s of the half-second curve, hence 0.4; eight more bring the run to 0.6
    // s, past its end.
    frames(4);
    EXPECT_NEAR(picture->getAlpha(), 0.4f, 1e-4f);
    frames(8);
    EXPECT_EQ(picture->getShowState(), cPictureFX::SHOW_STATE_SHOWN);
    EXPECT_FLOAT_EQ(picture->getAlpha(), 1.0f);
    EXPECT_TRUE(picture->getAnimController()->isActive()) << "the idle animation runs while shown";
    frames(5);
    // The pulse falls from 1.2 at 0.5 s to 1 at 1 s, so at 0.85 s it is 1.2 - 0.2 * 0.35 / 0.5 =
    // 1.06. Counted from the end of the show, at 0.35 s, it would be 1.14, so the idle animation
    // must start together with the show.
    EXPECT_NEAR(picture->getScale().x, 1.06f, 1e-4f) << "pulsing since the show began, 0.85 s ago";

    picture->showAnimated();
    EXPECT_EQ(picture->getShowState(), cPictureFX::SHOW_STATE_SHOWN) << "a shown picture ignores it";
    picture->hideAnimated();
    EXPECT_EQ(picture->getShowState(), cPictureFX::SHOW_STATE_HIDING);
    frames(12);
    EXPECT_EQ(picture->getShowState(), cPictureFX::SHOW_STATE_HIDDEN);
    EXPECT_FALSE(picture->isVisible());
    EXPECT_EQ(hiddenCount, 1);
    EXPECT_FALSE(picture->getAnimController()->isActive());
}

TEST_F(EffectPictures, ShowingWhileHidingFinishesTheHideFirst)
{
    cPictureFX* picture = loadFx();
    picture->show();
    picture->hideAnimated();
    frames(3);
    // After 0.15 s of hiding, alpha stands near 0.7. The call must end that hide first and report
    // it at once, or the hide's controller would go on writing alpha against the show.
    picture->showAnimated();
    EXPECT_EQ(hiddenCount, 1);
    EXPECT_EQ(picture->getShowState(), cPictureFX::SHOW_STATE_SHOWING);
    EXPECT_TRUE(picture->isVisible());
    EXPECT_EQ(picture->getAlpha(), 0.0f) << "the show starts from its first value";
    EXPECT_FALSE(picture->getHideController()->isActive());
    frames(12);
    EXPECT_EQ(picture->getShowState(), cPictureFX::SHOW_STATE_SHOWN);
}

TEST_F(EffectPictures, WithoutHideCurvesHidingIsImmediate)
{
    auto* picture = loadControl<cPictureFX>("picture = fx.png\n");
    countHiddenOf(picture);
    picture->showAnimated();
    EXPECT_EQ(picture->getShowState(), cPictureFX::SHOW_STATE_SHOWN);
    // No frame passes between the call and the checks: with no curve to play, the state changes
    // and the event fires inside the call.
    picture->hideAnimated();
    EXPECT_EQ(picture->getShowState(), cPictureFX::SHOW_STATE_HIDDEN);
    EXPECT_FALSE(picture->isVisible());
    EXPECT_EQ(hiddenCount, 1);
}

TEST_F(EffectPictures, AGroupSharesOnePhaseAndOneOperation)
{
    auto* group = UI::createControl<cPanelFX>(root);
    cPictureFX* pictures[] = {loadFx(), loadFx(), loadFx()};
    for (cPictureFX* picture : pictures)
        group->addPicture(picture);
    group->showAll();
    // One phase is shared by the whole group. Separate random times would leave the pulses out of
    // step, which the exact comparison of times below would catch.
    group->setRandomPhase();
    for (cPictureFX* picture : pictures)
    {
        EXPECT_TRUE(picture->isVisible());
        EXPECT_EQ(picture->getAnimController()->getTime(), pictures[0]->getAnimController()->getTime());
        EXPECT_EQ(picture->getScale(), pictures[0]->getScale());
    }
    group->setHighlight(true);
    group->setHighlightColor(0, 1, 0, 1);
    // Three visible pictures, each drawn once plainly and once more for the highlight.
    EXPECT_EQ(drawSprites().size(), 6u);
    group->hideAllAnimated();
    frames(12);
    EXPECT_EQ(hiddenCount, 3);
}

TEST_F(EffectPictures, APictureDeletedFromAGroupLeavesIt)
{
    auto* group = UI::createControl<cPanelFX>(root);
    cPictureFX* kept = loadFx();
    cPictureFX* doomed = loadFx();
    group->addPicture(kept);
    group->addPicture(doomed);
    UI::deleteControl(doomed);
    // Deletion is deferred, so the flush makes it happen here; a picture still listed would leave
    // showAll() with a dangling pointer.
    UI::flushDeletedControls();
    EXPECT_EQ(group->getPictures(), std::vector<cPictureFX*>{kept});
    group->showAll();
    EXPECT_TRUE(kept->isVisible());

    UI::deleteControl(group);
    UI::flushDeletedControls();
    // The picture outlives the group it was added to, so it is still there to delete, and its
    // deletion must not reach back to the group.
    UI::deleteControl(kept); // the group is gone before the picture
    UI::flushDeletedControls();
}

} // namespace
