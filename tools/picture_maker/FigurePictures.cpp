#include "tools/picture_maker/FigurePictures.h"

#include "tools/picture_maker/ObjectLook.h"

#include <cmath>

namespace pictures {

namespace {

constexpr sRgba kSkin = {236, 190, 150, 255};
constexpr sRgba kTrousers = {92, 70, 48, 255};
constexpr sRgba kShoe = {48, 36, 28, 255};
constexpr sRgba kEye = {30, 30, 30, 255};

} // namespace

void paintFigure(cCanvas& sheet, float left, float swing, float lift, sLook look, const sFigureColours& colours)
{
    const float centre = left + float(kWorkerFrameWidth) / 2.0f;
    const float hip = 28.0f - lift;
    // The legs, one forward and one back along the way the figure looks.
    for (const float side : {-1.0f, 1.0f})
    {
        const float stride = 4.0f * swing * side;
        const float footX = centre + side * 3.0f + stride * look.x;
        const float footY = 36.0f + stride * look.y * 0.5f;
        sheet.fillTriangle(centre + side * 4.0f, hip, centre + side * 1.0f, hip, footX, footY, kTrousers);
        sheet.fillCircle(footX, footY, 2.0f, kShoe);
    }
    sheet.fillRoundedRect(int(centre) - 7, int(15.0f - lift), int(centre) + 7, int(hip) + 1, 4.0f, colours.smock);
    sheet.fillCircle(centre, 11.0f - lift, 5.5f, kSkin);
    // Eyes only while the face shows; the hat over the head, brim towards the look.
    if (look.y > -0.5f)
        for (const float side : {-1.0f, 1.0f})
            if (look.x * side > -0.5f)
                sheet.fillCircle(centre + 2.5f * look.x + side * 2.0f, 12.0f - lift + look.y, 0.8f, kEye);
    sheet.fillCircle(centre - look.x * 1.5f, 8.0f - lift - look.y * 1.5f, 6.5f, colours.hat);
}

cCanvas makeWorkerStandSheet()
{
    cCanvas sheet(kWorkerFrameWidth * kWorkerStandFrameCount, kWorkerFrameHeight, kClear);
    for (unsigned frame = 0; frame < kWorkerStandFrameCount; ++frame)
    {
        const float breath = frame == 1 || frame == 2 ? 1.0f : 0.0f;
        paintFigure(sheet, float(frame * kWorkerFrameWidth), 0.0f, breath, kLookDown, kWorkerColours);
    }
    finishFrames(sheet, kWorkerFrameWidth);
    return sheet;
}

cCanvas makeWorkerRunSheet(size_t direction)
{
    cCanvas sheet(kWorkerFrameWidth * kWorkerRunFrameCount, kWorkerFrameHeight, kClear);
    for (unsigned frame = 0; frame < kWorkerRunFrameCount; ++frame)
    {
        // A full stride over the eight frames: the feet pass each other at frames 1 and 5 and are
        // down, the body low, at frames 3 and 7 (1-based).
        const float phase = float(frame) * 6.2832f / float(kWorkerRunFrameCount);
        const float swing = std::sin(phase);
        const float lift = 1.5f * std::fabs(std::cos(phase));
        paintFigure(sheet, float(frame * kWorkerFrameWidth), swing, lift, kRunLooks[direction], kWorkerColours);
    }
    finishFrames(sheet, kWorkerFrameWidth);
    return sheet;
}

} // namespace pictures
