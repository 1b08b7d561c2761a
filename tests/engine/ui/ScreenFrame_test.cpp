/*
 * Checks that a screen frame cuts its top and bottom strips to the game width, leaves its side
 * pieces whole, and does the cutting again after a device reset. The fixture registers the
 * textures and the frame's ini, then creates the frame, which reads its sections from that ini.
 * The tests compare texture rectangles and world positions before and after a change of game size.
 */
#include "engine/ui/ScreenFrame.h"

#include "engine/ui/AlignedPanel.h"
#include "engine/ui/ControlFactory.h"
#include "tests/common/MessageOf.h"
#include "tests/common/PictureFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The three pieces that stay the same in every test; the top section is passed separately so that
// a test can replace it. Unlike the default top section, the bottom one has no side_margin.
const char* const kPieces =
    "[LEFT_FRAME]\npicture = side.png\nalign_hor = LEFT\nalign_ver = CENTER\nposition = 8, 0\n"
    "[RIGHT_FRAME]\npicture = side.png\nalign_hor = RIGHT\nalign_ver = CENTER\nposition = -8, 0\n"
    "[BOTTOM_FRAME]\npicture = tall.png\nalign_hor = CENTER\nalign_ver = BOTTOM\n"
    "position = 0, -8\n";

class ScreenFrame : public test::PictureFixture
{
protected:
    ScreenFrame()
    {
        resources.addTexture("side.png", 16, 128);
        resources.addTexture("strip.png", 64, 16);
        resources.addTexture("tall.png", 64, 40);
    }

    cScreenFrame* makeFrame(const std::string& topSection = "[TOP_FRAME]\npicture = strip.png\nalign_hor = CENTER\n"
                                                            "align_ver = TOP\nposition = 0, 8\nside_margin = 40\n")
    {
        // The frame is given only its parent and finds its ini by this path, so the ini must be
        // registered before the frame is created.
        resources.addIni("config/common/screen_frame.ini", "[COMMON]\ndeep = 3\n" + topSection + kPieces);
        return UI::createControl<cScreenFrame>(root);
    }
    static float widthOf(cAlignedPanel* strip) { return strip->getTextureRect().max.x - strip->getTextureRect().min.x; }
    // The corner opposite the origin of a rectangle cut from the origin; none when it starts elsewhere.
    static Vector2 cutOf(cAlignedPanel* piece)
    {
        const Rect rect = piece->getTextureRect();
        // No real cut gives (-1, -1), so a single comparison with the expected size also checks
        // that the rectangle starts at the origin.
        return rect.min == Vector2(0, 0) ? rect.max : Vector2(-1, -1);
    }
};

TEST_F(ScreenFrame, CutsTheStripsToTheGameWidthLessTheirMargins)
{
    cScreenFrame* frame = makeFrame();
    // The margin is taken off both sides: 1024 - 2 * 40 = 944. The height is that of strip.png.
    EXPECT_EQ(cutOf(frame->getTopFrame()), Vector2(944, 16));
    EXPECT_EQ(frame->getTopFrame()->getAddressModeU(), UI::TEXTURE_ADDRESS_WRAP) << "the 64-unit texture repeats";
    EXPECT_EQ(frame->getTopFrame()->getAddressModeV(), UI::TEXTURE_ADDRESS_CLAMP);
    EXPECT_EQ(cutOf(frame->getBottomFrame()), Vector2(1024, 16))
        << "the taller bottom texture is cut to the top one's height; no margin of its own";
    EXPECT_EQ(cutOf(frame->getLeftFrame()), Vector2(16, 128)) << "the sides whole";
    EXPECT_EQ(frame->getEffectiveDepth(), 3) << "its own section";
}

TEST_F(ScreenFrame, IsCutAgainAndStaysAtTheEdgesAfterADeviceReset)
{
    cScreenFrame* frame = makeFrame();
    graphics.setGameSize(1280, 720);
    // The frame is cut anew on the reset, so this has to follow the change of size: 1280 - 2 * 40
    // = 1200 for the top strip, the full 1280 for the bottom one.
    graphics.restoreDevice();
    EXPECT_EQ(widthOf(frame->getTopFrame()), 1200);
    EXPECT_EQ(widthOf(frame->getBottomFrame()), 1280);
    // The offset of -8 is measured from the right edge, so the piece moves along with the new
    // width; the bottom piece does the same with the height.
    EXPECT_EQ(frame->getRightFrame()->getWorldPosition().x, 1280 - 8);
    EXPECT_EQ(frame->getBottomFrame()->getWorldPosition().y, 720 - 8);

    UI::deleteControl(frame);
    graphics.setGameSize(1024, 768);
    graphics.restoreDevice(); // no subscriber left behind
}

TEST_F(ScreenFrame, ATopStripWithoutAPictureIsAnErrorNamingTheFileAndSection)
{
    // The section exists but lacks the picture key, and creating the frame fails instead of
    // leaving the strip out.
    EXPECT_EQ(test::messageOf([&] { makeFrame("[TOP_FRAME]\nalign_ver = TOP\n"); }),
              "Error in file 'config/common/screen_frame.ini'.\r\nThe frame strip of section 'TOP_FRAME' has no "
              "picture.");
}

} // namespace
