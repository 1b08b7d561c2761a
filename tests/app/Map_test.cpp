// The shipped program as a new player meets the map: on a copy with a second level (a copy of the
// first), Play plays the new game's cut-scene (its dawn sky shows) and reaches the map with the first level selected and
// the second level's path hidden; resting on the second button shows its popup; Menu returns to the
// main screen; the store then holds the started campaign, and the next Play opens the map directly.

#include "tests/app/MenuWalk.h"
#include "tests/app/StoreFile.h"
#include "tools/picture_maker/MapPictures.h"
#include "tools/picture_maker/ScenePictures.h"
#include "tools/picture_maker/TrophyPictures.h"

#include <cmath>

namespace program_test {
namespace {

// The main screen's Play and Exit on its buttons panel (config/menu/screen_main.ini).
const Vector2 kPlayButton = kButtonsPanel + Vector2(0, -105);
const Vector2 kExitButton = kButtonsPanel + Vector2(0, 105);
// The cut-scene's Next beside the right end of its bottom strip (cutscenes/cutscenes.ini).
const Vector2 kSceneNext(512 + 380, 768 - 48);
// The map's Menu button (config/map/panel_map.ini).
const Vector2 kMapMenu = kCentre + Vector2(-380, 330);

Vector2 levelPlace(size_t level)
{
    const pictures::sMapPoint point = pictures::normalMapLevels()[level - 1];
    return kCentre + Vector2(point.x, point.y);
}

// A dot of the trail into the level, halfway along it (as the picture maker lays the dots).
Vector2 trailDot(size_t level)
{
    const std::vector<pictures::sMapPoint>& levels = pictures::normalMapLevels();
    const pictures::sMapPoint from = level == 1 ? pictures::sMapPoint{-480, 360} : levels[level - 2];
    const pictures::sMapPoint to = levels[level - 1];
    const int dots = std::max(1, int(std::hypot(to.x - from.x, to.y - from.y) / 14.0f));
    const float t = float(dots / 2) / float(dots);
    return kCentre + Vector2(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
}

// The map at rest: the first button in its selected face.
bool showsMapWithFirstSelected(const sScreenshot& shot)
{
    return isColor(shot, levelPlace(1), pictures::kSelectedFace);
}

bool isCloud(uint32_t pixel) { return isNear(pixel, pictures::kTrophyCloudFill, 4); }

// The popup's cloud above the second button.
bool showsSecondPopup(const sScreenshot& shot)
{
    const Vector2 button = levelPlace(2);
    return extentOf(shot, int(button.x) - 60, int(button.y) - 80, int(button.x) + 60, int(button.y) - 34, isCloud)
               .count > 200;
}

using MapWalk = Program;

TEST_F(MapWalk, ANewPlayersPlayPlaysTheStoryThenTheMapWhichMenuLeavesAndTheNextPlayOpensDirectly)
{
    {
        cProgram program(home);
        Window window = 0;
        ASSERT_TRUE(startWithWindow(program, window));
        Display* display = xDisplay();
        ASSERT_NO_FATAL_FAILURE(reachMainScreen(display, window, "map_"));

        // The story: two stages ended with Enter, the last with Next.
        ASSERT_TRUE(clickInWindow(window, kPlayButton));
        // The menu fades out to black, then the story fades in.
        const auto dark = [](const sScreenshot& shot) { return isColor(shot, kCentre, sRgba{0, 0, 0, 255}); };
        ASSERT_TRUE(dark(waitForShot(display, window, dark, "map_menu_gone.png")));
        // Its first picture: the dawn sky above the house.
        const auto story = [](const sScreenshot& shot) {
            return isColor(shot, Vector2(200, 180), pictures::kSceneDawnSky);
        };
        ASSERT_TRUE(story(waitForShot(display, window, story, "map_story.png")));
        std::this_thread::sleep_for(1500ms);
        ASSERT_TRUE(pressKey(window, "Return"));
        std::this_thread::sleep_for(1500ms);
        ASSERT_TRUE(pressKey(window, "Return"));
        std::this_thread::sleep_for(1500ms);
        ASSERT_TRUE(clickInWindow(window, kSceneNext));

        const sScreenshot map = waitForShot(display, window, showsMapWithFirstSelected, "map_first.png");
        ASSERT_TRUE(showsMapWithFirstSelected(map)) << log();
        EXPECT_TRUE(isColor(map, trailDot(1), pictures::kMapTrail)) << "the first level's path";
        EXPECT_FALSE(isColor(map, trailDot(2), pictures::kMapTrail)) << "the locked second level's path";

        ASSERT_TRUE(xdotool(window, "mousemove --window %w " + std::to_string(int(levelPlace(2).x)) + " " +
                                        std::to_string(int(levelPlace(2).y))));
        EXPECT_TRUE(showsSecondPopup(waitForShot(display, window, showsSecondPopup, "map_popup.png")));

        ASSERT_TRUE(clickInWindow(window, kMapMenu));
        ASSERT_TRUE(showsMainScreen(waitForShot(display, window, showsMainScreen, "map_back_in_menu.png")));
        ASSERT_TRUE(clickInWindow(window, kExitButton));
        std::this_thread::sleep_for(1000ms);
        ASSERT_TRUE(pressKey(window, "Return"));
        EXPECT_EQ(program.waitForExit(), 0);
        closeDisplay();
    }
    sStore store;
    ASSERT_TRUE(cStoreReader(test::readFile(userFolder + "/data.plsv")).read(store));
    ASSERT_EQ(store.players.size(), 1u);
    EXPECT_EQ(store.players[0].value("normal_campaign_started"), "1");

    cProgram next(home);
    Window window = 0;
    ASSERT_TRUE(startWithWindow(next, window));
    Display* display = xDisplay();
    ASSERT_TRUE(showsMainScreen(waitForShot(display, window, showsMainScreen, "map_next_main.png")));
    ASSERT_TRUE(clickInWindow(window, kPlayButton));
    EXPECT_TRUE(
        showsMapWithFirstSelected(waitForShot(display, window, showsMapWithFirstSelected, "map_next_play.png")));
    closeDisplay();
    EXPECT_TRUE(terminate(next));
}

} // namespace
} // namespace program_test
