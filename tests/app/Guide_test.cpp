// The guide as a new player finds it on a copy with a second level: from the main screen through
// the extras screen to the guide, whose first page shows; next turns to the second level's page and
// previous back to the first.

#include "tests/app/MenuWalk.h"
#include "tools/picture_maker/GuidePictures.h"

namespace program_test {
namespace {

// The extras screen's guide button (ce/config/menu/screen_extras.ini).
const Vector2 kGuideButton = kCentre + Vector2(0, -90);
// The guide (ce/config/menu/screen_guide.ini): a spot of its paper below the list, the page
// buttons, and a spot of the page picture's sky (the page view at (140, -70), the picture centred).
const Vector2 kGuidePaper = kCentre + Vector2(-150, 230);
const Vector2 kPreviousPage = kCentre + Vector2(40, 175);
const Vector2 kNextPage = kCentre + Vector2(240, 175);
const Vector2 kPageSky = kCentre + Vector2(140 - float(pictures::kGuidePageWidth) / 2 + 100,
                                           -70 - float(pictures::kGuidePageHeight) / 2 + 30);

// The guide with the page's picture.
bool showsPage(const sScreenshot& shot, size_t page)
{
    return isColor(shot, kGuidePaper, pictures::kGuidePaper) &&
           isColor(shot, kPageSky, pictures::kGuidePageSkies[page]);
}

using GuideWalk = Program;

TEST_F(GuideWalk, TheGuideOpensOnTheFirstPageAndNextAndPreviousTurnThePages)
{
    cProgram program(home);
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    Display* display = xDisplay();
    ASSERT_NO_FATAL_FAILURE(reachMainScreen(display, window, "guide_"));
    ASSERT_TRUE(clickInWindow(window, kExtrasButton));
    ASSERT_TRUE(showsExtras(waitForShot(display, window, showsExtras, "guide_extras.png"))) << log();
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
