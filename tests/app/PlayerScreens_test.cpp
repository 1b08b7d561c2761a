// The shipped program as a new user meets its players: the first name on the start screen, a second
// player from the main screen, the store on the disk afterwards; and a copy with the optional store
// page, whose opener gets the shortcut's web address only.

#include "tests/app/MenuWalk.h"
#include "tests/app/StoreFile.h"
#include "tools/picture_maker/TrophyPictures.h"

namespace program_test {
namespace {

// Where the screens stand in the 1024 x 768 game area (see config/menu/screen_main.ini and the
// player screens' files): the exit button on the buttons panel.
const Vector2 kExitButton = kButtonsPanel + Vector2(0, 105);
// The player plate's player button.
const Vector2 kPlayerButton = kPlate + Vector2(-180, 0);
// The setup screen's buttons and the new-player box's OK.
const Vector2 kSetupOk = kCentre + Vector2(-160, 180);
const Vector2 kSetupNew = kCentre + Vector2(0, 180);
const Vector2 kNewOk = kCentre + Vector2(-80, 60);
// The left panel's base, where the store button stands in the test's upsell file.
const Vector2 kLeftPanel(110, 384 + 40);

// This test takes the designs' colours exactly.
bool isExactly(const sScreenshot& shot, const Vector2& point, const sRgba& color)
{
    return isColor(shot, point, color, 0);
}

// A point of each screen's own picture at rest (see MenuWalk.h); the setup box near its
// bottom-left corner.
bool showsMainScreenExactly(const sScreenshot& shot)
{
    return isExactly(shot, kMainScreenPoint, pictures::kButtonsPanelWood);
}
bool showsStartScreenExactly(const sScreenshot& shot)
{
    return isExactly(shot, kStartScreenPoint, pictures::kScreenBoxFill);
}
bool showsSetupScreen(const sScreenshot& shot)
{
    return isExactly(shot, kCentre + Vector2(-240, 226), pictures::kScreenBoxFill);
}

class PlayerScreens : public Program
{
protected:
    // The first run: the start screen takes the name and the main screen shows it.
    void enterFirstName(Display* display, Window window, const std::string& name)
    {
        ASSERT_TRUE(
            showsStartScreenExactly(waitForShot(display, window, showsStartScreenExactly, "players_start.png")));
        ASSERT_TRUE(typeAndEnter(window, name));
        const auto named = [&](const sScreenshot& shot) {
            return showsMainScreenExactly(shot) && showsName(shot, name);
        };
        ASSERT_TRUE(named(waitForShot(display, window, named, "players_first_name.png")));
    }
};

TEST_F(PlayerScreens, ANewUserNamesTwoPlayersAndTheNextStartOpensTheMainScreenWithTheSecond)
{
    {
        cProgram program(home);
        Window window = 0;
        ASSERT_TRUE(startWithWindow(program, window));
        Display* display = xDisplay();
        ASSERT_NO_FATAL_FAILURE(enterFirstName(display, window, "Anna"));

        ASSERT_TRUE(clickInWindow(window, kPlayerButton));
        ASSERT_TRUE(showsSetupScreen(waitForShot(display, window, showsSetupScreen, "players_setup.png")));
        ASSERT_TRUE(clickInWindow(window, kSetupNew));
        const auto boxShown = [](const sScreenshot& shot) { return showsBox(shot, false); };
        ASSERT_TRUE(boxShown(waitForShot(display, window, boxShown, "players_new.png")));
        ASSERT_TRUE(typeText(window, "Bob"));
        ASSERT_TRUE(clickInWindow(window, kNewOk));
        const auto setupAgain = [](const sScreenshot& shot) {
            return showsSetupScreen(shot) && !showsBox(shot, false);
        };
        ASSERT_TRUE(setupAgain(waitForShot(display, window, setupAgain, "players_added.png")));
        ASSERT_TRUE(clickInWindow(window, kSetupOk));
        const auto bob = [](const sScreenshot& shot) { return showsMainScreenExactly(shot) && showsName(shot, "Bob"); };
        ASSERT_TRUE(bob(waitForShot(display, window, bob, "players_bob.png")));

        // Exit asks first; Enter answers yes.
        ASSERT_TRUE(clickInWindow(window, kExitButton));
        ASSERT_TRUE(boxShown(waitForShot(display, window, boxShown, "players_quit.png")));
        ASSERT_TRUE(pressKey(window, "Return"));
        EXPECT_EQ(program.waitForExit(), 0);
        closeDisplay();
        expectCleanRun(log());
    }
    sStore store;
    ASSERT_TRUE(cStoreReader(test::readFile(userFolder + "/data.plsv")).read(store));
    EXPECT_EQ(store.names(), (std::vector<std::string>{"Anna", "Bob"}));
    EXPECT_EQ(store.current, 1);

    cProgram next(home);
    Window window = 0;
    ASSERT_TRUE(startWithWindow(next, window));
    Display* display = xDisplay();
    const auto bob = [](const sScreenshot& shot) { return showsMainScreenExactly(shot) && showsName(shot, "Bob"); };
    EXPECT_TRUE(bob(waitForShot(display, window, bob, "players_next_start.png")));
    closeDisplay();
    EXPECT_TRUE(terminate(next));
}

// Keys pressed as a keyboard of the layout (setxkbmap on the test's X server) types them: the keysyms
// are found on the layout's own keys, so the program's text input gets the letters of its script.
testing::AssertionResult typeOnLayout(Window window, const std::string& layout, const std::string& keysyms)
{
    if (std::system(("setxkbmap -layout " + layout).c_str()) != 0)
        return testing::AssertionFailure() << "setxkbmap -layout " << layout << " failed";
    testing::AssertionResult typed = pressKey(window, keysyms);
    if (std::system("setxkbmap -layout us") != 0)
        return testing::AssertionFailure() << "setxkbmap -layout us failed";
    return typed;
}

// The list's names are near white, on the list and on the selected one's orange mark alike.
bool isNearWhite(uint32_t pixel)
{
    return (pixel >> 16 & 0xFF) > 190 && (pixel >> 8 & 0xFF) > 190 && (pixel & 0xFF) > 190;
}

// The setup screen's list: six rows 40 high from the list's top (centre - 150), each name centred
// in its row in the font "main".
bool listShowsName(const sScreenshot& shot, size_t row, const std::string& name)
{
    const int middle = int(kCentre.y) - 150 + 20 + 40 * int(row);
    const sExtent extent =
        extentOf(shot, int(kCentre.x) - 150, middle - 12, int(kCentre.x) + 150, middle + 12, isNearWhite);
    return extent.count && std::abs(float(extent.width()) - bakedTextWidth("main", name)) <= 4.0f &&
           std::abs(extent.centre() - kCentre.x) <= 3.0f;
}

// A Russian name typed on a Russian keyboard at the first start and a Polish one on a Polish
// keyboard for a second player: the main screen and the player list show them, and the store keeps
// their UTF-8 bytes.
TEST_F(PlayerScreens, NamesTypedOnRussianAndPolishKeyboardsAreShownAndStoredByteForByte)
{
    const std::string anna = "\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0";
    const std::string lukasz = "\xC5\x81ukasz";
    {
        cProgram program(home);
        Window window = 0;
        ASSERT_TRUE(startWithWindow(program, window));
        Display* display = xDisplay();
        ASSERT_TRUE(showsStartScreenExactly(waitForShot(display, window, showsStartScreenExactly, "typed_start.png")));
        ASSERT_TRUE(typeOnLayout(window, "ru", "Cyrillic_A Cyrillic_en Cyrillic_en Cyrillic_a"));
        ASSERT_TRUE(pressKey(window, "Return"));
        const auto named = [&](const sScreenshot& shot) {
            return showsMainScreenExactly(shot) && showsName(shot, anna);
        };
        ASSERT_TRUE(named(waitForShot(display, window, named, "typed_anna.png")));

        ASSERT_TRUE(clickInWindow(window, kPlayerButton));
        ASSERT_TRUE(showsSetupScreen(waitForShot(display, window, showsSetupScreen, "typed_setup.png")));
        ASSERT_TRUE(clickInWindow(window, kSetupNew));
        const auto boxShown = [](const sScreenshot& shot) { return showsBox(shot, false); };
        ASSERT_TRUE(boxShown(waitForShot(display, window, boxShown, "typed_new.png")));
        ASSERT_TRUE(typeOnLayout(window, "pl", "Lstroke u k a s z"));
        ASSERT_TRUE(clickInWindow(window, kNewOk));
        const auto listed = [&](const sScreenshot& shot) {
            return showsSetupScreen(shot) && !showsBox(shot, false) && listShowsName(shot, 0, anna) &&
                   listShowsName(shot, 1, lukasz);
        };
        ASSERT_TRUE(listed(waitForShot(display, window, listed, "typed_list.png")));
        ASSERT_TRUE(clickInWindow(window, kSetupOk));
        const auto second = [&](const sScreenshot& shot) {
            return showsMainScreenExactly(shot) && showsName(shot, lukasz);
        };
        ASSERT_TRUE(second(waitForShot(display, window, second, "typed_lukasz.png")));
        ASSERT_TRUE(clickInWindow(window, kExitButton));
        ASSERT_TRUE(boxShown(waitForShot(display, window, boxShown, "typed_quit.png")));
        ASSERT_TRUE(pressKey(window, "Return"));
        EXPECT_EQ(program.waitForExit(), 0);
        closeDisplay();
        expectCleanRun(log());
    }
    sStore store;
    ASSERT_TRUE(cStoreReader(test::readFile(userFolder + "/data.plsv")).read(store));
    EXPECT_EQ(store.names(), (std::vector<std::string>{anna, lukasz}));
}

TEST_F(PlayerScreens, TheStoreButtonHandsTheOpenerTheShortcutsWebAddressAsItsOneArgument)
{
    // A copy with the optional store files, a shortcut in its data folder and an opener on PATH that
    // writes down its arguments, one a line.
    const fs::path folder = home.path() / "copy";
    fs::create_directories(folder / "bin");
    const fs::path executable = copyProgramWithData(folder);
    const fs::path data = folder / "assets";
    fs::create_directories(data / "upsell");
    test::writeFile((data / "upsell/upsell.ini").string(),
                    "[URL]\nurl = \"https://upsell.example/page\"\nconfirm_url_opening = 0\n");
    test::writeFile((data / "upsell/button.ini").string(),
                    "[BUTTON]\nini = config/menu/screen_main.ini\ntag = MAIN_BUTTON\ntext = main_play\n");
    test::writeFile((data / "Store.url").string(),
                    "[InternetShortcut]\r\nURL=https://shortcut.example/game?x=1&y=2\r\n");
    const fs::path opened = home.path() / "opened.txt";
    const fs::path opener = folder / "bin/xdg-open";
    test::writeFile(opener.string(), "#!/bin/sh\nfor argument in \"$@\"; do printf '%s\\n' \"$argument\"; done >> \"" +
                                         opened.string() + "\"\n");
    fs::permissions(opener, fs::perms::owner_all);

    cProgram program(home);
    program.setProgram(executable.string());
    Window window = 0;
    ASSERT_TRUE(startEngine(program, {"PATH=" + (folder / "bin").string() + ":" + std::getenv("PATH")}));
    ASSERT_TRUE(findWindow(program, window));
    Display* display = xDisplay();
    ASSERT_NO_FATAL_FAILURE(enterFirstName(display, window, "Anna"));
    ASSERT_TRUE(clickInWindow(window, kLeftPanel));
    const Clock::time_point end = Clock::now() + kStartTimeout;
    while (Clock::now() < end && test::readFile(opened.string()).empty())
        std::this_thread::sleep_for(50ms);
    EXPECT_EQ(test::readFile(opened.string()), "https://shortcut.example/game?x=1&y=2\n");
    closeDisplay();
    EXPECT_TRUE(terminate(program));
}

// The trophy room (config/menu/screen_trophy_room.ini, config/trophy/trophies.ini): diligent_apprentice,
// the first trophy, at its top left, the_invader's place at its bottom right, OK below.
const Vector2 kTrophyRoomButton = kButtonsPanel + Vector2(0, 35);
const Vector2 kFirstTrophy = kCentre + Vector2(-360, -200);
const Vector2 kInvaderPlace = kCentre + Vector2(360, 55);
const Vector2 kTrophyRoomOk = kCentre + Vector2(0, 300);

// The numbered trophy in its locked look at its place: points of its design around its middle.
bool showsTrophyLocked(const sScreenshot& shot, unsigned number, const Vector2& place)
{
    const cCanvas design = pictures::makeTrophy(number, false);
    const int middle = int(pictures::kTrophySide) / 2;
    for (const auto& [dx, dy] : {std::pair{0, -14}, std::pair{-10, 14}, std::pair{-20, -20}, std::pair{0, 18}})
        if (!isExactly(shot, place + Vector2(float(dx), float(dy)), design.get(middle + dx, middle + dy)))
            return false;
    return true;
}

bool showsFirstTrophyLocked(const sScreenshot& shot) { return showsTrophyLocked(shot, 1, kFirstTrophy); }

// The shipped data holds an extra level, so the_invader (number 36) is among the locked trophies.
TEST_F(PlayerScreens, TheTrophyRoomShowsTheLockedTrophiesWithTheExtraOnesAndTheirPopupsAndOkReturns)
{
    cProgram program(home);
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    Display* display = xDisplay();
    ASSERT_NO_FATAL_FAILURE(enterFirstName(display, window, "Anna"));

    ASSERT_TRUE(clickInWindow(window, kTrophyRoomButton));
    const auto room = [](const sScreenshot& shot) {
        return showsFirstTrophyLocked(shot) && showsTrophyLocked(shot, 36, kInvaderPlace);
    };
    ASSERT_TRUE(room(waitForShot(display, window, room, "trophy_room.png"))) << "an extra campaign: the_invader";

    // Resting on the trophy brings its popup up above it.
    ASSERT_TRUE(xdotool(window, "mousemove --window %w " + std::to_string(int(kFirstTrophy.x)) + " " +
                                    std::to_string(int(kFirstTrophy.y))));
    const auto popup = [](const sScreenshot& shot) {
        return isExactly(shot, kFirstTrophy + Vector2(-50, -43), pictures::kTrophyCloudFill);
    };
    EXPECT_TRUE(popup(waitForShot(display, window, popup, "trophy_room_popup.png")));

    ASSERT_TRUE(clickInWindow(window, kTrophyRoomOk));
    const auto back = [](const sScreenshot& shot) {
        return showsMainScreenExactly(shot) && !showsFirstTrophyLocked(shot);
    };
    EXPECT_TRUE(back(waitForShot(display, window, back, "trophy_room_closed.png")));
    closeDisplay();
    EXPECT_TRUE(terminate(program));
    expectCleanRun(log());
}

} // namespace
} // namespace program_test
