// The shipped program's extra content as a new player meets it: the main screen's extras button
// with its twinkling sparkle, the extras screen, the locked notice for the extra levels and the way
// back; on a copy with an extra level and the cheats on, the typed O opens the extra campaign's map.

#include "tests/app/ProgramFixture.h"
#include "tools/picture_maker/ExtrasPictures.h"
#include "tools/picture_maker/MapPictures.h"
#include "tools/picture_maker/MenuPictures.h"
#include "tools/picture_maker/ScreenPictures.h"

#include <fstream>

namespace program_test {
namespace {

const Vector2 kCentre(512, 384);
// The main screen's buttons panel (config/menu/screen_main.ini) and its extras button on the left
// panel (ce/config/menu/button_extras.ini) with the sparkle over its corner.
const Vector2 kButtonsPanel(1024 - 150, 384 + 40);
const Vector2 kExtrasButton(110, 384 + 40 - 60);
const Vector2 kExtrasFace = kExtrasButton + Vector2(-60, -34);
// On the sparkle's left arm: gold in every frame but the first, the smallest.
const Vector2 kSparkleArm = kExtrasButton + Vector2(56 - 16, -40);
// The extras screen (ce/config/menu/screen_extras.ini): its field left of the buttons, the extra
// levels and back buttons; the locked notice's back button (ce/config/menu/screen_locked_map.ini).
const Vector2 kExtrasField = kCentre + Vector2(-230, 100);
const Vector2 kExtraLevels = kCentre + Vector2(0, 50);
const Vector2 kExtrasBack = kCentre + Vector2(0, 150);
const Vector2 kNoticeBack = kCentre + Vector2(0, 130);

bool isColor(const sScreenshot& shot, const Vector2& point, const sRgba& color)
{
    return isNear(shot.at(int(point.x), int(point.y)), color, 4);
}

bool showsMainScreen(const sScreenshot& shot)
{
    return isColor(shot, kButtonsPanel - Vector2(105, 0), pictures::kButtonsPanelWood);
}

bool showsExtrasButton(const sScreenshot& shot) { return isColor(shot, kExtrasFace, pictures::kExtrasButtonFace); }

bool showsExtras(const sScreenshot& shot) { return isColor(shot, kExtrasField, pictures::kExtrasPanelField); }

// Something lies over the extras screen's field, and the picture is not dark.
bool showsNotice(const sScreenshot& shot)
{
    return !showsExtras(shot) && !isColor(shot, kExtrasField, sRgba{0, 0, 0, 255});
}

class ExtrasWalk : public Program
{
protected:
    static testing::AssertionResult type(Window window, const std::string& text)
    {
        if (xdotool(window, "windowfocus --sync %w type --delay 80 " + text))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "xdotool failed";
    }
    // Splashes skipped, a new player named, the main screen shown.
    void reachMainScreen(Display* display, Window window)
    {
        for (unsigned splash = 1; splash <= pictures::kSplashCount; ++splash)
        {
            const sScreenshot shot = waitForSplash(display, window, splash, "extras_splash.png");
            ASSERT_TRUE(showsCorners(shot, splashPoints(splash))) << "splash " << splash;
            ASSERT_TRUE(clickInWindow(window, kCentre));
        }
        const auto startScreen = [](const sScreenshot& shot) {
            return isColor(shot, kCentre + Vector2(-220, 116), pictures::kScreenBoxFill);
        };
        ASSERT_TRUE(startScreen(waitForShot(display, window, startScreen, "extras_start.png")));
        ASSERT_TRUE(type(window, "Anna"));
        ASSERT_TRUE(xdotool(window, "windowfocus --sync %w key --delay 80 Return"));
        ASSERT_TRUE(showsMainScreen(waitForShot(display, window, showsMainScreen, "extras_main.png")));
        ASSERT_TRUE(showsExtrasButton(waitForShot(display, window, showsExtrasButton, "extras_button.png")));
    }
    void startCopy(cProgram& program, const fs::path& executable, Window& window)
    {
        program.setProgram(executable.string());
        fs::remove(userFolder + "/game.log");
        program.start();
        ASSERT_TRUE(waitForEngine(program)) << log();
        ASSERT_TRUE(findWindow(program, window));
    }
};

TEST_F(ExtrasWalk, TheExtrasButtonTwinklesAndTheLockedExtraLevelsShowTheNoticeThenBackLeadsHome)
{
    cProgram program(home);
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    Display* display = xDisplay();
    ASSERT_NO_FATAL_FAILURE(reachMainScreen(display, window));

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
    fs::create_directories(folder / "assets/ce/levels");
    fs::copy(folder / "assets/levels/01", folder / "assets/ce/levels/01", fs::copy_options::recursive);
    const fs::path config = folder / "assets/config/config.ini";
    std::string settings = test::readFile(config.string());
    const size_t cheats = settings.find("debug_cheats = 0");
    ASSERT_NE(cheats, std::string::npos);
    settings.replace(cheats, 16, "debug_cheats = 1");
    std::ofstream(config, std::ios::trunc) << settings;

    cProgram program(home);
    Window window = 0;
    ASSERT_NO_FATAL_FAILURE(startCopy(program, executable, window));
    Display* display = xDisplay();
    ASSERT_NO_FATAL_FAILURE(reachMainScreen(display, window));
    ASSERT_TRUE(clickInWindow(window, kExtrasButton));
    ASSERT_TRUE(showsExtras(waitForShot(display, window, showsExtras, "extras_cheat_screen.png"))) << log();
    ASSERT_TRUE(type(window, "O"));
    ASSERT_TRUE(clickInWindow(window, kExtraLevels));
    const pictures::sMapPoint first = pictures::extraMapLevels()[0];
    const Vector2 firstLevel = kCentre + Vector2(first.x, first.y);
    const auto map = [&firstLevel](const sScreenshot& shot) {
        return isColor(shot, firstLevel, pictures::kSelectedFace);
    };
    EXPECT_TRUE(map(waitForShot(display, window, map, "extras_map.png"))) << log();
    closeDisplay();
    EXPECT_TRUE(terminate(program));
}

} // namespace
} // namespace program_test
