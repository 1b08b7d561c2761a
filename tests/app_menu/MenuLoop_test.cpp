/*
 * Checks the menu loop's whole life: which window it opens first, when fading lets input through,
 * how it ends, how it opens the extra screens and what it gives back when deleted. Plain panels
 * stand in for the screens through the table of makers, and the fake general loop records the
 * opened windows and messages. Players, the state of the store and the extra files have to be set
 * before makeLoop, because the loop decides on them while it is created. Later steps are driven by
 * frames or by firing the general loop's events.
 */
#include "app/menu/MenuLoop.h"

#include "app/UserData.h"
#include "app/menu/MenuStage.h"
#include "engine/files/Prefs.h"
#include "engine/platform/CheatManager.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/Fade.h"
#include "tests/app_menu/MenuLoopFiles.h"
#include "tests/common/CallCounter.h"
#include "tests/common/DialogFixture.h"
#include "tests/common/FakeCursor.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/FakePlatform.h"
#include "tests/common/FixedStepTimer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Menu::Loop;

// Both the extras file and the makers decide about the extra screens; installExtras provides the
// two together.
constexpr const char* kExtrasFile = "ce/config/menu/screen_extras.ini";

// The image screen's setter records what it was given.
struct sImageCall
{
    cGamePanel* screen = nullptr;
    std::string title;
    std::string picture;
};
// The table of makers holds plain function pointers, so setImage has to be static and cannot reach
// the fixture. The calls are kept here instead, and the constructor empties the list so that one
// test does not see another's.
std::vector<sImageCall>& imageCalls()
{
    static std::vector<sImageCall> calls;
    return calls;
}

// The menu loop over fakes, stepping 1/60 s a frame: plain panels for its screens (the real ones
// have tests of their own), empty stage files, a store in memory, the general loop, the cursor and
// the cheats (on).
class MenuLoopTest : public test::DialogFixture
{
protected:
    MenuLoopTest()
    {
        root->setTimer(&timer);
        resources.addIni("config/common/fade.ini", "[COMMON]\n");
        UI::createControl<Fade>(root);
        resources.addIni("config/menu/common_mainmenu.ini",
                         "[COMMON]\n[BASE_PANEL]\nalign_hor = CENTER\nalign_ver = CENTER\nposition = 7, 8\n");
        // The resource manager knows the extra logo's layout in every test. The stage still stays
        // away until the file manager has the file too, which only the test of the extra screens
        // arranges.
        for (const char* stage : {"config/menu/scene_background.ini", "config/menu/scene_logo.ini",
                                  "config/menu/scene_characters.ini", "ce/config/menu/scene_logo.ini"})
            resources.addIni(stage, "[COMMON]\n");
        resources.addIni("config/common/screen_frame.ini", "[COMMON]\n[TOP_FRAME]\npicture = icon.png\n");
        strings.strings["profile_corrupted_message"] = "The store was damaged.";
        strings.strings["profile_set_aside_message"] = "The store is in %1%.";
        settings->values["Debug/debug_cheats"] = "1";
        cheats = std::make_unique<cCheatManager>();
        // The table is shared by the whole program. It is saved before it is changed, and the
        // destructor puts it back for tests that need the true makers.
        m_saved = Loop::screenMakers();
        Loop::sScreenMakers& makers = Loop::screenMakers();
        // Makers for the four basic screens, none for the extra ones and no image setter, so by
        // default the menu has no extra screens.
        makers = {&makePanel, &makePanel, &makePanel, &makePanel, {}, nullptr};
        imageCalls().clear();
    }
    // The order matters: the loop goes first, while the fade, the cursor and the cheats it gives
    // back still live, then the remaining controls, and the makers last.
    ~MenuLoopTest() override
    {
        test::deleteMenuLoop();
        deleteControls();
        Loop::screenMakers() = m_saved;
    }

    static cGamePanel* makePanel(UI::cControl* parent) { return UI::createControl<cGamePanel>(parent); }
    static void setImage(cGamePanel* screen, const RBS::String& title, const RBS::String& picture)
    {
        imageCalls().push_back({screen, title.toUtf8(), picture.toUtf8()});
    }
    // The extra content installed, its screens plain panels.
    void installExtras()
    {
        files.setFile(kExtrasFile, "[COMMON]\n");
        Loop::screenMakers().extras = {&makePanel, &makePanel, &makePanel, &makePanel, &makePanel};
        Loop::screenMakers().setImage = &setImage;
    }
    // Each new player becomes the current one, so the last added is current at the end.
    void addPlayers(int count)
    {
        for (int player = 0; player < count; ++player)
            prefs.setCurrentUser(prefs.addUser(RBS::String::fromUtf8("P" + std::to_string(player))));
    }
    Loop* makeLoop() { return UI::createControl<Loop>(root); }
    // Frames until the fade reaches the value (at most 120); the frame it did.
    int framesUntilFade(float value)
    {
        // The comparison is exact because the fade is expected to stop right on its end values.
        // 120 frames are two seconds; after them -1 makes the caller's check fail.
        for (int update = 1; update <= 120; ++update)
        {
            frame();
            if (Fade::getValue() == value)
                return update;
        }
        return -1;
    }

    test::FixedStepTimer timer{clock, 1.0f / 60.0f};
    test::FakeFileManager files;
    test::FakePlatform platform;
    test::FakeCursor cursor;
    cPrefs prefs{true};
    UserData userData;
    std::unique_ptr<cCheatManager> cheats;

private:
    Loop::sScreenMakers m_saved;
};

TEST_F(MenuLoopTest, TheFirstWindowFollowsThePlayersTheStoresDamageOrSetAsideAndAFinishedCampaign)
{
    enum eFirst
    {
        START,
        MESSAGE_THEN_START,
        TROPHY_ROOM_THEN_MAIN,
        MAIN,
    };
    // Without players the start screen comes first, held back by a message when the store was
    // damaged or set aside. With players a finished campaign leads to the trophy room, and
    // otherwise the main screen opens at once.
    const struct
    {
        int players;
        bool corrupted;
        const char* setAside;
        bool completed;
        eFirst first;
        const char* message;
    } cases[] = {
        {0, false, "", false, START, ""},
        {0, true, "", false, MESSAGE_THEN_START, "The store was damaged."},
        {0, false, "set-aside/2026-12-16-1.0", false, MESSAGE_THEN_START, "The store is in set-aside/2026-12-16-1.0."},
        {2, false, "", true, TROPHY_ROOM_THEN_MAIN, ""},
        {2, false, "", false, MAIN, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.first);
        if (c.corrupted)
        {
            // The damage is noticed when the store is read, so the file is written first and then
            // loaded again.
            files.setFile("user:data.plsv", "damaged");
            prefs.reload();
        }
        platform.setSetAsideStore(c.setAside);
        addPlayers(c.players);
        userData.setCampaignCompleted(c.completed);
        // The loop opens its first window while it is being created, so the records are emptied
        // before that and not after.
        generalLoop.windows.clear();
        generalLoop.messages.clear();
        Loop* loop = makeLoop();
        const Menu::MenuStage& characters = *loop->getCharactersStage();
        EXPECT_EQ(loop->getStartScreen() != nullptr, c.players == 0);
        switch (c.first)
        {
        case START:
            EXPECT_EQ(generalLoop.windows, std::vector<cGamePanel*>{loop->getStartScreen()});
            break;
        case MESSAGE_THEN_START:
            EXPECT_TRUE(generalLoop.windows.empty());
            ASSERT_EQ(generalLoop.messages.size(), 1u);
            EXPECT_EQ(generalLoop.messages[0].text, c.message);
            // Answering the message is what opens the start screen; until then no window may be
            // recorded.
            generalLoop.messages[0].onYes->invoke();
            EXPECT_EQ(generalLoop.windows, std::vector<cGamePanel*>{loop->getStartScreen()});
            break;
        case TROPHY_ROOM_THEN_MAIN:
            EXPECT_EQ(generalLoop.windows, std::vector<cGamePanel*>{loop->getTrophyRoom()});
            break;
        case MAIN:
            EXPECT_EQ(generalLoop.windows, std::vector<cGamePanel*>{loop->getMainScreen()});
            break;
        }
        EXPECT_EQ(characters.isActive(), c.first == MAIN) << "the characters start with the main screen";

        // The first window closed: the main screen follows, once.
        generalLoop.allWindowsClosed.fire();
        // In the MAIN case the main screen is already open and the event adds nothing; in the
        // other cases the event opens it. The last recorded window is the same either way.
        EXPECT_EQ(generalLoop.windows.back(), loop->getMainScreen());
        EXPECT_TRUE(characters.isActive());
        // The finished campaign has been shown, so its mark is cleared and the next menu does not
        // open the trophy room again.
        EXPECT_FALSE(userData.isCampaignCompleted());
        const size_t opened = generalLoop.windows.size();
        generalLoop.allWindowsClosed.fire();
        EXPECT_EQ(generalLoop.windows.size(), opened) << "the characters run: the main screen is not opened again";

        test::deleteMenuLoop();
        // Removing the first player moves the others down, so index 0 is valid until the list is
        // empty. The next case then starts with only its own players.
        while (prefs.getUserCount() > 0)
            prefs.removeUser(0);
    }
}

TEST_F(MenuLoopTest, TheSetAsideStoreIsToldOnceAlthoughTheMenuOpensAgainWithoutPlayers)
{
    platform.setSetAsideStore("set-aside/2026-12-16-unknown");
    makeLoop();
    ASSERT_EQ(generalLoop.messages.size(), 1u);
    EXPECT_EQ(generalLoop.messages[0].text, "The store is in set-aside/2026-12-16-unknown.");
    test::deleteMenuLoop();
    generalLoop.messages.clear();
    generalLoop.windows.clear();

    // This is a new loop and the platform has been given no other value, so the fact that the
    // message was told has to be remembered outside the loop.
    Loop* again = makeLoop();

    EXPECT_TRUE(generalLoop.messages.empty());
    EXPECT_EQ(generalLoop.windows, std::vector<cGamePanel*>{again->getStartScreen()});
}

TEST_F(MenuLoopTest, InputWaitsForTheFrameAfterTheFadeInReachesFullAndPlayIsReadyTheFrameAfterBlack)
{
    addPlayers(1);
    Loop* loop = makeLoop();
    EXPECT_EQ(Fade::getValue(), 0.0f);
    EXPECT_FALSE(loop->isReady());
    // 255 is the picture fully shown and 0 is black. Reaching the end value is not enough: the
    // loop notices it one frame later, which is why both fades are followed by a single extra
    // frame.
    const int full = framesUntilFade(255.0f);
    ASSERT_GT(full, 1);
    EXPECT_FALSE(loop->isEnabledInTree()) << "the frame that reaches 255";
    EXPECT_FALSE(loop->isReady());
    frame();
    EXPECT_TRUE(loop->isEnabledInTree());
    EXPECT_TRUE(loop->isReady());

    // The number chooses the campaign, here the extra one. The loop counts as finished at once,
    // with result 0, but it is ready to be replaced only after the screen has gone black.
    loop->play(1);
    EXPECT_EQ(userData.getCampaign(), CAMPAIGN_EXTRA);
    EXPECT_TRUE(loop->isFinished());
    EXPECT_EQ(loop->getResult(), 0);
    EXPECT_FALSE(loop->isReady());
    EXPECT_GT(framesUntilFade(0.0f), 1);
    EXPECT_FALSE(loop->isReady()) << "the frame that reaches 0";
    frame();
    EXPECT_TRUE(loop->isReady());
    EXPECT_FALSE(loop->isEnabledInTree()) << "no input after play";
}

TEST_F(MenuLoopTest, TheReloadCheatEndsTheMenuAtOnceWithResultTwoAndGoesWithIt)
{
    addPlayers(1);
    Loop* loop = makeLoop();
    frame();
    // The cheat is registered as "R" and a small letter triggers it. Only one frame has passed, so
    // the fade-in is still running.
    driver.type("r");
    frame();
    EXPECT_TRUE(loop->isFinished());
    EXPECT_EQ(loop->getResult(), 2);
    EXPECT_TRUE(loop->isReady()) << "typed during the fade-in, still no fade to wait for";
    // One second of further frames: the fade-in that was interrupted must not switch the input on
    // for a menu that has ended.
    for (int update = 0; update < 60; ++update)
        frame();
    EXPECT_FALSE(loop->isEnabledInTree());

    test::deleteMenuLoop();
    EXPECT_FALSE(cheats->hasCheat("R"));
}

TEST_F(MenuLoopTest, TheImageScreenFiresShownAtOnceAndClosedAtTheNextWindowStackChange)
{
    // The extra files and makers have to be there before the loop is made, because it creates its
    // extra screens then.
    installExtras();
    addPlayers(1);
    Loop* loop = makeLoop();
    test::CallCounter shown;
    test::CallCounter closed;
    loop->imageShown.add(shown.delegate());
    loop->imageClosed.add(closed.delegate());
    loop->showImage("Mill", "gallery/mill.png");
    cGamePanel* image = loop->getExtraScreen(Loop::EXTRA_IMAGE);
    ASSERT_EQ(imageCalls().size(), 1u);
    EXPECT_EQ(imageCalls()[0].screen, image);
    EXPECT_EQ(imageCalls()[0].title, "Mill");
    EXPECT_EQ(imageCalls()[0].picture, "gallery/mill.png");
    EXPECT_EQ(generalLoop.windows.back(), image);
    EXPECT_EQ(shown.calls, 1);
    EXPECT_EQ(closed.calls, 0);
    // Any change of the window stack after the opening counts as the image being closed. The
    // second change finds nothing waiting, so the event fires once for each shown image.
    generalLoop.windowsChanged.fire();
    EXPECT_EQ(closed.calls, 1);
    generalLoop.windowsChanged.fire();
    EXPECT_EQ(closed.calls, 1);
}

TEST_F(MenuLoopTest, TheExtraScreensAndLogoExistOnlyWithTheirFilesAndAnAbsentScreensOpenerWarns)
{
    // The case without extras has to come first, since nothing in the loop uninstalls them again.
    for (const bool extras : {false, true})
    {
        SCOPED_TRACE(extras);
        if (extras)
        {
            installExtras();
            files.setFile("ce/config/menu/scene_logo.ini", "[COMMON]\n");
        }
        addPlayers(1);
        Loop* loop = makeLoop();
        EXPECT_EQ(loop->getExtraLogoStage() != nullptr, extras);
        // The first window is already recorded, so it is removed to leave only what the five
        // openers add.
        generalLoop.windows.clear();
        logs.clear();
        loop->openExtras();
        loop->openGuide();
        loop->openMaking();
        loop->openLockedMap();
        loop->showImage("Mill", "gallery/mill.png");
        if (extras)
        {
            // The windows are expected in the order of the calls above, each opener leading to its
            // own slot.
            const std::vector<cGamePanel*> expected = {
                loop->getExtraScreen(Loop::EXTRA_EXTRAS), loop->getExtraScreen(Loop::EXTRA_GUIDE),
                loop->getExtraScreen(Loop::EXTRA_MAKING), loop->getExtraScreen(Loop::EXTRA_LOCKED_MAP),
                loop->getExtraScreen(Loop::EXTRA_IMAGE)};
            EXPECT_EQ(generalLoop.windows, expected);
            EXPECT_TRUE(logs.warnings("game").empty());
        }
        else
        {
            EXPECT_TRUE(generalLoop.windows.empty());
            const std::vector<std::string> expected = {"WARNING The menu has no extras screen; nothing is opened.",
                                                       "WARNING The menu has no guide screen; nothing is opened.",
                                                       "WARNING The menu has no making-of screen; nothing is opened.",
                                                       "WARNING The menu has no locked map screen; nothing is opened.",
                                                       "WARNING The menu has no image screen; nothing is opened."};
            EXPECT_EQ(logs.warnings("game"), expected);
        }
        test::deleteMenuLoop();
    }
}

TEST_F(MenuLoopTest, ItsInitAndDeinitTakeAndGiveBackTheCursorWindowsProgressAndFade)
{
    addPlayers(1);
    Loop* loop = makeLoop();
    EXPECT_EQ(cursor.modes, std::vector<int>{0});
    EXPECT_TRUE(cursor.visible);
    EXPECT_EQ(loop->getBasePanel()->getBasePosition(), Vector2(7, 8));
    ASSERT_NE(loop->getScreenFrame(), nullptr);
    EXPECT_TRUE(cheats->hasCheat("R"));

    // Deleting the loop in the middle of its fade-in must still leave the fade at 255, or the next
    // stage would start dark.
    test::deleteMenuLoop();
    EXPECT_FALSE(cursor.visible);
    EXPECT_EQ(generalLoop.allWindowsCloses, 1);
    EXPECT_EQ(generalLoop.progressSaves, 1);
    EXPECT_EQ(Fade::getValue(), 255.0f);
    EXPECT_FALSE(cheats->hasCheat("R"));
    // The general loop outlives the menu, so a handler left in its events would call into a
    // deleted object.
    EXPECT_TRUE(generalLoop.allWindowsClosed.isEmpty());
    EXPECT_TRUE(generalLoop.windowsChanged.isEmpty());
    // With the instance cleared, deleteMenuLoop finds nothing when the destructor calls it a
    // second time.
    EXPECT_EQ(Loop::getInstance(), nullptr);
}

} // namespace
