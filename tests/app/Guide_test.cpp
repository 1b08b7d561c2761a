// The guide as a new player finds it on a copy with a second level: from the main screen through
// the extras screen to the guide, whose first page shows; next turns to the second level's page and
// previous back to the first.

#include "tests/app/MenuWalk.h"
#include "tests/common/PngPicture.h"
#include "tests/common/TestPaths.h"
#include "tools/picture_maker/GuidePictures.h"

namespace program_test {
namespace {

// The extras screen's guide button (ce/config/menu/screen_extras.ini).
const Vector2 kGuideButton = kCentre + Vector2(0, -90);
// The guide (ce/config/menu/screen_guide.ini): a spot of its paper below the list, the page
// buttons, and the page picture's top left corner (the page view at (140, -70), the picture centred).
const Vector2 kGuidePaper = kCentre + Vector2(-150, 230);
const Vector2 kPreviousPage = kCentre + Vector2(40, 175);
const Vector2 kNextPage = kCentre + Vector2(240, 175);
const Vector2 kPageCorner =
    kCentre + Vector2(140 - float(pictures::kGuidePageWidth) / 2, -70 - float(pictures::kGuidePageHeight) / 2);
// Spots of a page picture spread over its sky and its land, where the first two pages differ.
const Vector2 kPageSpots[] = {{100, 30}, {60, 120}, {210, 160}, {330, 150}, {380, 200}};

// The page picture as the build painted it.
test::sPngPicture pagePicture(const char* page)
{
    return test::readPng((fs::path(test::kProgramPath).parent_path() / "assets" / "ce/menu/guide" /
                          ("page_" + std::string(page) + ".png"))
                             .string());
}

// The guide with the page's picture at every spot.
bool showsPage(const sScreenshot& shot, const test::sPngPicture& page)
{
    bool shown = page.width > 0 && isColor(shot, kGuidePaper, pictures::kGuidePaper);
    for (const Vector2& spot : kPageSpots)
        shown = shown && isColor(shot, kPageCorner + spot, page.at(int(spot.x), int(spot.y)), 8);
    return shown;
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
    const test::sPngPicture firstPage = pagePicture("normal_01");
    const test::sPngPicture secondPage = pagePicture("normal_02");
    const auto first = [&](const sScreenshot& shot) { return showsPage(shot, firstPage); };
    const auto second = [&](const sScreenshot& shot) { return showsPage(shot, secondPage); };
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
