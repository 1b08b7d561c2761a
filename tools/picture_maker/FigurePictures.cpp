#include "tools/picture_maker/FigurePictures.h"

#include "tools/picture_maker/ObjectLook.h"

#include <cmath>

namespace pictures {

namespace {

constexpr sRgba kShoe = {48, 36, 28, 255};
constexpr sRgba kEye = {30, 30, 30, 255};

} // namespace

void paintFigure(cCanvas& sheet, float left, float swing, float lift, sLook look, const sFigureColours& colours)
{
    paintFigure(sheet, left, swing, lift, look, {colours, kFigureSkin, kFigureTrousers, eHead::Hat, 1.0f});
}

void paintFigure(cCanvas& sheet, float left, float swing, float lift, sLook look, const sFigureLook& figure)
{
    const float centre = left + float(kWorkerFrameWidth) / 2.0f;
    const float hip = 28.0f - lift;
    const sRgba head = figure.colours.hat;
    // The legs, one forward and one back along the way the figure looks.
    for (const float side : {-1.0f, 1.0f})
    {
        const float stride = 4.0f * swing * side;
        const float footX = centre + side * 3.0f + stride * look.x;
        const float footY = 36.0f + stride * look.y * 0.5f;
        sheet.fillTriangle(centre + side * 4.0f, hip, centre + side * 1.0f, hip, footX, footY, figure.trousers);
        sheet.fillCircle(footX, footY, 2.0f, kShoe);
    }
    const int half = int(std::lround(7.0f * figure.build));
    sheet.fillRoundedRect(int(centre) - half, int(15.0f - lift), int(centre) + half, int(hip) + 1, 4.0f,
                          figure.colours.smock);
    // Long hair falls behind the head to the shoulders, and over the head's back while it is seen.
    const bool backSeen = look.y < -0.5f;
    const auto paintLongHair = [&] {
        sheet.fillRoundedRect(int(centre - 6.5f - look.x), int(7.0f - lift), int(centre + 6.5f - look.x),
                              int(18.0f - lift), 3.5f, head);
    };
    if (figure.head == eHead::LongHair && !backSeen)
        paintLongHair();
    sheet.fillCircle(centre, 11.0f - lift, 5.5f, figure.skin);
    if (figure.head == eHead::LongHair && backSeen)
        paintLongHair();
    // Eyes only while the face shows; the hat over the head, brim towards the look, or the hair
    // over its top and back.
    if (look.y > -0.5f)
        for (const float side : {-1.0f, 1.0f})
            if (look.x * side > -0.5f)
                sheet.fillCircle(centre + 2.5f * look.x + side * 2.0f, 12.0f - lift + look.y, 0.8f, kEye);
    if (figure.head == eHead::Hat)
        sheet.fillCircle(centre - look.x * 1.5f, 8.0f - lift - look.y * 1.5f, 6.5f, head);
    else
        sheet.fillCircle(centre - look.x * 2.0f, 8.5f - lift - look.y * 2.5f, 5.0f, head);
}

cCanvas makeWorkerStandSheet(const sFigureLook& figure)
{
    cCanvas sheet(kWorkerFrameWidth * kWorkerStandFrameCount, kWorkerFrameHeight, kClear);
    for (unsigned frame = 0; frame < kWorkerStandFrameCount; ++frame)
    {
        const float breath = frame == 1 || frame == 2 ? 1.0f : 0.0f;
        paintFigure(sheet, float(frame * kWorkerFrameWidth), 0.0f, breath, kLookDown, figure);
    }
    finishFrames(sheet, kWorkerFrameWidth);
    return sheet;
}

cCanvas makeWorkerRunSheet(size_t direction, const sFigureLook& figure)
{
    cCanvas sheet(kWorkerFrameWidth * kWorkerRunFrameCount, kWorkerFrameHeight, kClear);
    for (unsigned frame = 0; frame < kWorkerRunFrameCount; ++frame)
    {
        // A full stride over the eight frames: the feet pass each other at frames 1 and 5 and are
        // down, the body low, at frames 3 and 7 (1-based).
        const float phase = float(frame) * 6.2832f / float(kWorkerRunFrameCount);
        const float swing = std::sin(phase);
        const float lift = 1.5f * std::fabs(std::cos(phase));
        paintFigure(sheet, float(frame * kWorkerFrameWidth), swing, lift, kRunLooks[direction], figure);
    }
    finishFrames(sheet, kWorkerFrameWidth);
    return sheet;
}

} // namespace pictures
