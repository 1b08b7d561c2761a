/*
 * Drives gallery screens inside a running menu loop. The menu is started first, since gallery()
 * finds a screen through the loop's making-of screen; then the screen is opened, clicked and
 * closed over fixed frames. Results are read back from the thumbnails' geometry, the recorded
 * image calls, the reference counts of the fake resources and the controller on the back button.
 * Firing the loop's imageShown and imageClosed events stands for an image opening and closing.
 */
#include "app/menu/GalleryScreen.h"

#include "engine/ui/Button.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlLayout.h"
#include "engine/ui/CurveController.h"
#include "engine/ui/Picture.h"
#include "tests/app_menu/GalleryFixture.h"
#include "tests/common/MessageOf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Menu::GalleryScreen;
using Thumbnail = GalleryScreen::ThumbnailButton;

class GalleryScreenTest : public test::GalleryFixture
{
protected:
    // Thumbnails are told apart by position alone, compared exactly, so the offset must be the one
    // in the ini file, as (-100, 0) for THUMB_1. The tests dereference the result at once.
    Thumbnail* thumbnail(GalleryScreen& screen, const Vector2& offset)
    {
        for (UI::cControl* child : screen.getChildren())
            if (auto* button = dynamic_cast<Thumbnail*>(child))
                if (button->getPosition() == offset)
                    return button;
        ADD_FAILURE() << "no thumbnail at " << offset.x << ", " << offset.y;
        return nullptr;
    }
    int references(const char* picture) { return resources.references[picture]; }
    // The picture as drawn: its texture's size times its scale.
    static Vector2 drawnSize(const Thumbnail& button) { return Vector2(400, 200) * button.getPicture()->getScale(); }
    // Asks the factory by class name; null means no creator is registered. A known class would
    // leave a new control under root.
    bool isThumbnailKnown() { return UI::createControlByClassId(GalleryScreen::kThumbnailClass, root) != nullptr; }
};

// The fit keeps the picture's proportions: 400 x 200 in a box of 100 x 100 takes the smaller of
// 0.25 and 0.5 and gives 100 x 50. THUMB_3 names no thumb_size, so its 100 x 100 comes from the
// default box.
TEST_F(GalleryScreenTest, AThumbnailFitsItsPictureIntoTheBoxOnceAndScalesItPerState)
{
    startMenu();
    GalleryScreen& screen = *gallery("gallery_a.ini");
    Thumbnail& wide = *thumbnail(screen, Vector2(-100, 0));
    Thumbnail& square = *thumbnail(screen, Vector2(0, -100));
    EXPECT_FALSE(wide.isSized()) << "fitted at its first show";
    open(screen);
    EXPECT_EQ(wide.getSize(), Vector2(100, 50));
    EXPECT_NEAR(square.getSize().x, 100.0f, 1e-3f);
    EXPECT_NEAR(square.getSize().y, 100.0f, 1e-3f);
    EXPECT_EQ(wide.getPicture()->getPictureName(), "wide.png");
    EXPECT_TRUE(wide.getPicture()->getBlendFlags() & UI::BLEND_USE_FILTERING);

    moveTo(wide.getWorldPosition());
    frame();
    ASSERT_EQ(wide.getState(), UI::BUTTON_HOVER);
    // 0.25 from the fit times 1.1 from scale_hover is 0.275, and 400 x 200 times that is 110 x 55.
    // drawnSize() assumes 400 x 200, so it suits wide.png only.
    EXPECT_NEAR(drawnSize(wide).x, 110.0f, 1e-3f);
    EXPECT_NEAR(drawnSize(wide).y, 55.0f, 1e-3f);
    moveTo(Vector2(900, 700));
    frame();
    EXPECT_NEAR(drawnSize(wide).x, 100.0f, 1e-3f);

    close(screen);
    open(screen);
    EXPECT_EQ(wide.getSize(), Vector2(100, 50)) << "a second opening fits nothing again";
    EXPECT_NEAR(drawnSize(wide).x, 100.0f, 1e-3f);
    // Still 0.25 x 1.1; a second fit multiplied in would leave 0.06875.
    EXPECT_NEAR(wide.getStateScale(UI::BUTTON_HOVER).x, 0.275f, 1e-5f);
}

TEST_F(GalleryScreenTest, AClickedThumbnailShowsItsPictureWithItsTitleAndBackClosesTheGallery)
{
    startMenu();
    GalleryScreen& screen = *gallery("gallery_a.ini");
    open(screen);
    click(*thumbnail(screen, Vector2(0, -100)));
    ASSERT_EQ(imageCalls().size(), 1u);
    EXPECT_EQ(imageCalls()[0].title, "Square");
    EXPECT_EQ(imageCalls()[0].picture, "square.png");
    played().clear();
    click(*screen.getBackButton());
    settle();
    EXPECT_FALSE(screen.isVisibleInTree());
    ASSERT_FALSE(played().empty());
    EXPECT_EQ(played().back(), "gallery_close");
}

TEST_F(GalleryScreenTest, PicturesAreHeldOncePerImageWhileTheGalleryIsOpen)
{
    for (const bool endWhileOpen : {false, true})
    {
        SCOPED_TRACE(endWhileOpen);
        resources.references.clear();
        startMenu();
        GalleryScreen& screen = *gallery("gallery_a.ini");
        EXPECT_EQ(screen.getPictures().size(), 2u) << "two thumbnails of one image";
        EXPECT_EQ(references("wide.png"), 0);
        // No frame runs before the counts are read: the pictures are taken inside appear(), not
        // when its curve ends.
        screen.appear(false);
        EXPECT_EQ(references("wide.png"), 1);
        EXPECT_EQ(references("square.png"), 1);
        EXPECT_TRUE(screen.holdsPictures());
        // Refused in two states: here while the screen is still appearing, and after settle()
        // while it is fully shown.
        screen.appear(false);
        settle();
        screen.appear(false);
        EXPECT_EQ(references("wide.png"), 1) << "refused appears take none";
        close(screen);
        EXPECT_EQ(references("wide.png"), 0);
        EXPECT_FALSE(screen.holdsPictures());
        // The second pass deletes the loop with the gallery open, so the screen's end must give
        // the pictures back without a disappear().
        if (endWhileOpen)
            open(screen);
        test::deleteMenuLoop();
        EXPECT_EQ(references("wide.png"), 0);
        EXPECT_EQ(references("square.png"), 0);
    }
}

TEST_F(GalleryScreenTest, TheBackButtonMovesAwayWhileAnImageIsShownOnlyWhenTheGalleryIsVisibleWithACurve)
{
    Menu::Loop& loop = *startMenu();
    GalleryScreen& withCurve = *gallery("gallery_a.ini");
    GalleryScreen& withoutCurve = *gallery("gallery_b.ini");
    UI::iButton& back = *withCurve.getBackButton();
    const Vector2 rest = back.getPosition();

    loop.imageShown.fire();
    loop.imageClosed.fire();
    EXPECT_EQ(withCurve.getBackAnimation(), nullptr) << "hidden: nothing moves";
    EXPECT_EQ(back.getPosition(), rest);

    open(withCurve);
    open(withoutCurve);
    loop.imageShown.fire();
    cCurveController* hiding = withCurve.getBackAnimation();
    ASSERT_NE(hiding, nullptr);
    EXPECT_EQ(hiding->getParent(), &back);
    // The controller removes itself at its end, so the screen has to drop its pointer; the null
    // check after settle() covers that.
    EXPECT_EQ(hiding->getFlags(), cCurveController::FLAG_SET_END | cCurveController::FLAG_AUTO_DESTROY);
    EXPECT_EQ(withoutCurve.getBackAnimation(), nullptr);
    settle();
    EXPECT_EQ(withCurve.getBackAnimation(), nullptr) << "the finished move is forgotten";
    EXPECT_NEAR(back.getPosition().y, rest.y + 100, 1e-3f);
    EXPECT_EQ(withoutCurve.getBackButton()->getPosition(), rest);

    // One frame is 1/60 s of the 0.2 s curve, so the show has barely left 250 when the next hide
    // comes. The button is first put at the show's end, 150, and the hide then adds 100 again;
    // starting from a point on the way would shift it for good.
    loop.imageClosed.fire();
    frame();
    loop.imageShown.fire();
    EXPECT_NEAR(back.getPosition().y, rest.y, 1e-3f) << "the running show is finished first";
    settle();
    EXPECT_NEAR(back.getPosition().y, rest.y + 100, 1e-3f);
}

// A gallery and a making-of screen with its galleries, made outside the menu loop: the loop ends
// first, then they do.
TEST_F(GalleryScreenTest, ScreensOutlivingTheLoopTheyFollowedEndWithoutReachingIt)
{
    // Counted before the holder and the menu exist, so the number must come back exactly once both
    // are gone.
    const size_t before = tree.getLiveControlCount();
    UI::cControl* holder = makeLive(root, "holder");
    Menu::Loop& loop = *startMenu();
    auto* screen = UI::createControl<GalleryScreen>(holder);
    screen->loadLayout(*resources.getIni("gallery_a.ini"));
    UI::createControl<Menu::MakingScreen>(holder);
    open(*screen);
    loop.imageShown.fire();
    EXPECT_NE(screen->getBackAnimation(), nullptr) << "it follows the loop";
    settle();

    test::deleteMenuLoop();
    UI::deleteControl(holder);
    UI::flushDeletedControls();
    EXPECT_EQ(tree.getLiveControlCount(), before);
}

TEST_F(GalleryScreenTest, ThumbnailIsKnownOnlyWhileAGalleryIsBuilt)
{
    startMenu();
    EXPECT_FALSE(isThumbnailKnown());
    resources.addIni("other.ini", "[THUMB]\ncontrol = thumbnail\n");
    std::string message = test::messageOf([this] { UI::cControlLayout(root, *resources.getIni("other.ini")); });
    EXPECT_NE(message.find("thumbnail"), std::string::npos) << message;

    // The first layout names a parent that does not exist, the second has no BUTTON_BACK. Both
    // fail during loading, so the thumbnail class must be withdrawn on the error path too.
    const std::vector<std::string> broken = {
        galleryIni("") + "[THUMB]\ncontrol = thumbnail\nparent = NOWHERE\nimage = wide.png\n",
        "[COMMON]\n[THUMB]\ncontrol = thumbnail\nimage = wide.png\n",
    };
    for (const std::string& text : broken)
    {
        resources.addIni("broken.ini", text);
        auto* screen = UI::createControl<GalleryScreen>(Menu::Loop::getInstance());
        message = test::messageOf([&] { screen->loadLayout(*resources.getIni("broken.ini")); });
        EXPECT_NE(message.find("broken.ini"), std::string::npos) << message;
        EXPECT_FALSE(isThumbnailKnown()) << text;
    }
}

} // namespace
