/*
 * Drives the extras screen and the image screen with simulated clicks, typed keys and stepped
 * frames, and checks what a player would notice. Each fixture registers a small layout in memory
 * before a screen is made from it. Transitions advance only as frames run, so a test settles after
 * showing or hiding a screen before it relies on the result. Results are read from the general
 * loop's window list, the list of played sounds, the player's data and the menu loop's state. The
 * table of screen makers is global to both fixtures, so the one that replaces it also puts it
 * back.
 */
#include "app/UserData.h"
#include "app/menu/ExtrasScreen.h"
#include "app/menu/ImageScreen.h"
#include "app/menu/MenuLoop.h"
#include "engine/files/Prefs.h"
#include "engine/platform/CheatManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/Fade.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ScreenFrame.h"
#include "engine/ui/Text.h"
#include "tests/app_menu/MenuLoopFiles.h"
#include "tests/common/DialogFixture.h"
#include "tests/common/FakeCursor.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/FixedStepTimer.h"
#include "tests/common/MessageOf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using Menu::Loop;

// The menu loop over fakes with the real extras screen at (512, 384) and plain panels for every
// other screen; its buttons 60 apart from the top: guide (y -90), making-of (-30), extra levels
// (30), back (90). Cheats are on; one player, the extra campaign locked as for a new player.
class ExtrasScreenTest : public test::DialogFixture
{
protected:
    ExtrasScreenTest()
    {
        // Every frame then advances the controls by a fixed 1/60 s, which makes the frame counts
        // below exact.
        root->setTimer(&timer);
        test::addMenuLoopFiles(resources);
        UI::createControl<Fade>(root);
        files.setFile(Menu::ExtrasScreen::kFile, "");
        // The setting goes in before the cheat manager is made. The manager is held by pointer for
        // this order: a plain member would be built before this body runs.
        settings->values["Debug/debug_cheats"] = "1";
        cheats = std::make_unique<cCheatManager>();
        // This is a copy, not a reference, because the next lines overwrite the table itself.
        m_saved = Loop::screenMakers();
        Loop::sScreenMakers& makers = Loop::screenMakers();
        makers = {&makePanel, &makePanel, &makePanel, &makePanel, {}, nullptr};
        // The real maker is taken from the saved copy and put first in the list, so it reaches its
        // own slot only while EXTRA_EXTRAS is the first index. The cast in openExtras checks that
        // it did.
        makers.extras = {m_saved.extras[Loop::EXTRA_EXTRAS], &makePanel, &makePanel, &makePanel, &makePanel};
        prefs.setCurrentUser(prefs.addUser("Anna"));
    }
    // The menu and the controls go first, while the cheat manager, preferences and player data
    // they may use still exist, since members are destroyed after this body. The makers are
    // restored last; the image screen's tests call setImage through the same table.
    ~ExtrasScreenTest() override
    {
        test::deleteMenuLoop();
        deleteControls();
        Loop::screenMakers() = m_saved;
    }

    static cGamePanel* makePanel(UI::cControl* parent) { return UI::createControl<cGamePanel>(parent); }
    // Registers the layout with the four buttons, or with one of them left out so that a test can
    // provoke the error for it.
    void putScreen(const std::string& without = std::string())
    {
        std::string text = "[COMMON]\nvisible = 0\nposition = 512, 384\ncurve = panel.curve\nappear_folder = appear\n"
                           "disappear_folder = disappear\ndisappear_sound = extras_close\n[FRAME]\n";
        int y = -90;
        for (const char* button : {"BUTTON_GUIDE", "BUTTON_MAKING", "BUTTON_EXTRA_LEVELS", "BUTTON_BACK"})
        {
            if (button != without)
                text += std::string("[") + button + "]\ncontrol = button\n" + faceKeys() + "position = 0, " +
                        std::to_string(y) + "\n";
            // The step is taken for a left-out button too, so the others keep their places and
            // clickButton's offsets stay valid.
            y += 60;
        }
        resources.addIni(Menu::ExtrasScreen::kFile, text);
    }
    // The menu, its fade-in over, and the extras screen opened and shown.
    Menu::ExtrasScreen* openExtras()
    {
        // The layout must be registered before the menu can make the screen from it.
        putScreen();
        m_loop = UI::createControl<Loop>(root);
        // The limit of 120 frames, two seconds of the loop's clock, keeps a menu that never gets
        // ready from hanging the test; the check after the loop reports it instead.
        for (int i = 0; i < 120 && !m_loop->isReady(); ++i)
            frame();
        EXPECT_TRUE(m_loop->isEnabledInTree());
        m_loop->openExtras();
        auto* screen = dynamic_cast<Menu::ExtrasScreen*>(m_loop->getExtraScreen(Loop::EXTRA_EXTRAS));
        EXPECT_NE(screen, nullptr) << "the menu makes the extras screen in its slot";
        EXPECT_EQ(generalLoop.windows.back(), screen);
        // Opening only has to put the screen in the window list. The appear that shows it, and
        // that reads the campaign's lock, is called here.
        showAgain(*screen);
        return screen;
    }
    void showAgain(cGamePanel& screen)
    {
        screen.appear(false);
        settleAtSixtieths();
    }
    void hide(cGamePanel& screen)
    {
        screen.disappear(false);
        settleAtSixtieths();
    }
    // The loop's clock steps 1/60 s a frame: a fifth of a second's transition takes twelve.
    void settleAtSixtieths()
    {
        // Twelve frames cover the transition and three are to spare.
        for (int i = 0; i < 15; ++i)
            frame();
    }
    // The offset is measured from the panel's centre, as in the layout: with the panel at y 384,
    // clickButton(30) clicks at y 414.
    void clickButton(int y) { clickAt(Vector2(kCentreX, kCentreY + float(y))); }
    void clickExtraLevels() { clickButton(30); }
    // The frame after the key lets the cheat take effect before the test looks at the screen.
    void typeCheat()
    {
        driver.type("O");
        frame();
    }
    cGamePanel* extraScreen(Loop::eExtraScreen screen) const { return m_loop->getExtraScreen(screen); }

    test::FixedStepTimer timer{clock, 1.0f / 60.0f};
    test::FakeFileManager files;
    test::FakeCursor cursor;
    cPrefs prefs{true};
    UserData userData;
    std::unique_ptr<cCheatManager> cheats;
    Loop* m_loop = nullptr;

private:
    Loop::sScreenMakers m_saved;
};

TEST_F(ExtrasScreenTest, LockedExtraLevelsShowTheNoticeAndTheCheatPlaysTheExtraCampaignUntilTheNextAppear)
{
    Menu::ExtrasScreen* screen = openExtras();
    EXPECT_NE(screen->getScreenFrame(), nullptr);
    ASSERT_TRUE(userData.isCampaignLocked(CAMPAIGN_EXTRA));

    clickExtraLevels();
    EXPECT_EQ(generalLoop.windows.back(), extraScreen(Loop::EXTRA_LOCKED_MAP));
    EXPECT_FALSE(m_loop->isFinished());

    // The cheat lifts the lock for this showing only: back, shown again, locked again.
    typeCheat();
    EXPECT_FALSE(screen->isCampaignLocked());
    // Earlier sounds are dropped, so the single "extras_close" counted below belongs to this
    // closing.
    played().clear();
    clickButton(90);
    settleAtSixtieths();
    EXPECT_FALSE(screen->isVisibleInTree());
    EXPECT_TRUE(screen->isFinished());
    EXPECT_EQ(std::count(played().begin(), played().end(), "extras_close"), 1);
    showAgain(*screen);
    EXPECT_TRUE(screen->isCampaignLocked());
    // The notice is already in the list from the first click. Only an emptied list shows that this
    // click opened it again, and exactly once.
    generalLoop.windows.clear();
    clickExtraLevels();
    ASSERT_EQ(generalLoop.windows.size(), 1u);
    EXPECT_EQ(generalLoop.windows.back(), extraScreen(Loop::EXTRA_LOCKED_MAP));
    EXPECT_FALSE(m_loop->isFinished());

    typeCheat();
    clickExtraLevels();
    EXPECT_TRUE(m_loop->isFinished());
    EXPECT_EQ(m_loop->getResult(), 0);
    EXPECT_EQ(userData.getCampaign(), CAMPAIGN_EXTRA);
    // The one window left is the notice from the click before the cheat; the last click added
    // none.
    EXPECT_EQ(generalLoop.windows.size(), 1u) << "no notice once unlocked";
}

TEST_F(ExtrasScreenTest, TheLockIsReadFromThePlayersDataAtEachAppear)
{
    Menu::ExtrasScreen* screen = openExtras();
    // The screen keeps the lock it read when it appeared, so a change in the player's data while
    // it is shown has no effect until it is hidden and shown again.
    userData.setCampaignLocked(CAMPAIGN_EXTRA, false);
    EXPECT_TRUE(screen->isCampaignLocked()) << "read at the appear, not on every click";
    hide(*screen);
    showAgain(*screen);
    EXPECT_FALSE(screen->isCampaignLocked());
    generalLoop.windows.clear();
    clickExtraLevels();
    EXPECT_TRUE(generalLoop.windows.empty());
    EXPECT_TRUE(m_loop->isFinished());
    EXPECT_EQ(userData.getCampaign(), CAMPAIGN_EXTRA);

    // An appear refused mid-transition shows nothing again: the cheat's look stays.
    userData.setCampaignLocked(CAMPAIGN_EXTRA, true);
    hide(*screen);
    showAgain(*screen);
    // The player's data says locked while the cheat has the screen unlocked. The two differ, so an
    // appear that read the data again would be caught by the check below.
    typeCheat();
    screen->disappear(false);
    // A single frame is 1/60 s of a transition of a fifth of a second, so the screen is still
    // disappearing when appear is called.
    frame();
    screen->appear(false);
    EXPECT_FALSE(screen->isCampaignLocked()) << "a refused appear";
    // Lets the interrupted disappearance run to its end before the screen is hidden and shown once
    // more.
    settleAtSixtieths();

    // Locked again (another player), the next showing follows.
    userData.setCampaignLocked(CAMPAIGN_EXTRA, true);
    hide(*screen);
    showAgain(*screen);
    EXPECT_TRUE(screen->isCampaignLocked());
}

TEST_F(ExtrasScreenTest, GuideAndMakingOfOpenTheirScreensAndTheCheatGoesWithTheMenu)
{
    openExtras();
    clickButton(-90);
    EXPECT_EQ(generalLoop.windows.back(), extraScreen(Loop::EXTRA_GUIDE));
    clickButton(-30);
    EXPECT_EQ(generalLoop.windows.back(), extraScreen(Loop::EXTRA_MAKING));
    EXPECT_TRUE(cheats->hasCheat(Menu::ExtrasScreen::kUnlockCheat));
    // The cheat manager belongs to the fixture and outlives the menu, so a cheat gone after this
    // was removed along with the menu's screens.
    test::deleteMenuLoop();
    EXPECT_FALSE(cheats->hasCheat(Menu::ExtrasScreen::kUnlockCheat));
}

TEST_F(ExtrasScreenTest, EachMissingButtonIsTheLayoutsErrorNamingFileAndButton)
{
    for (const char* button : {"BUTTON_GUIDE", "BUTTON_MAKING", "BUTTON_EXTRA_LEVELS", "BUTTON_BACK"})
    {
        // Each pass registers the layout again under the same name, with a different button
        // missing.
        putScreen(button);
        const std::string message = test::messageOf([this] { UI::createControl<Menu::ExtrasScreen>(root); });
        EXPECT_NE(message.find(Menu::ExtrasScreen::kFile), std::string::npos) << message;
        EXPECT_NE(message.find(button), std::string::npos) << message;
        // Controls are deleted with a delay, so the remains of the failed creation are cleared
        // before the check and before the next pass.
        UI::flushDeletedControls();
        // A creation that failed must not leave its cheat registered, as there is no screen left
        // for it to act on.
        EXPECT_FALSE(cheats->hasCheat(Menu::ExtrasScreen::kUnlockCheat)) << button;
    }
}

// The image screen at (512, 384) without curves, closing with the sound "image_close"; the title
// offset (10, 5), the close offset (-20, 0); pictures of 300 x 200 and 100 x 50.
class ImageScreenTest : public test::DialogFixture
{
protected:
    ImageScreenTest()
    {
        resources.addTexture("art_large.png", 300, 200);
        resources.addTexture("art_small.png", 100, 50);
        // The face keys are appended last so that they fall into the BUTTON_CLOSE section.
        resources.addIni(Menu::ImageScreen::kFile,
                         "[COMMON]\nvisible = 0\nposition = 512, 384\ndisappear_sound = image_close\n"
                         "[TEXT_TITLE]\ncontrol = text\nfont = test\noffset = 10, 5\n"
                         "[PICTURE]\ncontrol = picture\n"
                         "[BUTTON_CLOSE]\ncontrol = button\noffset = -20, 0\n" +
                             faceKeys());
    }
    ~ImageScreenTest() override { deleteControls(); }

    Menu::ImageScreen* makeScreen()
    {
        auto* screen = UI::createControl<Menu::ImageScreen>(root);
        // The image is set through the makers' table, the same way as in the menu's own table, and
        // before the screen is opened.
        Loop::screenMakers().setImage(screen, "Harvest", "art_large.png");
        open(*screen);
        return screen;
    }
    // Counts over the whole list of sounds, so a test that clears the list once compares running
    // totals afterwards.
    long closings() const { return std::count(played().begin(), played().end(), "image_close"); }
    // Where the close button's centre is on the screen.
    static Vector2 closeButtonAt(const Menu::ImageScreen& screen)
    {
        // The button moves with the size of the picture, so its place is asked for at each click
        // and not kept as a constant.
        return screen.getCloseButton()->getWorldPosition();
    }
};

TEST_F(ImageScreenTest, TitleAndCloseButtonSitOnThePicturesTopCornersPlusTheirOffsets)
{
    Menu::ImageScreen* screen = makeScreen();
    EXPECT_EQ(screen->getTitle()->getText(), "Harvest");
    // Positions are relative to the picture's centre. The 300 x 200 picture has its top left
    // corner at (-150, -100), so the title's offset (10, 5) gives (-140, -95); its top right
    // corner (150, -100) with (-20, 0) gives (130, -100). For 100 x 50 the corners are (-50, -25)
    // and (50, -25), giving (-40, -20) and (30, -25).
    const struct
    {
        const char* picture;
        Vector2 title, close;
    } cases[] = {
        {"art_large.png", {-140, -95}, {130, -100}},
        {"art_small.png", {-40, -20}, {30, -25}},
        {"art_large.png", {-140, -95}, {130, -100}},
    };
    // The large picture comes round again after the small one: offsets added to the previous
    // position instead of to the corner would drift and fail there.
    for (const auto& c : cases)
    {
        Loop::screenMakers().setImage(screen, "Harvest", c.picture);
        EXPECT_EQ(screen->getTitle()->getPosition(), c.title) << c.picture;
        EXPECT_EQ(screen->getCloseButton()->getPosition(), c.close) << c.picture;
        EXPECT_EQ(screen->getPicture()->getTexture()->getName(), c.picture);
    }
}

TEST_F(ImageScreenTest, APressOffTheCloseButtonAndAClickOnItEachCloseItOnce)
{
    Menu::ImageScreen* screen = makeScreen();
    played().clear();
    // This point is 100 left of and 50 below the centre, inside the picture's half size of 150 x
    // 100. A press on the picture itself thus closes the screen too.
    clickAt(Vector2(kCentreX - 100, kCentreY + 50));
    settle();
    EXPECT_FALSE(screen->isVisibleInTree());
    EXPECT_EQ(closings(), 1);

    // Shown again: its press listener is back, once.
    open(*screen);
    ASSERT_TRUE(screen->isEnabledInTree());
    // A click starts with a press, which the screen's listener also hears. If both the press and
    // the click closed it, the total would be 3 and not 2.
    clickAt(closeButtonAt(*screen));
    settle();
    EXPECT_FALSE(screen->isVisibleInTree());
    EXPECT_EQ(closings(), 2);

    // A press on the button that is released off it is no click: the screen stays.
    open(*screen);
    moveTo(closeButtonAt(*screen));
    // Press and release are sent separately because the pointer has to move between them.
    driver.pressButton(0);
    frame();
    EXPECT_TRUE(screen->isVisibleInTree()) << "the press on the button leaves the closing to its click";
    moveTo(Vector2(10, 10));
    driver.releaseButton(0);
    frame();
    // Gives a closing that had been started by mistake the time to finish and show up in the
    // checks.
    settle();
    EXPECT_TRUE(screen->isVisibleInTree());
    EXPECT_EQ(closings(), 2);
}

TEST_F(ImageScreenTest, PressesWhileHiddenCloseNothing)
{
    auto* screen = UI::createControl<Menu::ImageScreen>(root);
    // The screen is made but not opened, and the layout has it invisible, so the click that
    // follows meets a hidden screen.
    screen->setImage("art_small.png");
    played().clear();
    clickAt(Vector2(100, 100));
    // Opened only after the click: a press remembered from the hidden time would close the screen
    // now or play its sound.
    open(*screen);
    EXPECT_TRUE(screen->isVisibleInTree());
    EXPECT_EQ(closings(), 0);
}

TEST_F(ImageScreenTest, AScreenWithoutItsPictureIsTheLayoutsErrorNamingFileAndControl)
{
    // Replaces the fixture's layout with one that has the title and the close button, so the
    // picture is the only control missing.
    resources.addIni(Menu::ImageScreen::kFile, "[COMMON]\n[TEXT_TITLE]\ncontrol = text\nfont = test\n"
                                               "[BUTTON_CLOSE]\ncontrol = button\n" +
                                                   faceKeys());
    const std::string message = test::messageOf([this] { UI::createControl<Menu::ImageScreen>(root); });
    EXPECT_NE(message.find(Menu::ImageScreen::kFile), std::string::npos) << message;
    EXPECT_NE(message.find("PICTURE"), std::string::npos) << message;
}

} // namespace
