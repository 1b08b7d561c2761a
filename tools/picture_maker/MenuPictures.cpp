/*
 * Paints the studio splash, the loader's tip strip and one frame of the menu's dancing figure. The
 * splash and the strip are built here from shapes and lettering, while the figure is cut from a
 * character sheet supplied by makeLookSheet. None of them goes through finishObject here, so each
 * keeps exactly the size its header constants give.
 */
#include "tools/picture_maker/MenuPictures.h"

#include "tools/picture_maker/CharacterPictures.h"
#include "tools/picture_maker/Lettering.h"
#include "tools/picture_maker/ObjectLook.h"

#include <cmath>

namespace pictures {

namespace {

constexpr int kWidth = int(kSplashWidth);
constexpr int kHeight = int(kSplashHeight);

// A sun of rays around a disc at the picture's centre.
void paintSun(cCanvas& canvas, sRgba color)
{
    const float cx = float(kWidth) / 2.0f;
    const float cy = float(kHeight) / 2.0f;
    for (int ray = 0; ray < 12; ++ray)
    {
        // A twelfth of a turn between rays. Their bases start 130 from the centre, leaving a gap
        // round the disc of 120, and the ray pointing straight down ends at row 384 + 230 = 614,
        // clear of the title's top at 640.
        const float angle = float(ray) * 0.5235988f;
        const float side = 0.12f;
        canvas.fillTriangle(cx + 230.0f * std::cos(angle), cy + 230.0f * std::sin(angle),
                            cx + 130.0f * std::cos(angle - side), cy + 130.0f * std::sin(angle - side),
                            cx + 130.0f * std::cos(angle + side), cy + 130.0f * std::sin(angle + side), color);
    }
    canvas.fillCircle(cx, cy, 120.0f, color);
}

// The studio's name under its sun, in the sun's gold.
constexpr sLettering kStudio = {10.0f, 14.0f, 4.0f, {8, 16, 48, 255}, {64, 30, 10, 255}, kStudioMark};

} // namespace

cCanvas makeStudioSplash()
{
    cCanvas canvas(kSplashWidth, kSplashHeight, kStudioField);
    paintSun(canvas, kStudioMark);
    paintLettering(canvas, "EMBERLEAF", float(kStudioTitle.top + kStudioTitle.bottom) / 2.0f, kStudio);
    return canvas;
}

cCanvas makeLoaderTipStrip()
{
    const int width = int(kLoaderTipWidth);
    const int height = int(kLoaderTipHeight);
    cCanvas strip(kLoaderTipWidth, kLoaderTipHeight, {0, 0, 0, 0});
    strip.fillRoundedRect(0, 0, width, height, 12.0f, {88, 50, 22, 255});
    // The smaller corner radius keeps the 4-pixel border about even round the corners.
    strip.fillRoundedRect(4, 4, width - 4, height - 4, 9.0f, kLoaderTipFill);
    return strip;
}

cCanvas makeMenuFigure(unsigned frame)
{
    // The worker's own dance, three times its size in the level, its feet on the frame's bottom.
    constexpr float kZoom = 3.0f;
    const cCanvas sheet = enlarge(makeLookSheet(0, "dance", 0, 0), kZoom);
    const int frameWidth = int(sheet.getWidth()) / int(kOneWayFrameCount);
    cCanvas canvas(kMenuFigureWidth, kMenuFigureHeight, kClear);
    // The whole sheet is laid down, shifted until the wanted frame is in the middle. If frames
    // were 72 wide, frame 3 would start the sheet at 12 - 2 * 72 = -132. A sheet taller than the
    // canvas loses its top, not its feet.
    canvas.drawOver(sheet, (int(kMenuFigureWidth) - frameWidth) / 2 - int(frame - 1) * frameWidth,
                    int(kMenuFigureHeight) - int(sheet.getHeight()));
    return canvas;
}

} // namespace pictures
