/*
 * Checks what a picture control draws and how it runs its animation, along with its filtering, its
 * copies and the error for a texture that isn't loaded. Pictures come from ini keys or from the
 * fixture, and drawSprites() then refreshes them and returns the recorded sprites. Finished events
 * are sent during that refresh, not when the time is changed, so the animation tests depend on the
 * order of advancing, drawing and reading.
 */
#include "engine/ui/Picture.h"

#include "engine/base/Delegate.h"
#include "tests/common/FakeSettings.h"
#include "tests/common/MessageOf.h"
#include "tests/common/PictureFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Picture : public test::PictureFixture
{
protected:
    // A picture loaded from one section of keys.
    UI::cPicture* loadPicture(const std::string& keys)
    {
        resources.addIni("picture.ini", "[P]\n" + keys);
        UI::cPicture* picture = UI::createControl<UI::cPicture>(root);
        picture->load(*resources.getIni("picture.ini"), "P");
        return picture;
    }
    // Counts the picture's finished events.
    void countFinished(UI::cPicture* picture)
    {
        picture->animationFinished.add(new MethodDelegate0<Picture, void>(this, &Picture::onFinished));
    }
    void onFinished() { ++finished; }

    int finished = 0;
};

// Corners of the drawn quad in game units: its rectangle's half size around the world centre.
Rect covered(const test::RecordingGraphics::sDrawnSprite& sprite)
{
    const Vector2 half = (sprite.rect.max - sprite.rect.min) * 0.5f;
    return Rect(-half * sprite.world, half * sprite.world);
}

TEST_F(Picture, IsSizedByItsTextureOrItsRectangle)
{
    iTexture* texture = resources.addTexture("card.png", 64, 32);
    UI::cPicture* whole = loadPicture("picture = card.png\nposition = 100, 100");
    auto sprites = drawSprites();
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0].texture, texture);
    // Half of the 64 x 32 texture. Centred on (100, 100) it covers 100 - 32 = 68 to 132 across and
    // 100 - 16 = 84 to 116 down.
    EXPECT_EQ(whole->getHalfSize(), Vector2(32, 16));
    EXPECT_EQ(covered(sprites[0]).min, Vector2(68, 84));
    EXPECT_EQ(covered(sprites[0]).max, Vector2(132, 116));

    UI::deleteControl(whole);
    // The four numbers are two corners, not a corner and a size: 48 - 16 = 32 wide and 16 high,
    // hence the half size (16, 8).
    UI::cPicture* part = loadPicture("picture = card.png\ntexture_rect = 16,0,48,16\ncentered = 0");
    sprites = drawSprites();
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0].rect.min, Vector2(16, 0));
    EXPECT_EQ(sprites[0].rect.max, Vector2(48, 16));
    EXPECT_EQ(part->getHalfSize(), Vector2(16, 8));
    EXPECT_EQ(covered(sprites[0]).min, Vector2(0, 0)) << "not centred: from its position right and down";

    part->setPicture("");
    sprites = drawSprites();
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0].texture, nullptr) << "the renderer drops it";
}

TEST_F(Picture, APictureWhosePlaceOverflowsIsNotDrawn)
{
    resources.addTexture("card.png", 64, 32);
    // Each factor is finite; the world transform they make is not.
    const char* const overflowing[] = {"scale = 3e38, 3e38\nangle = 30", "position = 3e38, 0"};
    for (const char* keys : overflowing)
    {
        UI::cPicture* parent = loadPicture(std::string("picture = card.png\n") + keys);
        // Parent and child take the same keys, so the values combine: 3e38 + 3e38 or 3e38 * 3e38
        // is beyond the largest float, about 3.4e38, while the parent alone stays finite.
        UI::cPicture* child = loadControl<UI::cPicture>(std::string("picture = card.png\n") + keys, parent);
        // Shown explicitly, so that its absence among the sprites isn't just a matter of being
        // hidden.
        child->show();
        const auto sprites = drawSprites();
        ASSERT_EQ(sprites.size(), 1u) << keys << ": only the parent is drawn";
        EXPECT_TRUE(sprites[0].world.isFinite()) << keys;
        EXPECT_FALSE(child->getWorldMatrix().isFinite()) << keys;
        UI::deleteControl(parent);
    }
}

TEST_F(Picture, AutoFilteringFollowsScaleAndRotation)
{
    resources.addTexture("card.png", 64, 32);
    // Filtering comes on when a scale factor differs from 1 in size, on either axis, or when the
    // picture is turned by 10 degrees. Mirroring with (-1, -1) keeps the texture at its own size
    // and needs none.
    const struct
    {
        Vector2 scale;
        float angle;
        bool filtered;
    } cases[] = {{{1, 1}, 0, false}, {{1.5f, 1.5f}, 0, true}, {{1, 1}, 10, true}, {{-1, -1}, 0, false}, {{1, 2}, 0, true}};
    for (const auto& c : cases)
    {
        UI::cPicture* picture = makePicture("card.png");
        picture->setScale(c.scale);
        picture->setAngle(c.angle);
        const auto sprites = drawSprites();
        ASSERT_EQ(sprites.size(), 1u);
        EXPECT_EQ((sprites[0].flags & UI::BLEND_USE_FILTERING) != 0, c.filtered) << c.scale.x << " " << c.angle;
        UI::deleteControl(picture);
        UI::flushDeletedControls();
    }

    // Set before the picture is made. A scale of 2, which would call for filtering in the cases
    // above, then leaves the flag clear.
    UI::setDefaultAutoFiltering(false);
    UI::cPicture* manual = makePicture("card.png");
    manual->setScale(Vector2(2, 2));
    EXPECT_EQ(drawSprites()[0].flags & UI::BLEND_USE_FILTERING, 0u) << "without auto filtering the flag stays";
}

TEST_F(Picture, TheDefaultFilteringComesFromTheSettings)
{
    test::FakeSettings settings;
    settings.set("UI", "default_autofiltering", "0");
    UI::loadDefaultUiParams();
    EXPECT_FALSE(UI::createControl<UI::cPicture>(root)->isAutoFiltering());
    settings.set("UI", "default_autofiltering", "1");
    // A changed setting reaches new pictures through this call, so it is repeated after each
    // change.
    UI::loadDefaultUiParams();
    EXPECT_TRUE(UI::createControl<UI::cPicture>(root)->isAutoFiltering());
    // The default is on at this point, so the result shows that the picture's own key overrides
    // it.
    EXPECT_FALSE(loadPicture("auto_filtering = 0")->isAutoFiltering());
}

TEST_F(Picture, ALoopedAnimationWrapsItsTime)
{
    resources.addTexture("sheet.png", 256, 64);
    UI::cPicture* picture = loadPicture("picture = sheet.png\nanim_frame_size = 64,64\nanim_frame_count = 4");
    countFinished(picture);
    // The cases build on each other, with an animation of one second and a quarter second per
    // frame. 0 + 2.25 wraps to 0.25, the second frame, at 64; 0.25 - 0.5 = -0.25 wraps up to 0.75,
    // the fourth, at 192; a whole second more changes nothing.
    const struct
    {
        float advance;
        float time;
        float frameLeft;
    } cases[] = {{2.25f, 0.25f, 64}, {-0.5f, 0.75f, 192}, {1.0f, 0.75f, 192}};
    for (const auto& c : cases)
    {
        picture->advanceAnimation(c.advance);
        const auto sprites = drawSprites();
        ASSERT_EQ(sprites.size(), 1u);
        EXPECT_FLOAT_EQ(picture->getAnimationTime(), c.time);
        EXPECT_EQ(sprites[0].rect.min.x, c.frameLeft);
        EXPECT_EQ(sprites[0].rect.max - sprites[0].rect.min, Vector2(64, 64));
    }
    // Passing either end of a looped animation is no finish.
    EXPECT_EQ(finished, 0);

    // With a length of 0 there is nothing to wrap the time by, so this case needs its own rule.
    picture->setAnimationLength(0.0f);
    picture->advanceAnimation(0.5f);
    drawSprites();
    EXPECT_EQ(picture->getAnimationTime(), 0.0f) << "a looped animation without length stays at 0";
}

TEST_F(Picture, ANonLoopedAnimationStopsAtItsEndsAndSaysSoEachTime)
{
    resources.addTexture("sheet.png", 256, 64);
    UI::cPicture* picture =
        loadPicture("picture = sheet.png\nanim_frame_size = 64,64\nanim_frame_count = 4\nanim_looped = 0\nanim_length = 2");
    countFinished(picture);
    // Runs far past the length of 2. The time is cut back to 2 and the last frame, at 3 * 64 =
    // 192, stays up instead of wrapping to the first.
    picture->advanceAnimation(5.0f);
    EXPECT_EQ(finished, 0) << "only a refresh tells";
    EXPECT_EQ(drawSprites()[0].rect.min.x, 192.0f) << "the last frame";
    EXPECT_EQ(picture->getAnimationTime(), 2.0f);
    EXPECT_EQ(finished, 1);
    drawSprites();
    EXPECT_EQ(finished, 1) << "standing still at the end is no new finish";
    // Pushing against the end once more counts as a new finish, although the time is cut back to 2
    // again.
    picture->advanceAnimation(0.1f);
    drawSprites();
    EXPECT_EQ(finished, 2);
    // The start is an end too: a time below 0 is raised to 0 and reported as a finish.
    picture->setAnimationTime(-1.0f);
    EXPECT_EQ(drawSprites()[0].rect.min.x, 0.0f);
    EXPECT_EQ(picture->getAnimationTime(), 0.0f);
    EXPECT_EQ(finished, 3);
}

TEST_F(Picture, SetAnimationStartsAtItsOrigin)
{
    resources.addTexture("sheet.png", 256, 64);
    UI::cPicture* picture = loadPicture("picture = sheet.png\nanim_frame_size = 64,64\nanim_frame_count = 4\nanim_length = 2");
    // A copy of the two-second animation, which the calls below can hand back while the picture's
    // own is being replaced.
    UI::Animation twoSeconds = picture->getAnimation();
    picture->setAnimationTime(5.5f);
    // Start and end ignore the value, here 9; percent takes 50 of the 2 seconds as 1; time uses
    // 0.7 as it is.
    const struct
    {
        int origin;
        float value;
        float time;
    } cases[] = {{UI::ANIMATION_ORIGIN_START, 9, 0}, {UI::ANIMATION_ORIGIN_END, 9, 2}, {UI::ANIMATION_ORIGIN_PERCENT, 50, 1},
                 {UI::ANIMATION_ORIGIN_TIME, 0.7f, 0.7f}};
    for (const auto& c : cases)
    {
        picture->setAnimation(twoSeconds, c.origin, c.value);
        EXPECT_FLOAT_EQ(picture->getAnimationTime(), c.time) << c.origin;
    }
    // The cases above moved the time, so it is set anew: 5.5 less two rounds of 2 seconds leaves
    // 1.5.
    picture->setAnimationTime(5.5f);
    picture->setAnimation(twoSeconds, UI::ANIMATION_ORIGIN_KEEP, 0);
    EXPECT_FLOAT_EQ(picture->getAnimationTime(), 1.5f) << "kept, wrapped into the looped animation";

    // One origin above the valid range and one below. The time and the length of 2 checked
    // afterwards show that a refused call leaves the old animation in place, not the default one
    // passed here.
    for (int origin : {7, -1})
        EXPECT_EQ(test::messageOf([&] { picture->setAnimation(UI::Animation(), origin, 0); }), "Bad animation origin.");
    EXPECT_FLOAT_EQ(picture->getAnimationTime(), 1.5f);
    EXPECT_FLOAT_EQ(picture->getAnimationLength(), 2.0f) << "unchanged";
}

TEST_F(Picture, FrameIndexAndCount)
{
    resources.addTexture("sheet.png", 256, 64);
    // The sequence 4-1 runs backwards through frames 4, 3, 2, 1, half a second each.
    UI::cPicture* picture = loadPicture("picture = sheet.png\nanim_frame_size = 64,64\nanim_sequence = 4-1\nanim_length = 2");
    EXPECT_EQ(picture->getFrameCount(), 4u);
    // The index counts from 1 along the sequence, so index 3 starts at (3 - 1) * 0.5 = 1 second.
    // The third entry is sheet frame 2, also counted from 1, whose left edge is at (2 - 1) * 64 =
    // 64.
    picture->setFrameIndex(3);
    EXPECT_FLOAT_EQ(picture->getAnimationTime(), 1.0f);
    EXPECT_EQ(picture->getFrameIndex(), 3u);
    EXPECT_EQ(picture->getFrameNumber(), 2u);
    EXPECT_EQ(drawSprites()[0].rect.min.x, 64.0f);
}

TEST_F(Picture, CloneAndCopyCarryTheStateButACloneStartsAtZero)
{
    resources.addTexture("sheet.png", 256, 64);
    UI::cPicture* original = loadPicture(
        "picture = sheet.png\nanim_frame_size = 64,64\nanim_frame_count = 4\nposition = 10, 20\ncolor = 255, 0, 0\nauto_filtering = 0");
    // Halfway through the one-second animation is the third frame, with its left edge at 2 * 64 =
    // 128. The assigned copy must show that frame, while the clone is back at the first.
    original->setAnimationTime(0.5f);
    auto* clone = static_cast<UI::cPicture*>(original->clone(root));
    EXPECT_EQ(clone->getParent(), root);
    EXPECT_EQ(clone->getAnimationTime(), 0.0f);
    EXPECT_EQ(clone->getPosition(), Vector2(10, 20));
    EXPECT_EQ(clone->getColor().g, 0.0f);
    EXPECT_FALSE(clone->isAutoFiltering());
    EXPECT_EQ(clone->getFrameCount(), 4u);
    EXPECT_FALSE(clone->isVisible()) << "switches are not copied";
    clone->show();
    EXPECT_EQ(clone->getTextureRect().min.x, 0.0f);

    UI::cPicture* copy = makePicture();
    *copy = *original;
    EXPECT_EQ(copy->getAnimationTime(), 0.5f);
    EXPECT_EQ(copy->getTextureRect().min.x, 128.0f);
}

TEST_F(Picture, APictureThatIsNotLoadedIsTheResourceError)
{
    // This fixture registers no text for the error, so the message is the bare key.
    EXPECT_EQ(test::messageOf([&] { loadPicture("picture = missing.png"); }), "error_resource_not_loaded");
}

} // namespace
