// The making-of screen as a new player meets it, on a copy with the cheats on: its gallery buttons
// locked, the typed O opening them, the village gallery with the mill's thumbnail, the mill at full
// size in the middle as the build painted it, and a click closing it again.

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
// The village gallery (ce/config/menu/gallery_village.ini): its paper beyond the making-of panel and
// the mill's thumbnail, its picture (400 x 200) fitted to 240 x 120 round the thumbnail's centre.
const Vector2 kGalleryPaper = kCentre + Vector2(340, 150);
const Vector2 kMillThumbnail = kCentre + Vector2(-160, 0);
constexpr pictures::sGalleryImage kMill = pictures::kGalleryImages[0];
constexpr int kMillWidth = int(kMill.width);
constexpr int kMillHeight = int(kMill.height);
constexpr int kThumbnailWidth = 240;
constexpr int kThumbnailHeight = 120;
// The thumbnail is compared with the picture block by block: the side of a block on the screen,
// and how far in from its edges the block's pixels are taken, clear of the blur between blocks.
constexpr int kThumbnailBlock = 40;
constexpr int kBlockInset = 3;
// At full size the picture is centred; its title runs along its top inside its top-left corner and
// the close button sits on its top-right one: the points compared keep below both.
constexpr int kPointStep = 20;
constexpr int kTitleBand = 60;

const test::sPngPicture& millPicture()
{
    static const test::sPngPicture picture = dataPicture(std::string("ce/menu/gallery/") + kMill.name);
    return picture;
}

// The mean colour of the pixels of the box (right and bottom excluded), each taken by `pixel`.
template <typename Pixel>
uint32_t meanColour(int left, int top, int right, int bottom, Pixel pixel)
{
    uint32_t r = 0, g = 0, b = 0, count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
        {
            const sRgba colour = pixel(x, y);
            r += colour.r;
            g += colour.g;
            b += colour.b;
            ++count;
        }
    return (r / count) << 16 | (g / count) << 8 | b / count;
}

sRgba unpacked(uint32_t pixel) { return {uint8_t(pixel >> 16), uint8_t(pixel >> 8), uint8_t(pixel), 255}; }

// Every block of the thumbnail's box on the screen has the mean colour of the picture's pixels
// under it.
bool showsMillThumbnail(const sScreenshot& shot)
{
    const test::sPngPicture& mill = millPicture();
    if (int(mill.width) != kMillWidth || int(mill.height) != kMillHeight)
        return false;
    const int left = int(kMillThumbnail.x) - kThumbnailWidth / 2;
    const int top = int(kMillThumbnail.y) - kThumbnailHeight / 2;
    const auto onScreen = [&shot](int x, int y) { return unpacked(shot.at(x, y)); };
    const auto inPicture = [&mill](int x, int y) { return mill.at(x, y); };
    const auto picturePixel = [](int screen, int side, int pictureSide) { return screen * pictureSide / side; };
    for (int y = 0; y < kThumbnailHeight; y += kThumbnailBlock)
        for (int x = 0; x < kThumbnailWidth; x += kThumbnailBlock)
        {
            const int x0 = x + kBlockInset, x1 = x + kThumbnailBlock - kBlockInset;
            const int y0 = y + kBlockInset, y1 = y + kThumbnailBlock - kBlockInset;
            const uint32_t shown = meanColour(left + x0, top + y0, left + x1, top + y1, onScreen);
            const uint32_t painted = meanColour(picturePixel(x0, kThumbnailWidth, kMillWidth),
                                                picturePixel(y0, kThumbnailHeight, kMillHeight),
                                                picturePixel(x1, kThumbnailWidth, kMillWidth),
                                                picturePixel(y1, kThumbnailHeight, kMillHeight), inPicture);
            if (!isNear(shown, unpacked(painted), 10))
                return false;
        }
    return true;
}

// The mill at full size in the middle: the screen shows the picture's own pixels at a grid of
// points below the title and the close button.
bool showsMillAtFullSize(const sScreenshot& shot)
{
    const test::sPngPicture& mill = millPicture();
    if (int(mill.width) != kMillWidth || int(mill.height) != kMillHeight)
        return false;
    const int left = int(kCentre.x) - kMillWidth / 2;
    const int top = int(kCentre.y) - kMillHeight / 2;
    for (int y = kTitleBand + kPointStep / 2; y < kMillHeight; y += kPointStep)
        for (int x = kPointStep / 2; x < kMillWidth; x += kPointStep)
            if (!isNear(shot.at(left + x, top + y), mill.at(x, y), 8))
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
        return isColor(shot, kGalleryPaper, pictures::kGalleryPaper) && showsMillThumbnail(shot);
    };
    ASSERT_TRUE(gallery(waitForShot(display, window, gallery, "making_gallery.png"))) << log();

    ASSERT_TRUE(clickInWindow(window, kMillThumbnail));
    // The pointer off the picture, so that the cursor covers none of it.
    ASSERT_TRUE(xdotool(window, "mousemove --window %w 712 534"));
    EXPECT_TRUE(showsMillAtFullSize(waitForShot(display, window, showsMillAtFullSize, "making_image.png"))) << log();

    ASSERT_TRUE(clickInWindow(window, kCentre));
    const auto closed = [&gallery](const sScreenshot& shot) { return !showsMillAtFullSize(shot) && gallery(shot); };
    EXPECT_TRUE(closed(waitForShot(display, window, closed, "making_image_closed.png")));
    closeDisplay();
    EXPECT_TRUE(terminate(program));
}

} // namespace
} // namespace program_test
