/*
 * Starts the menu, opens its making-of screen and checks the locked gallery buttons, their popups,
 * the unlocking, the galleries shared between buttons and the failures while building. The layout
 * and gallery files are read when the menu starts, so a test changes them before openMaking. The
 * lock state is read when the screen appears, so a change in the user data shows only after
 * reopen.
 */
#include "app/menu/MakingScreen.h"

#include "app/menu/GalleryScreen.h"
#include "app/menu/TrophyPopup.h"
#include "engine/ui/CloudButton.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/CurveController.h"
#include "engine/ui/Picture.h"
#include "tests/app_menu/GalleryFixture.h"
#include "tests/common/MessageOf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Menu::MakingScreen;
using GalleryButton = MakingScreen::GalleryButton;

// Each call of openMaking starts a new menu. A test that calls it in a loop has to delete the
// previous menu first, as the colour test does.
class MakingScreenTest : public test::GalleryFixture
{
protected:
    // The menu, its making-of screen opened and shown.
    MakingScreen& openMaking()
    {
        Menu::Loop& loop = *startMenu();
        loop.openMaking();
        MakingScreen* screen = makingScreen();
        EXPECT_NE(screen, nullptr) << "the menu makes the making-of screen in its slot";
        EXPECT_EQ(generalLoop.windows.back(), screen);
        open(*screen);
        return *screen;
    }
    // Rests the mouse on the button for the seconds, a frame at a time.
    void restOn(const UI::cControl& button, float seconds)
    {
        moveTo(button.getWorldPosition() + Vector2(49, 19));
        // Sixty frames stand for one second and a fraction is cut off: 0.4 s gives 24 frames and
        // 0.2 s gives 12.
        for (int i = 0; i < int(seconds * 60.0f); ++i)
            frame();
    }
    void reopen(MakingScreen& screen)
    {
        close(screen);
        open(screen);
    }
};

// "color" is an ini colour, 0 to 255 a channel, read over white.
TEST_F(MakingScreenTest, ThePopupTextOpensWithTheIniColourAsRead)
{
    // A missing colour leaves white, and three channels leave the alpha at 255. In "1, 0, 0, 1"
    // the ones stay 1 out of 255; they are not taken as full channels on a scale from 0 to 1.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"255, 0, 0, 255", "<color 255,0,0,255>Play the extra levels first</color>"},
        {"", "<color 255,255,255,255>Play the extra levels first</color>"},
        {"61, 41, 20", "<color 61,41,20,255>Play the extra levels first</color>"},
        {"128,128,128,128", "<color 128,128,128,128>Play the extra levels first</color>"},
        {"1, 0, 0, 1", "<color 1,0,0,1>Play the extra levels first</color>"},
    };
    for (const auto& [color, expected] : cases)
    {
        SCOPED_TRACE(color);
        resources.addIni(MakingScreen::kFile, makingIni(color));
        MakingScreen& screen = openMaking();
        const Menu::TrophyPopup& popup = *screen.getGalleryButtons()[0]->getPopup();
        EXPECT_EQ(popup.getBackground()->getText().toUtf8(), expected);
        EXPECT_EQ(popup.getPosition(), Vector2(0, -30));
        test::deleteMenuLoop();
    }
}

TEST_F(MakingScreenTest, LockedButtonsAreDisabledWithTheirLockAndPopupUntilTheCampaignIsUnlockedAndTheScreenReopened)
{
    MakingScreen& screen = openMaking();
    ASSERT_EQ(screen.getGalleryButtons().size(), 3u);
    for (const GalleryButton* button : screen.getGalleryButtons())
    {
        EXPECT_TRUE(button->isLocked());
        EXPECT_FALSE(button->isEnabledInTree());
        EXPECT_TRUE(button->getLockPicture()->isVisibleInTree());
    }
    // The reference stays valid over the reopening below, because the screen is only closed and
    // shown again, not built anew.
    GalleryButton& button = *screen.getGalleryButtons()[0];
    restOn(button, 0.4f);
    EXPECT_FALSE(button.getPopup()->isVisibleInTree()) << "before the show delay";
    // The rest goes on without leaving the button, so the times add up: nothing after 24 frames,
    // shown by frame 36.
    restOn(button, 0.2f);
    EXPECT_TRUE(button.getPopup()->isVisibleInTree());
    click(button);
    EXPECT_EQ(generalLoop.windows.back(), &screen) << "a locked button opens nothing";

    userData.setCampaignLocked(1, false);
    EXPECT_TRUE(button.isLocked()) << "read again at the next appear";
    reopen(screen);
    for (const GalleryButton* unlocked : screen.getGalleryButtons())
    {
        EXPECT_FALSE(unlocked->isLocked());
        EXPECT_TRUE(unlocked->isEnabledInTree());
        EXPECT_FALSE(unlocked->getLockPicture()->isVisibleInTree());
    }
    // The popup was on show when the screen was closed, so it gets time to go before it is
    // checked. The longer rest below then proves that it does not come back.
    settle();
    EXPECT_FALSE(button.getPopup()->isVisibleInTree()) << "a shown popup goes once unlocked";
    restOn(button, 1.0f);
    EXPECT_FALSE(button.getPopup()->isVisibleInTree());
}

TEST_F(MakingScreenTest, TheCheatUnlocksTheButtonsUntilTheNextAppear)
{
    MakingScreen& screen = openMaking();
    typeCheat();
    for (const GalleryButton* button : screen.getGalleryButtons())
    {
        EXPECT_FALSE(button->isLocked());
        EXPECT_TRUE(button->isEnabledInTree());
    }
    click(*screen.getGalleryButtons()[0]);
    EXPECT_EQ(generalLoop.windows.back(), gallery("gallery_a.ini"));
    // The cheat changed only the buttons and not the user data, so appearing again reads the
    // campaign as locked and restores the locks.
    reopen(screen);
    EXPECT_TRUE(screen.getGalleryButtons()[0]->isLocked());
    EXPECT_TRUE(userData.isCampaignLocked(1));
}

TEST_F(MakingScreenTest, ButtonsNamingOneGalleryShareItsWindowUnderTheMenu)
{
    userData.setCampaignLocked(1, false);
    MakingScreen& screen = openMaking();
    // Three buttons name two galleries: the first and the third share gallery_a.ini, and the
    // second uses gallery_b.ini.
    EXPECT_EQ(screen.getGalleryCount(), 2u);
    Menu::GalleryScreen* shared = gallery("gallery_a.ini");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->getParent(), Menu::Loop::getInstance());
    EXPECT_FALSE(shared->isVisibleInTree());
    const std::vector<GalleryButton*>& buttons = screen.getGalleryButtons();
    EXPECT_EQ(buttons[0]->getGallery(), "gallery_a.ini");
    EXPECT_EQ(buttons[2]->getGallery(), "gallery_a.ini");
    generalLoop.windows.clear();
    // Clicking in the order 0, 2, 1 puts the two sharing buttons next to each other, so the same
    // window must be recorded twice before the other one.
    for (const size_t index : {0u, 2u, 1u})
        click(*buttons[index]);
    EXPECT_EQ(generalLoop.windows, (std::vector<cGamePanel*>{shared, shared, gallery("gallery_b.ini")}));
}

TEST_F(MakingScreenTest, BothBackButtonsMoveWhileAGalleryLiesOverTheScreen)
{
    MakingScreen& screen = openMaking();
    Menu::GalleryScreen& over = *gallery("gallery_a.ini");
    open(over);
    // One resting height serves for both screens, since their back buttons are expected at the
    // same place.
    const float rest = screen.getBackButton()->getPosition().y;
    // The event is fired by hand, without an image screen. Both screens listen to it, so the
    // button under the gallery moves too and is in step when the gallery closes.
    Menu::Loop::getInstance()->imageShown.fire();
    EXPECT_NE(screen.getBackAnimation(), nullptr);
    EXPECT_NE(over.getBackAnimation(), nullptr);
    settle();
    EXPECT_NEAR(screen.getBackButton()->getPosition().y, rest + 100, 1e-3f);
    EXPECT_NEAR(over.getBackButton()->getPosition().y, rest + 100, 1e-3f);
    Menu::Loop::getInstance()->imageClosed.fire();
    settle();
    EXPECT_NEAR(screen.getBackButton()->getPosition().y, rest, 1e-3f);
}

TEST_F(MakingScreenTest, BuildFailuresLeaveTheButtonClassUnknownAndAMissingGalleryEndsTheBuild)
{
    // The first of each pair is the file to remove, the second the name the error must contain.
    // Where no file is given, the screen's own layout is replaced by one without a back button.
    // That layout names no gallery either, so the gallery removed before is not asked for again.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"gallery_b.ini", "gallery_b.ini"},
        {"", "BUTTON_BACK"},
    };
    for (const auto& [removed, named] : cases)
    {
        SCOPED_TRACE(named);
        if (removed.empty())
            resources.addIni(MakingScreen::kFile, "[COMMON]\n[FRAME]\n");
        else
            resources.removeIni(removed);
        const std::string message = test::messageOf([this] { startMenu(); });
        EXPECT_NE(message.find(named), std::string::npos) << message;
        // Both classes are known only while the screen is being built. An error in the middle must
        // take them back too, or a later build would meet leftover registrations.
        EXPECT_EQ(UI::createControlByClassId(MakingScreen::kGalleryButtonClass, root), nullptr);
        EXPECT_EQ(UI::createControlByClassId(Menu::GalleryScreen::kThumbnailClass, root), nullptr);
        test::deleteMenuLoop();
    }
}

} // namespace
