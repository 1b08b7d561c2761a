// The guide as a new player finds it on a copy with a second level: from the main screen through
// the extras screen to the guide, whose first page shows; next turns to the second level's page and
// previous back to the first.

#include "tests/app/ProgramFixture.h"
#include "tools/picture_maker/ExtrasPictures.h"
#include "tools/picture_maker/GuidePictures.h"
#include "tools/picture_maker/MenuPictures.h"
#include "tools/picture_maker/ScreenPictures.h"

namespace program_test {
namespace {

const Vector2 kCentre(512, 384);
// The main screen's buttons panel (config/menu/screen_main.ini) and the extras button on the left
// (ce/config/menu/button_extras.ini); the extras screen's guide button and a spot of its field
// (screen_extras.ini).
const Vector2 kButtonsPanel(1024 - 150, 384 + 40);
const Vector2 kExtrasButton(110, 384 + 40 - 60);
const Vector2 kGuideButton = kCentre + Vector2(0, -90);
const Vector2 kExtrasField = kCentre + Vector2(-230, 100);
// The guide (ce/config/menu/screen_guide.ini): a spot of its paper below the list, the page
// buttons, and a spot of the page picture's sky (the page view at (140, -70), the picture centred).
const Vector2 kGuidePaper = kCentre + Vector2(-150, 230);
const Vector2 kPreviousPage = kCentre + Vector2(40, 175);
const Vector2 kNextPage = kCentre + Vector2(240, 175);
const Vector2 kPageSky = kCentre + Vector2(140 - float(pictures::kGuidePageWidth) / 2 + 100,
                                           -70 - float(pictures::kGuidePageHeight) / 2 + 30);

bool isColor(const sScreenshot& shot, const Vector2& point, const sRgba& color)
{
    return isNear(shot.at(int(point.x), int(point.y)), color, 4);
}

bool showsMainScreen(const sScreenshot& shot)
{
    return isColor(shot, kButtonsPanel - Vector2(105, 0), pictures::kButtonsPanelWood);
}

// The guide with the page's picture.
bool showsPage(const sScreenshot& shot, size_t page)
{
    return isColor(shot, kGuidePaper, pictures::kGuidePaper) &&
           isColor(shot, kPageSky, pictures::kGuidePageSkies[page]);
}

class GuideWalk : public Program
{
protected:
    // A copy of the program whose normal campaign has a second level.
    void startCopy(cProgram& program, Window& window)
    {
        const fs::path folder = home.path() / "copy";
        fs::create_directories(folder);
        const fs::path executable = copyProgramWithData(folder);
        fs::copy(folder / "assets/levels/01", folder / "assets/levels/02", fs::copy_options::recursive);
        program.setProgram(executable.string());
        fs::remove(userFolder + "/game.log");
        program.start();
        ASSERT_TRUE(waitForEngine(program)) << log();
        ASSERT_TRUE(findWindow(program, window));
    }
    // Splashes skipped, a new player named, the main screen shown.
    void reachMainScreen(Display* display, Window window)
    {
        for (unsigned splash = 1; splash <= pictures::kSplashCount; ++splash)
        {
            const sScreenshot shot = waitForSplash(display, window, splash, "guide_splash.png");
            ASSERT_TRUE(showsCorners(shot, splashPoints(splash))) << "splash " << splash;
            ASSERT_TRUE(clickInWindow(window, kCentre));
        }
        const auto startScreen = [](const sScreenshot& shot) {
            return isColor(shot, kCentre + Vector2(-220, 116), pictures::kScreenBoxFill);
        };
        ASSERT_TRUE(startScreen(waitForShot(display, window, startScreen, "guide_start.png")));
        ASSERT_TRUE(xdotool(window, "windowfocus --sync %w type --delay 80 Anna"));
        ASSERT_TRUE(xdotool(window, "windowfocus --sync %w key --delay 80 Return"));
        ASSERT_TRUE(showsMainScreen(waitForShot(display, window, showsMainScreen, "guide_main.png")));
    }
};

TEST_F(GuideWalk, TheGuideOpensOnTheFirstPageAndNextAndPreviousTurnThePages)
{
    cProgram program(home);
    Window window = 0;
    ASSERT_NO_FATAL_FAILURE(startCopy(program, window));
    Display* display = xDisplay();
    ASSERT_NO_FATAL_FAILURE(reachMainScreen(display, window));
    ASSERT_TRUE(clickInWindow(window, kExtrasButton));
    const auto extras = [](const sScreenshot& shot) {
        return isColor(shot, kExtrasField, pictures::kExtrasPanelField);
    };
    ASSERT_TRUE(extras(waitForShot(display, window, extras, "guide_extras.png"))) << log();
    ASSERT_TRUE(clickInWindow(window, kGuideButton));
    const auto first = [](const sScreenshot& shot) { return showsPage(shot, 0); };
    const auto second = [](const sScreenshot& shot) { return showsPage(shot, 1); };
    ASSERT_TRUE(first(waitForShot(display, window, first, "guide_first.png"))) << log();
    ASSERT_TRUE(clickInWindow(window, kNextPage));
    EXPECT_TRUE(second(waitForShot(display, window, second, "guide_second.png"))) << log();
    ASSERT_TRUE(clickInWindow(window, kPreviousPage));
    EXPECT_TRUE(first(waitForShot(display, window, first, "guide_back_to_first.png"))) << log();
    closeDisplay();
    EXPECT_TRUE(terminate(program));
}

} // namespace
} // namespace program_test
