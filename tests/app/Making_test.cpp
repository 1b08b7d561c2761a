// The making-of screen as a new player meets it, on a copy with the cheats on: its gallery buttons
// locked, the typed O opening them, the village gallery with the mill's thumbnail, the mill at full
// size with its corner marks at their points, and a click closing it again.

#include "tests/app/ProgramFixture.h"
#include "tools/picture_maker/ExtrasPictures.h"
#include "tools/picture_maker/GalleryPictures.h"
#include "tools/picture_maker/MenuPictures.h"
#include "tools/picture_maker/ScreenPictures.h"

#include <fstream>

namespace program_test {
namespace {

const Vector2 kCentre(512, 384);
// The main screen's buttons panel and the extras button; the extras screen's making-of button
// (ce/config/menu/screen_extras.ini).
const Vector2 kButtonsPanel(1024 - 150, 384 + 40);
const Vector2 kExtrasButton(110, 384 + 40 - 60);
const Vector2 kExtrasFace = kExtrasButton + Vector2(-60, -34);
const Vector2 kMakingButton = kCentre + Vector2(0, -20);
// The making-of screen (ce/config/menu/screen_making.ini): the first gallery button, a point of its
// face clear of its caption, and a point of its lock's steel (the lock, 40 x 48, sits 100 right of
// the button's centre) over the face.
const Vector2 kVillageButton = kCentre + Vector2(0, -90);
const Vector2 kVillageFace = kVillageButton + Vector2(-70, 18);
const Vector2 kVillageLock = kVillageButton + Vector2(100 - 12, 6);
// The village gallery (ce/config/menu/gallery_village.ini): its paper beyond the making-of panel,
// the mill's thumbnail (400 x 200 fitted to 240 x 120) and a point of its sky.
const Vector2 kGalleryPaper = kCentre + Vector2(340, 150);
const Vector2 kMillThumbnail = kCentre + Vector2(-160, 0);
const Vector2 kMillThumbnailSky = kMillThumbnail + Vector2(0, -45);
// The mill at full size, centred: a point inside each corner mark clear of the title and the close
// button, in the order top left, bottom left, bottom right.
const float kHalfWidth = 200;
const float kHalfHeight = 100;
const Vector2 kMarkPoints[] = {kCentre + Vector2(-kHalfWidth + 2, -kHalfHeight + 2),
                               kCentre + Vector2(-kHalfWidth + 10, kHalfHeight - 10),
                               kCentre + Vector2(kHalfWidth - 10, kHalfHeight - 10)};
const size_t kMarkColours[] = {0, 2, 3};

bool isColor(const sScreenshot& shot, const Vector2& point, const sRgba& color)
{
    return isNear(shot.at(int(point.x), int(point.y)), color, 4);
}

bool showsMainScreen(const sScreenshot& shot)
{
    return isColor(shot, kButtonsPanel - Vector2(105, 0), pictures::kButtonsPanelWood);
}

bool showsMillAtFullSize(const sScreenshot& shot)
{
    for (size_t mark = 0; mark < std::size(kMarkPoints); ++mark)
        if (!isColor(shot, kMarkPoints[mark], pictures::kCornerMarks[kMarkColours[mark]]))
            return false;
    return true;
}

class MakingWalk : public Program
{
protected:
    static testing::AssertionResult type(Window window, const std::string& text)
    {
        if (xdotool(window, "windowfocus --sync %w type --delay 80 " + text))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "xdotool failed";
    }
};

TEST_F(MakingWalk, TheTypedOOpensTheGalleriesAThumbnailShowsItsPictureAtFullSizeAndAClickClosesIt)
{
    const fs::path folder = home.path() / "copy";
    fs::create_directories(folder);
    const fs::path executable = copyProgramWithData(folder);
    const fs::path config = folder / "assets/config/config.ini";
    std::string settings = test::readFile(config.string());
    const size_t cheats = settings.find("debug_cheats = 0");
    ASSERT_NE(cheats, std::string::npos);
    settings.replace(cheats, 16, "debug_cheats = 1");
    std::ofstream(config, std::ios::trunc) << settings;

    cProgram program(home);
    program.setProgram(executable.string());
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    Display* display = xDisplay();
    for (unsigned splash = 1; splash <= pictures::kSplashCount; ++splash)
    {
        const sScreenshot shot = waitForSplash(display, window, splash, "making_splash.png");
        ASSERT_TRUE(showsCorners(shot, splashPoints(splash))) << "splash " << splash;
        ASSERT_TRUE(clickInWindow(window, kCentre));
    }
    const auto startScreen = [](const sScreenshot& shot) {
        return isColor(shot, kCentre + Vector2(-220, 116), pictures::kScreenBoxFill);
    };
    ASSERT_TRUE(startScreen(waitForShot(display, window, startScreen, "making_start.png")));
    ASSERT_TRUE(type(window, "Anna"));
    ASSERT_TRUE(xdotool(window, "windowfocus --sync %w key --delay 80 Return"));
    const auto extrasButton = [](const sScreenshot& shot) {
        return showsMainScreen(shot) && isColor(shot, kExtrasFace, pictures::kExtrasButtonFace);
    };
    ASSERT_TRUE(extrasButton(waitForShot(display, window, extrasButton, "making_main.png")));
    ASSERT_TRUE(clickInWindow(window, kExtrasButton));
    const auto extras = [](const sScreenshot& shot) {
        return isColor(shot, kCentre + Vector2(-230, 100), pictures::kExtrasPanelField);
    };
    ASSERT_TRUE(extras(waitForShot(display, window, extras, "making_extras.png"))) << log();

    ASSERT_TRUE(clickInWindow(window, kMakingButton));
    // The pointer off the gallery buttons, so that no hover popup covers the first one.
    ASSERT_TRUE(xdotool(window, "mousemove --window %w 712 534"));
    // A locked button keeps its face (disabled but active) with the lock over it.
    const auto locked = [](const sScreenshot& shot) {
        return isColor(shot, kVillageFace, pictures::kGalleryButtonFace) &&
               !isColor(shot, kVillageLock, pictures::kGalleryButtonFace);
    };
    ASSERT_TRUE(locked(waitForShot(display, window, locked, "making_locked.png"))) << log();
    ASSERT_TRUE(type(window, "O"));
    const auto open = [](const sScreenshot& shot) { return isColor(shot, kVillageLock, pictures::kGalleryButtonFace); };
    ASSERT_TRUE(open(waitForShot(display, window, open, "making_open.png")));

    ASSERT_TRUE(clickInWindow(window, kVillageButton));
    const auto gallery = [](const sScreenshot& shot) {
        return isColor(shot, kGalleryPaper, pictures::kGalleryPaper) &&
               isColor(shot, kMillThumbnailSky, pictures::kGallerySkies[0]);
    };
    ASSERT_TRUE(gallery(waitForShot(display, window, gallery, "making_gallery.png"))) << log();

    ASSERT_TRUE(clickInWindow(window, kMillThumbnail));
    EXPECT_TRUE(showsMillAtFullSize(waitForShot(display, window, showsMillAtFullSize, "making_image.png"))) << log();

    ASSERT_TRUE(clickInWindow(window, kCentre));
    const auto closed = [&gallery](const sScreenshot& shot) { return !showsMillAtFullSize(shot) && gallery(shot); };
    EXPECT_TRUE(closed(waitForShot(display, window, closed, "making_image_closed.png")));
    closeDisplay();
    EXPECT_TRUE(terminate(program));
}

} // namespace
} // namespace program_test
