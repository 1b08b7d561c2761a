// The shipped program as a new player meets the map: on a copy with a second level (a copy of the
// first), Play plays the new game's cut-scene (its dawn sky shows) and reaches the map with the first level selected and
// the second level's path hidden; resting on the second button shows its popup; Menu returns to the
// main screen; the store then holds the started campaign, and the next Play opens the map directly.

#include "tests/app/MapWalk.h"
#include "tests/app/StoreFile.h"
#include "tools/picture_maker/TrophyPictures.h"

namespace program_test {
namespace {

// The map with the first button in its selected face.
bool showsMapWithFirstSelected(const sScreenshot& shot) { return showsLevelFace(shot, 1, kSelectedLevelFace); }

bool isCloud(uint32_t pixel) { return isNear(pixel, pictures::kTrophyCloudFill, 4); }

// The popup's cloud above the second button.
bool showsSecondPopup(const sScreenshot& shot)
{
    const Vector2 button = levelButton(2);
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

        // The story: four stages ended with Enter, the last with Next.
        ASSERT_TRUE(clickInWindow(window, mainButton("BUTTON_PLAY")));
        // The menu fades out to black, then the story fades in.
        const auto dark = [](const sScreenshot& shot) { return isColor(shot, kCentre, sRgba{0, 0, 0, 255}); };
        ASSERT_TRUE(dark(waitForShot(display, window, dark, "map_menu_gone.png")));
        // Its first picture: the road through the woods.
        const test::sPngPicture dawn = dataPicture("cutscenes/cutscene01/road.png");
        const auto story = [&](const sScreenshot& shot) { return showsBackdrop(shot, dawn, {{200, 180}, {820, 220}}); };
        ASSERT_TRUE(story(waitForShot(display, window, story, "map_story.png")));
        // Each stage takes its key once its fade-in has ended.
        for (int stage = 1; stage <= 4; ++stage)
        {
            ASSERT_TRUE(letTheGameRun(display, window, 1500ms));
            ASSERT_TRUE(pressKey(window, "Return"));
        }
        ASSERT_TRUE(letTheGameRun(display, window, 1500ms));
        ASSERT_TRUE(clickInWindow(window, sceneButton("PANEL_BOTTOM", "BUTTON_NEXT")));

        const sScreenshot map = waitForShot(display, window, showsMapAtRestOnFirst, "map_first.png");
        ASSERT_TRUE(showsMapWithFirstSelected(map)) << log();
        EXPECT_TRUE(showsPath(map, 1)) << "the first level's path";
        EXPECT_FALSE(showsPath(map, 2)) << "the locked second level's path";

        ASSERT_TRUE(xdotool(window, "mousemove --window %w " + std::to_string(int(levelButton(2).x)) + " " +
                                        std::to_string(int(levelButton(2).y))));
        EXPECT_TRUE(showsSecondPopup(waitForShot(display, window, showsSecondPopup, "map_popup.png")));

        ASSERT_TRUE(clickInWindow(window, mapPoint("BUTTON_MENU")));
        ASSERT_TRUE(showsMainScreen(waitForShot(display, window, showsMainScreen, "map_back_in_menu.png")));
        ASSERT_TRUE(clickInWindow(window, mainButton("BUTTON_EXIT")));
        const auto asks = [](const sScreenshot& shot) { return showsBox(shot, false); };
        ASSERT_TRUE(asks(waitForShot(display, window, asks, "map_quit.png")));
        ASSERT_TRUE(letTheGameRun(display, window, 300ms));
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
    ASSERT_TRUE(clickInWindow(window, mainButton("BUTTON_PLAY")));
    EXPECT_TRUE(
        showsMapWithFirstSelected(waitForShot(display, window, showsMapWithFirstSelected, "map_next_play.png")));
    closeDisplay();
    EXPECT_TRUE(terminate(next));
}

} // namespace
} // namespace program_test
