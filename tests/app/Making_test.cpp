// The making-of screen as a new player meets it, on a copy with the cheats on: its gallery buttons
// locked, the typed O opening them, the village gallery with the mill's thumbnail, the mill at full
// size with its corner marks at their points, and a click closing it again.

#include "tests/app/MenuWalk.h"
#include "tools/picture_maker/GalleryPictures.h"

namespace program_test {
namespace {

// The extras screen's making-of button (ce/config/menu/screen_extras.ini).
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

bool showsMillAtFullSize(const sScreenshot& shot)
{
    for (size_t mark = 0; mark < std::size(kMarkPoints); ++mark)
        if (!isColor(shot, kMarkPoints[mark], pictures::kCornerMarks[kMarkColours[mark]]))
            return false;
    return true;
}

class MakingWalk : public Program
{
};

TEST_F(MakingWalk, TheTypedOOpensTheGalleriesAThumbnailShowsItsPictureAtFullSizeAndAClickClosesIt)
{
    const fs::path folder = home.path() / "copy";
    fs::create_directories(folder);
    const fs::path executable = copyProgramWithData(folder);
    ASSERT_TRUE(turnOnCheats(folder));

    cProgram program(home);
    program.setProgram(executable.string());
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    Display* display = xDisplay();
    ASSERT_NO_FATAL_FAILURE(reachMainScreen(display, window, "making_"));
    const auto extrasButton = [](const sScreenshot& shot) { return showsMainScreen(shot) && showsExtrasButton(shot); };
    ASSERT_TRUE(extrasButton(waitForShot(display, window, extrasButton, "making_extras_button.png")));
    ASSERT_TRUE(clickInWindow(window, kExtrasButton));
    ASSERT_TRUE(showsExtras(waitForShot(display, window, showsExtras, "making_extras.png"))) << log();

    ASSERT_TRUE(clickInWindow(window, kMakingButton));
    // The pointer off the gallery buttons, so that no hover popup covers the first one.
    ASSERT_TRUE(xdotool(window, "mousemove --window %w 712 534"));
    // A locked button keeps its face (disabled but active) with the lock over it.
    const auto locked = [](const sScreenshot& shot) {
        return isColor(shot, kVillageFace, pictures::kGalleryButtonFace) &&
               !isColor(shot, kVillageLock, pictures::kGalleryButtonFace);
    };
    ASSERT_TRUE(locked(waitForShot(display, window, locked, "making_locked.png"))) << log();
    ASSERT_TRUE(typeText(window, "O"));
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
