// The shipped program's extra content as a new player meets it: the main screen's extras button
// with its twinkling sparkle, the extras screen, the locked notice for the extra levels and the way
// back; on a copy with the cheats on, the typed O opens the extra campaign's map.

#include "tests/app/MenuWalk.h"
#include "tools/picture_maker/MapPictures.h"

namespace program_test {
namespace {

// On the sparkle's left arm: gold in every frame but the first, the smallest.
const Vector2 kSparkleArm = kExtrasButton + Vector2(56 - 16, -40);
// The extras screen (ce/config/menu/screen_extras.ini): the extra levels and back buttons; the
// locked notice's back button (ce/config/menu/screen_locked_map.ini).
const Vector2 kExtrasBack = kCentre + Vector2(0, 150);
const Vector2 kNoticeBack = kCentre + Vector2(0, 130);

// Something lies over the extras screen's field, and the picture is not dark.
bool showsNotice(const sScreenshot& shot)
{
    return !showsExtras(shot) && !isColor(shot, kExtrasField, sRgba{0, 0, 0, 255});
}

class ExtrasWalk : public Program
{
protected:
    // Splashes skipped, a new player named, the main screen shown with its extras button.
    void reachExtrasButton(Display* display, Window window)
    {
        ASSERT_NO_FATAL_FAILURE(reachMainScreen(display, window, "extras_"));
        ASSERT_TRUE(showsExtrasButton(waitForShot(display, window, showsExtrasButton, "extras_button.png")));
    }
};

TEST_F(ExtrasWalk, TheExtrasButtonTwinklesAndTheLockedExtraLevelsShowTheNoticeThenBackLeadsHome)
{
    cProgram program(home);
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    Display* display = xDisplay();
    ASSERT_NO_FATAL_FAILURE(reachExtrasButton(display, window));

    // The sparkle's frames change: its arm comes and goes.
    bool armShown = false;
    bool armGone = false;
    for (int shot = 0; shot < 200 && !(armShown && armGone); ++shot)
    {
        const bool gold = isColor(takeScreenshot(display, window), kSparkleArm, pictures::kSparkleGold);
        (gold ? armShown : armGone) = true;
    }
    EXPECT_TRUE(armShown && armGone) << "shown " << armShown << ", gone " << armGone;

    ASSERT_TRUE(clickInWindow(window, kExtrasButton));
    ASSERT_TRUE(showsExtras(waitForShot(display, window, showsExtras, "extras_screen.png"))) << log();
    ASSERT_TRUE(clickInWindow(window, kExtraLevels));
    EXPECT_TRUE(showsNotice(waitForShot(display, window, showsNotice, "extras_locked.png")));
    ASSERT_TRUE(clickInWindow(window, kNoticeBack));
    ASSERT_TRUE(showsExtras(waitForShot(display, window, showsExtras, "extras_after_notice.png")));
    ASSERT_TRUE(clickInWindow(window, kExtrasBack));
    const auto backHome = [](const sScreenshot& shot) { return showsMainScreen(shot) && !showsExtras(shot); };
    EXPECT_TRUE(backHome(waitForShot(display, window, backHome, "extras_home.png")));
    closeDisplay();
    EXPECT_TRUE(terminate(program));
}

TEST_F(ExtrasWalk, WithCheatsOnTheTypedOOpensTheExtraCampaignsMap)
{
    const fs::path folder = home.path() / "copy";
    fs::create_directories(folder);
    const fs::path executable = copyProgramWithData(folder);
    ASSERT_TRUE(turnOnCheats(folder));

    cProgram program(home);
    Window window = 0;
    program.setProgram(executable.string());
    ASSERT_TRUE(startWithWindow(program, window));
    Display* display = xDisplay();
    ASSERT_NO_FATAL_FAILURE(reachExtrasButton(display, window));
    ASSERT_TRUE(clickInWindow(window, kExtrasButton));
    ASSERT_TRUE(showsExtras(waitForShot(display, window, showsExtras, "extras_cheat_screen.png"))) << log();
    ASSERT_TRUE(typeText(window, "O"));
    ASSERT_TRUE(clickInWindow(window, kExtraLevels));
    const pictures::sMapPoint first = pictures::extraMapLevels()[0];
    const Vector2 firstLevel = kCentre + Vector2(first.x, first.y);
    const auto map = [&firstLevel](const sScreenshot& shot) {
        // Below the level's number, on its face.
        return isColor(shot, firstLevel + Vector2(0, 8), pictures::kSelectedFace);
    };
    EXPECT_TRUE(map(waitForShot(display, window, map, "extras_map.png"))) << log();
    closeDisplay();
    EXPECT_TRUE(terminate(program));
}

} // namespace
} // namespace program_test
