/*
 * Builds the menu's main screen from files in memory and checks panel placement, the player name
 * line, the store link with its confirmation, the optional buttons and the calls made to the
 * general loop. Optional files have to be put in place before makeScreen, because the screen looks
 * for them while it is created. Clicks are then judged by what the fake platform and the fake
 * general loop recorded. The last test calls the shortcut reader directly, without a screen.
 */
#include "app/menu/MainScreen.h"
#include "app/menu/StoreAddress.h"

#include "engine/files/Prefs.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/QuitConfirm.h"
#include "engine/ui/Text.h"
#include "tests/app_menu/ShownCharacters.h"
#include "tests/common/DialogFixture.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/FakePlatform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Menu::MainScreen;

// The main screen over a store in memory: its panels without curves, the right panel at (100, 0)
// or (200, 0) on a wide display, the left at (10, 0) with no wide position; the name line's
// template "<b>Player:</b> %1%". Upsell files and shortcuts are added by the tests.
class MainScreenTest : public test::DialogFixture
{
protected:
    MainScreenTest()
    {
        strings.strings["player_name"] = "<b>Player:</b> %1%";
        // The screen starts hidden, so makeScreen has to call appear before buttons can be used.
        std::string ini = "[COMMON]\nvisible = 0\n"
                          "[PANEL_RIGHT]\nposition = 100, 0\nposition_widescreen = 200, 0\n"
                          "[PANEL_LEFT]\nposition = 10, 0\n[PANEL_BOTTOM]\n[PANEL_BUTTONS]\n"
                          "[TEXT_PLAYER_NAME]\nfont = test\nstring = player_name\n";
        int y = 0;
        // y grows before it is written, so the buttons sit 50 apart, from BUTTON_PLAY at 50 to
        // BUTTON_PLAYER at 250, and do not share a position.
        for (const char* button :
             {"BUTTON_PLAY", "BUTTON_OPTIONS", "BUTTON_TROPHY_ROOM", "BUTTON_EXIT", "BUTTON_PLAYER"})
            ini += std::string("[") + button + "]\n" + faceKeys() + "position = 0, " + std::to_string(y += 50) + "\n";
        resources.addIni(MainScreen::kFile, ini);
        // 1024x768 is exactly four to three, so tests that set no other size get the normal panel
        // positions.
        graphics.setGameSize(1024, 768);
    }
    ~MainScreenTest() override { deleteControls(); }

    // The upsell files: the address and the confirmation switch, with the button file on request.
    void putUpsell(const std::string& url, bool confirm, bool withButton = true)
    {
        // Without the confirmation the key is left out: absent means none.
        const std::string upsell = "[URL]\nurl = \"" + url + "\"\n" + (confirm ? "confirm_url_opening = 1\n" : "");
        // The text goes to the file manager, which tells whether the file exists, and to the
        // resource manager, which serves its keys. The address is in quotes because "//" would
        // otherwise start a comment and cut it.
        files.setFile(MainScreen::kUpsellFile, upsell);
        resources.addIni(MainScreen::kUpsellFile, upsell);
        // Leaving here gives an address without a button, which OptionalButtonsFollowTheirFiles
        // uses.
        if (!withButton)
            return;
        const std::string button = "[BUTTON]\n" + faceKeys() + "position = 0, 300\n";
        files.setFile(MainScreen::kUpsellButtonFile, button);
        resources.addIni(MainScreen::kUpsellButtonFile, button);
    }
    // The layout, the optional files and the display size are taken up at creation, so they have
    // to be set first. The frame lets the parts that follow changing data, such as the name line,
    // catch up.
    MainScreen* makeScreen()
    {
        auto* screen = UI::createControl<MainScreen>(root);
        screen->appear(false);
        frame();
        return screen;
    }

    test::FakeFileManager files;
    test::FakePlatform platform;
    cPrefs prefs{false};
};

TEST_F(MainScreenTest, SidePanelsTakeTheirWidePositionsOnlyOnADisplayWiderThanFourToThree)
{
    // 1280 by 720 is about 1.78 and 1024 by 600 about 1.71, both above 1.33, so the wide position
    // counts. The left panel has none in its layout and goes to (0, 0) there instead of keeping
    // (10, 0).
    const struct
    {
        unsigned width, height;
        Vector2 right, left;
    } cases[] = {
        {1280, 720, {200, 0}, {0, 0}},
        {1024, 768, {100, 0}, {10, 0}},
        {1024, 600, {200, 0}, {0, 0}},
    };
    for (const auto& c : cases)
    {
        graphics.setGameSize(c.width, c.height);
        MainScreen* screen = makeScreen();
        EXPECT_EQ(screen->getRightPanel()->getBasePosition(), c.right) << c.width << "x" << c.height;
        EXPECT_EQ(screen->getLeftPanel()->getBasePosition(), c.left) << c.width << "x" << c.height;
        graphics.setGameSize(1024, 768);
        // Changing the size alone does not move the panels; this event tells the living screen to
        // place them again. Back at 1024x768 the right panel returns to 100.
        graphics.onDeviceRestored.fire();
        EXPECT_EQ(screen->getRightPanel()->getBasePosition(), Vector2(100, 0)) << "a mode change places them again";
        UI::deleteControl(screen);
        UI::flushDeletedControls();
    }
}

TEST_F(MainScreenTest, TheNameLineIsHiddenWithoutPlayersThenFollowsTheCurrentOneAsCharacters)
{
    MainScreen* screen = makeScreen();
    EXPECT_FALSE(screen->getPlayerName()->isVisible());

    // addUser returns the index that setCurrentUser takes. The screen picks up the new player in
    // its next update, hence the frame before the checks.
    prefs.setCurrentUser(prefs.addUser("Anna"));
    frame();
    EXPECT_TRUE(screen->getPlayerName()->isVisible());
    EXPECT_EQ(test::shownCharacters(*screen->getPlayerName()), "Player: Anna");

    // Names that would be tags, breaks or placeholders show as typed, and every start shows them.
    for (const char* name : {"<img src=x>", "<b>Bob", "a/nb//c", "%1%%2%"})
    {
        prefs.setCurrentUser(prefs.addUser(name));
        // The name has to enter the template as plain data. With "%1%%2%" a second round of
        // filling would find placeholders in the name itself, and the second of them has no value.
        EXPECT_NO_THROW(frame()) << name;
        EXPECT_EQ(test::shownCharacters(*screen->getPlayerName()), std::string("Player: ") + name);
    }
    // Anna was added first and still has index 0, so the line must also follow a switch back to an
    // earlier player.
    prefs.setCurrentUser(0);
    frame();
    EXPECT_EQ(test::shownCharacters(*screen->getPlayerName()), "Player: Anna");
}

TEST_F(MainScreenTest, TheStorePageOpensOnlyAWebAddressAndTheShortcutComesBeforeTheUrl)
{
    // A refused shortcut costs one warning and the screen falls back to the url of the upsell
    // file; a refused url costs another and leaves nothing to open. The last case fails in both
    // places, which gives two warnings and no opened page.
    const struct
    {
        const char* shortcut; // null: no ".url" file
        const char* url;
        std::vector<std::string> opened;
        size_t warnings;
    } cases[] = {
        {"[InternetShortcut]\r\nURL=https://shop.example/game\r\n",
         "https://other.example/",
         {"https://shop.example/game"},
         0},
        {nullptr, "https://other.example/", {"https://other.example/"}, 0},
        {"[InternetShortcut]\nURL=file:///etc/passwd\n", "https://other.example/", {"https://other.example/"}, 1},
        {"[InternetShortcut]\nURL=/etc/passwd\n", "https://other.example/", {"https://other.example/"}, 1},
        {"[Other]\nURL=https://shop.example/\n", "https://other.example/", {"https://other.example/"}, 1},
        {"[InternetShortcut]\nURL=https://a.example/ --new-window\n",
         "https://other.example/",
         {"https://other.example/"},
         1},
        {nullptr, "file:///etc/passwd", {}, 1},
        {nullptr, "/etc/passwd", {}, 1},
        {"[InternetShortcut]\nURL=C:\\shop.exe\n", "", {}, 2},
    };
    for (const auto& c : cases)
    {
        logs.lines("game").clear();
        platform.openedUrls.clear();
        // The shortcut of the previous case has to go, or the cases without one would still find
        // it.
        files.remove("Shop.url");
        if (c.shortcut)
            files.setFile("Shop.url", c.shortcut);
        putUpsell(c.url, false);
        MainScreen* screen = makeScreen();
        ASSERT_NE(screen->getStoreButton(), nullptr);
        screen->getStoreButton()->click();
        // The whole list is compared, so a second opening or an opening of the wrong address fails
        // as well.
        EXPECT_EQ(platform.openedUrls, c.opened) << (c.shortcut ? c.shortcut : "no shortcut") << " / " << c.url;
        const std::vector<std::string> warned = logs.warnings("game");
        EXPECT_EQ(warned.size(), c.warnings) << c.url;
        // The shortcut is tried first, so its warning is the first in the list. The file was
        // stored as "Shop.url", but the warning gives its name in lower case.
        if (c.shortcut && c.warnings)
        {
            EXPECT_NE(warned.at(0).find("shop.url"), std::string::npos) << warned.at(0);
        }
        UI::deleteControl(screen);
        UI::flushDeletedControls();
    }
}

// An unquoted address is cut at its "//": the warning quotes what was read and names the cause.
TEST_F(MainScreenTest, TheWarningOfAnUpsellAddressCutByACommentQuotesWhatWasRead)
{
    const std::string upsell = "[URL]\nurl = https://shop.example/game\n";
    files.setFile(MainScreen::kUpsellFile, upsell);
    resources.addIni(MainScreen::kUpsellFile, upsell);
    MainScreen* screen = makeScreen();
    // There is no button file and no click here: the address is examined, and the warning written,
    // while the screen is being made.
    EXPECT_TRUE(screen->getStoreAddress().isEmpty());
    EXPECT_EQ(logs.warnings("game"),
              std::vector<std::string>{"WARNING \"upsell/upsell.ini\" URL/url reads \"https:\", which is no web "
                                       "address (\"//\" starts a comment in an ini file: write the address in "
                                       "quotes); the store page does not open."});
}

TEST_F(MainScreenTest, WithTheConfirmationTheLinkOpensOnlyOnOkAndTheScreenTakesItsConfirmationAlong)
{
    putUpsell("https://shop.example/", true);
    MainScreen* screen = makeScreen();
    cOpenUrlConfirm* confirm = screen->getLinkConfirm();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->getParent(), root) << "the confirmation lives under the application's root";

    // With the switch on, the click only opens the confirmation as a window. The platform is asked
    // to open the address when the accept button is clicked.
    screen->getStoreButton()->click();
    EXPECT_EQ(generalLoop.windows, std::vector<cGamePanel*>{confirm});
    EXPECT_TRUE(platform.openedUrls.empty());
    confirm->getDeclineButton()->click();
    EXPECT_EQ(generalLoop.closedWindows, std::vector<cGamePanel*>{confirm});
    EXPECT_TRUE(platform.openedUrls.empty()) << "cancel opens nothing";

    screen->getStoreButton()->click();
    confirm->getAcceptButton()->click();
    EXPECT_EQ(platform.openedUrls, std::vector<std::string>{"https://shop.example/"});

    // A second menu's screen makes its own; the first one's goes with it, so nothing is bound to a
    // dead screen.
    UI::deleteControl(screen);
    // Deleted controls leave the tree only at the flush, so the root's children can be examined
    // only after it. As a child of the root the confirmation is not removed with the screen's own
    // children; the screen has to delete it itself.
    UI::flushDeletedControls();
    for (const UI::cControl* child : root->getChildren())
        EXPECT_EQ(dynamic_cast<const cOpenUrlConfirm*>(child), nullptr);
}

TEST_F(MainScreenTest, OptionalButtonsFollowTheirFiles)
{
    // Without the confirmation switch the page opens at once; without the button file there is
    // no button, the address is still read.
    putUpsell("https://shop.example/", false, false);
    MainScreen* screen = makeScreen();
    EXPECT_EQ(screen->getStoreButton(), nullptr);
    EXPECT_EQ(screen->getStoreAddress(), "https://shop.example/");
    EXPECT_EQ(screen->getExtrasButton(), nullptr);
    UI::deleteControl(screen);
    UI::flushDeletedControls();

    // The extras button needs its screen as well as its own file.
    const std::string extras = "[BUTTON]\n" + faceKeys() + "[PICTURE]\npicture = icon.png\n";
    // This file alone is not enough: without the extras screen's file the button would lead
    // nowhere, so it must still be absent.
    files.setFile(MainScreen::kExtrasButtonFile, extras);
    resources.addIni(MainScreen::kExtrasButtonFile, extras);
    screen = makeScreen();
    EXPECT_EQ(screen->getExtrasButton(), nullptr);
    UI::deleteControl(screen);
    UI::flushDeletedControls();
    // Only the file manager gets this file, so its presence is what counts here and not its
    // contents.
    files.setFile("ce/config/menu/screen_extras.ini", "[COMMON]\n");
    screen = makeScreen();
    ASSERT_NE(screen->getExtrasButton(), nullptr);
    // The picture comes from the [PICTURE] section of the button's own file and hangs under the
    // button, so it moves and hides with it.
    EXPECT_EQ(screen->getExtrasPicture()->getParent(), screen->getExtrasButton());
}

TEST_F(MainScreenTest, OptionsAndExitAskTheGeneralLoop)
{
    MainScreen* screen = makeScreen();
    screen->getOptionsButton()->click();
    screen->getExitButton()->click();
    EXPECT_EQ(generalLoop.optionsOpened, 1);
    EXPECT_EQ(generalLoop.quitConfirmsOpened, 1);
}

TEST(ShortcutReader, GivesOnlyAnAddressTheEngineWouldOpen)
{
    const struct
    {
        const char* text;
        const char* address;
    } cases[] = {
        {"[InternetShortcut]\nURL=https://a.example/x?y=1\n", "https://a.example/x?y=1"},
        {"[{000214A0-0000-0000-C000-000000000046}]\nProp3=19,11\n[InternetShortcut]\nIDList=\nURL=HTTP://A.example\n",
         "HTTP://A.example"},
        {"[InternetShortcut]\nURL=file:///etc/passwd\n", ""},
        {"[InternetShortcut]\nURL=https://\n", ""},
        {"[InternetShortcut]\nURL=\"https://a.example/ -x\"\n", ""},
        {"[internetshortcut]\n url = https://a.example/ \n", "https://a.example/"},
        {"[InternetShortcut]\nURL=https://a.example/\nURL=/bin/sh\n", "https://a.example/"},
        {"[InternetShortcut\nURL=https://a.example/\n", ""},
        {"[InternetShortcut]\nURL=https://a.example/caf\xc3\xa9\n", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Menu::readShortcutAddress(c.text, uint32_t(std::string(c.text).size())), c.address) << c.text;
    // sizeof counts the terminating zero, so one is taken off, while the zero byte inside stays.
    // Giving the length to std::string matters: built from the pointer alone it would end at the
    // inner zero and leave an address that is accepted.
    const char zeroText[] = "[InternetShortcut]\nURL=https://a.example/\0/x\n";
    const std::string zero(zeroText, sizeof zeroText - 1);
    EXPECT_EQ(Menu::readShortcutAddress(zero.data(), uint32_t(zero.size())), "") << "a zero byte inside";
}

} // namespace
