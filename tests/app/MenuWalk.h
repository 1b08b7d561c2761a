#pragma once

// The steps and screen points of the program tests that walk the menu as a new player does: the
// splash pictures clicked away, a name typed on the start screen, the main screen and its extras
// button.

#include "tests/app/ProgramFixture.h"
#include "tools/picture_maker/ExtrasPictures.h"
#include "tools/picture_maker/ScreenPictures.h"

namespace program_test {

// The middle of the 1024 x 768 game area.
inline const Vector2 kCentre(512, 384);
// The main screen's buttons panel (config/menu/screen_main.ini: right edge - 150, centre + 40) and
// the extras button on the left panel (ce/config/menu/button_extras.ini) with a point of its face.
inline const Vector2 kButtonsPanel(1024 - 150, 384 + 40);
inline const Vector2 kExtrasButton(110, 384 + 40 - 60);
inline const Vector2 kExtrasFace = kExtrasButton + Vector2(-60, -34);
// The extras screen's extra levels button (ce/config/menu/screen_extras.ini).
inline const Vector2 kExtraLevels = kCentre + Vector2(0, 50);
// A point of each screen's own picture at rest: the main screen's buttons panel left of its
// buttons, the start box near its bottom-left corner and the extras screen's field left of its
// buttons (ce/config/menu/screen_extras.ini).
inline const Vector2 kMainScreenPoint = kButtonsPanel - Vector2(105, 0);
inline const Vector2 kStartScreenPoint = kCentre + Vector2(-220, 116);
inline const Vector2 kExtrasField = kCentre + Vector2(-230, 100);

// The shot's pixel at the point is the colour, give or take the tolerance in each channel.
inline bool isColor(const sScreenshot& shot, const Vector2& point, const sRgba& color, int tolerance = 4)
{
    return isNear(shot.at(int(point.x), int(point.y)), color, tolerance);
}

inline bool showsMainScreen(const sScreenshot& shot)
{
    return isColor(shot, kMainScreenPoint, pictures::kButtonsPanelWood);
}
inline bool showsStartScreen(const sScreenshot& shot)
{
    return isColor(shot, kStartScreenPoint, pictures::kScreenBoxFill);
}
inline bool showsExtrasButton(const sScreenshot& shot)
{
    return isColor(shot, kExtrasFace, pictures::kExtrasButtonFace);
}
inline bool showsExtras(const sScreenshot& shot) { return isColor(shot, kExtrasField, pictures::kExtrasPanelField); }

// The main screen's player plate (bottom - 56) and the start of its name line.
inline const Vector2 kPlate(512, 768 - 56);
inline const int kNameLeft = int(kPlate.x) - 135;

// The lit columns of the name line on the plate match "Player: <name>" in the font "main".
inline bool showsName(const sScreenshot& shot, const std::string& name)
{
    const sExtent extent =
        extentOf(shot, kNameLeft - 3, int(kPlate.y) - 12, int(kPlate.x) + 228, int(kPlate.y) + 12, isLit);
    const float width = bakedTextWidth("main", "Player: " + name);
    return extent.count && std::abs(float(extent.right - extent.left + 1) - width) <= 4.0f;
}

inline testing::AssertionResult typeAndEnter(Window window, const std::string& text)
{
    if (testing::AssertionResult typed = typeText(window, text); !typed)
        return typed;
    return pressKey(window, "Return");
}

// Waits for each splash picture and clicks it away; the shots are saved as
// "<prefix>splash<number>.png".
inline void skipSplashes(Display* display, Window window, const std::string& prefix)
{
    for (unsigned splash = 1; splash <= pictures::kSplashCount; ++splash)
    {
        const sScreenshot shot =
            waitForSplash(display, window, splash, prefix + "splash" + std::to_string(splash) + ".png");
        ASSERT_TRUE(showsCorners(shot, splashPoints(splash))) << "splash " << splash;
        ASSERT_TRUE(clickInWindow(window, kCentre));
    }
}

// A first run from its start: the splashes run out by themselves (a click sent as one ends on its own
// would skip the next; the menu test drives the clicks), the name "Anna" typed on the start screen and
// Return pressed, the main screen shown. The shots are saved with the prefix.
inline void reachMainScreen(Display* display, Window window, const std::string& prefix)
{
    ASSERT_TRUE(showsStartScreen(waitForShot(display, window, showsStartScreen, prefix + "start.png")));
    ASSERT_TRUE(typeAndEnter(window, "Anna"));
    ASSERT_TRUE(showsMainScreen(waitForShot(display, window, showsMainScreen, prefix + "main.png")));
}

} // namespace program_test
