/*
 * Paints the pictures of windows, controls, cursors, test images and the icon as canvases built
 * from simple shapes. A maker takes its size and colours mostly from constants, lays large shapes
 * first and details over them, and returns the finished canvas by value. Order matters within a
 * maker, since a rim is usually a full shape whose middle is covered by a smaller one. Small
 * helpers blend colours, paint numbered frames and shrink a picture, and the makers share no
 * changing state. Arguments that choose a state or a number index colour tables directly, so
 * callers must keep them in range.
 */
#include "tools/picture_maker/Pictures.h"

#include <cmath>

namespace pictures {

namespace {

constexpr sRgba kWhite = {255, 255, 255, 255};

// The shade between two colours at t from 0 to 1.
sRgba mix(sRgba from, sRgba to, float t)
{
    // Adding 0.5 rounds to the nearest value: from 64 to 156 at t 0.5 gives 110. A t outside 0 to
    // 1 could leave the range of a byte.
    const auto channel = [t](uint8_t a, uint8_t b) { return uint8_t(float(a) + (float(b) - float(a)) * t + 0.5f); };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a)};
}

// One numbered frame of side pixels at (left, top): its colour, a white border of two pixels and
// the number as white pips in a row below the middle.
void paintNumberedFrame(cCanvas& canvas, int left, int top, int side, unsigned number, sRgba color)
{
    // The white square is painted whole and then covered two pixels further in, so what stays
    // visible of it is the border.
    canvas.fillRect(left, top, left + side, top + side, kWhite);
    canvas.fillRect(left + 2, top + 2, left + side - 2, top + side - 2, color);
    const int pip = 4;
    const int gap = 2;
    // There is one gap fewer than there are pips: three pips take 3 * 6 - 2 = 16 pixels. A number
    // of 0 paints no pip.
    const int row = int(number) * (pip + gap) - gap;
    const int x0 = left + (side - row) / 2;
    // Puts the pips at side - 10 to side - 6 from the top, which leaves four pixels of colour
    // between them and the border.
    const int y0 = top + side - 4 - pip - 2;
    for (int i = 0; i < int(number); ++i)
        canvas.fillRect(x0 + i * (pip + gap), y0, x0 + i * (pip + gap) + pip, y0 + pip, kWhite);
}

// The picture made `factor` times smaller, each pixel the average of its square: the colours
// weighted by their cover, so that clear pixels darken no edge.
cCanvas scaleDown(const cCanvas& large, unsigned factor)
{
    // Whole squares only: a remainder at the right or bottom edge would be dropped. The icon is
    // painted at an exact multiple, so it loses nothing.
    const unsigned width = large.getWidth() / factor;
    const unsigned height = large.getHeight() / factor;
    cCanvas small(width, height, kClear);
    const unsigned count = factor * factor;
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x)
        {
            unsigned cover = 0;
            unsigned red = 0;
            unsigned green = 0;
            unsigned blue = 0;
            for (unsigned dy = 0; dy < factor; ++dy)
                for (unsigned dx = 0; dx < factor; ++dx)
                {
                    const sRgba c = large.get(int(x * factor + dx), int(y * factor + dy));
                    cover += c.a;
                    // Weighted by alpha, so a clear pixel adds nothing to the colour. At a factor
                    // of 4 the sum stays at or below 16 * 255 * 255, far inside an unsigned.
                    red += c.r * unsigned(c.a);
                    green += c.g * unsigned(c.a);
                    blue += c.b * unsigned(c.a);
                }
            // A square with no cover has no colour to average and would divide by zero; its pixel
            // stays clear.
            if (cover == 0)
                continue;
            // Colours are divided by the cover, alpha by the number of pixels, both rounded. With
            // 8 opaque pixels of red 200 and 8 clear ones, the cover is 2040, so red stays 200
            // while alpha becomes 2048 / 16 = 128.
            const auto average = [cover](unsigned sum) { return uint8_t((sum + cover / 2) / cover); };
            small.set(int(x), int(y),
                      {average(red), average(green), average(blue), uint8_t((cover + count / 2) / count)});
        }
    return small;
}

} // namespace

cCanvas makeIcon(unsigned side)
{
    // The design is drawn on 32 pixels; a larger icon is painted at four times its size and
    // averaged down, so that its edges are smooth.
    const unsigned factor = side > kIconSide ? 4 : 1;
    // For a side of 64 this is 256 pixels and a scale of 8. Icons of the design's size or smaller
    // are painted directly at their own size.
    const unsigned painted = side * factor;
    const float scale = float(painted) / float(kIconSide);
    const auto at = [scale](float value) { return value * scale; };
    // Rectangles take whole pixels, so their edges are rounded here; circles and triangles keep
    // the fraction through the helper above.
    const auto pixel = [scale](int value) { return int(std::lround(float(value) * scale)); };
    const int horizon = pixel(18);
    cCanvas icon(painted, painted, kClear);
    // A tile of evening sky over a meadow.
    icon.fillRoundedRect(0, 0, int(painted), int(painted), at(6.0f), {70, 142, 62, 255});
    // The sky replaces only pixels the rounded tile has covered, so its corners stay clear. The
    // blend gets lighter towards the horizon, and the meadow below keeps the tile's green.
    for (int y = 0; y < horizon; ++y)
        for (int x = 0; x < int(painted); ++x)
            if (icon.get(x, y).a != 0)
                icon.set(x, y, mix({64, 110, 180, 255}, {156, 190, 216, 255}, float(y) / float(horizon)));
    icon.fillCircle(float(painted) - at(8.0f), at(8.0f), at(3.5f), {250, 214, 92, 255});
    // A hut: walls, a steep roof and a door.
    icon.fillRect(pixel(10), pixel(16), pixel(23), pixel(27), {214, 180, 120, 255});
    // Painted after the walls and based one unit below their top, at 17 against 16, so that no sky
    // shows between them. The eaves reach three units past the walls on both sides.
    icon.fillTriangle(at(7.0f), at(17.0f), at(16.5f), at(6.0f), at(26.0f), at(17.0f), {150, 64, 40, 255});
    icon.fillRect(pixel(15), pixel(20), pixel(19), pixel(27), {74, 46, 30, 255});
    return factor == 1 ? icon : scaleDown(icon, factor);
}

cCanvas makeTestCard()
{
    const int width = int(kTestCardWidth);
    const int height = int(kTestCardHeight);
    cCanvas card(kTestCardWidth, kTestCardHeight, {26, 38, 54, 255});
    for (int x = 0; x < width; x += 32)
        card.fillRect(x, 0, x + 1, height, {62, 78, 98, 255});
    for (int y = 0; y < height; y += 32)
        card.fillRect(0, y, width, y + 1, {62, 78, 98, 255});

    // Eight colour bars across the middle, a grey ramp of sixteen steps below them.
    const sRgba bars[8] = {{235, 235, 235, 255}, {235, 225, 40, 255}, {40, 220, 225, 255}, {40, 200, 60, 255},
                           {210, 50, 200, 255},  {220, 45, 45, 255},  {40, 60, 215, 255},  {16, 16, 16, 255}};
    const int barWidth = 48;
    // Centres the eight bars, 384 pixels in all; the ramp below starts from the same left edge.
    const int barsLeft = (width - 8 * barWidth) / 2;
    for (int i = 0; i < 8; ++i)
        card.fillRect(barsLeft + i * barWidth, 128, barsLeft + (i + 1) * barWidth, 240, bars[i]);
    // Sixteen steps of 24 pixels are also 384 wide, so two steps lie under each bar.
    for (int i = 0; i < 16; ++i)
    {
        // Steps of 17 run exactly from 0 to 255, as 15 * 17 = 255.
        const uint8_t grey = uint8_t(i * 17);
        card.fillRect(barsLeft + i * 24, 240, barsLeft + (i + 1) * 24, 272, {grey, grey, grey, 255});
    }
    card.fillRing(float(width) / 2.0f, float(height) / 2.0f, 160.0f, 164.0f, kWhite);

    const float w = float(width);
    const float h = float(height);
    const float c = float(kCornerSize);
    // The corner triangles have their legs along the card's edges. The frame is painted after
    // them, so a corner's own colour begins two pixels in from the edge.
    card.fillTriangle(0.0f, 0.0f, c, 0.0f, 0.0f, c, kTopLeftCorner);
    card.fillTriangle(w, 0.0f, w - c, 0.0f, w, c, kTopRightCorner);
    card.fillTriangle(0.0f, h, c, h, 0.0f, h - c, kBottomLeftCorner);
    card.fillTriangle(w, h, w - c, h, w, h - c, kBottomRightCorner);

    // A frame of two pixels.
    card.fillRect(0, 0, width, 2, kWhite);
    card.fillRect(0, height - 2, width, height, kWhite);
    card.fillRect(0, 0, 2, height, kWhite);
    card.fillRect(width - 2, 0, width, height, kWhite);
    return card;
}

cCanvas makeFiller(bool right)
{
    const int width = int(kFillerWidth);
    const int height = int(kFillerHeight);
    cCanvas filler(kFillerWidth, kFillerHeight, kFillerDark);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Counts from the right edge for the right filler, so its stripes are the mirror image
            // of the left one's.
            const int column = right ? width - 1 - x : x;
            // Diagonal stripes 16 pixels wide: column 10 is dark at y 5, where the sum is 15, and
            // light at y 6, where it reaches 16.
            if ((column + y) / 16 % 2)
                filler.set(x, y, kFillerLight);
        }
    // The strip of four pixels lies on the right filler's left side and on the left filler's right
    // side.
    const int edge = right ? 0 : width - 4;
    filler.fillRect(edge, 0, edge + 4, height, kFillerEdge);
    return filler;
}

cCanvas makeSheet()
{
    const int side = int(kSheetFrameSide);
    cCanvas sheet(kSheetColumns * kSheetFrameSide, kSheetRows * kSheetFrameSide, kClear);
    // Frames fill the sheet row by row from the top left. The colour is looked up from 0 but the
    // pips count from 1, so the first frame shows one pip. The colour table needs an entry for
    // every frame.
    for (unsigned frame = 0; frame < kSheetFrameCount; ++frame)
        paintNumberedFrame(sheet, int(frame % kSheetColumns) * side, int(frame / kSheetColumns) * side, side, frame + 1,
                           kSheetFrameColors[frame]);
    return sheet;
}

cCanvas makeFolderFrame(unsigned number)
{
    cCanvas frame(kFolderFrameSide, kFolderFrameSide, kClear);
    // Numbers start at 1 here, and the colour is taken at number - 1. A 0 would wrap around and
    // read outside the table, as would a number past its end.
    paintNumberedFrame(frame, 0, 0, int(kFolderFrameSide), number, kFolderFrameColors[number - 1]);
    return frame;
}

cCanvas makeBarBackground()
{
    cCanvas background(kBarWidth, kBarHeight, kClear);
    background.fillRoundedRect(0, 0, int(kBarWidth), int(kBarHeight), 8.0f, {40, 34, 30, 255});
    // The trough reaches two pixels beyond the bar's rectangle on every side, so a dark edge
    // remains around a full bar.
    background.fillRoundedRect(kBarRect[0] - 2, kBarRect[1] - 2, kBarRect[2] + 2, kBarRect[3] + 2, 4.0f,
                               {14, 12, 10, 255});
    return background;
}

cCanvas makeBar()
{
    // The canvas has the background's size, clear outside the bar's rectangle, so the two line up
    // when laid at the same place.
    cCanvas bar(kBarWidth, kBarHeight, kClear);
    const int width = kBarRect[2] - kBarRect[0];
    for (int x = kBarRect[0]; x < kBarRect[2]; ++x)
    {
        // Each column has its own shade. The share starts at 0 and stops just short of 1, at
        // (width - 1) / width.
        const sRgba shade = mix({40, 150, 60, 255}, {150, 230, 90, 255}, float(x - kBarRect[0]) / float(width));
        bar.fillRect(x, kBarRect[1], x + 1, kBarRect[3], shade);
    }
    return bar;
}

cCanvas makeTextIcon()
{
    const int side = int(kTextIconSide);
    cCanvas icon(kTextIconSide, kTextIconSide, {255, 255, 255, 255});
    icon.fillRect(2, 2, side - 2, side - 2, kTextIconFill);
    icon.fillCircle(float(side) / 2, float(side) / 2, float(side) / 5, {240, 210, 40, 255});
    return icon;
}

cCanvas makeDebugBackground() { return cCanvas(1, 1, kWhite); }

cCanvas makeCursor(unsigned state)
{
    cCanvas cursor(kCursorSide, kCursorSide, kClear);
    const float tipX = float(kCursorTip[0]);
    const float tipY = float(kCursorTip[1]);
    cursor.fillTriangle(tipX, tipY, tipX, tipY + 24.0f, tipX + 17.0f, tipY + 17.0f, kCursorOutline);
    // A smaller triangle in the state's colour lies inside the first, which stays visible around
    // it as the outline. Both hang from the same tip, so the pointing spot is the same in every
    // state.
    cursor.fillTriangle(tipX + 1.5f, tipY + 3.5f, tipX + 1.5f, tipY + 20.5f, tipX + 13.5f, tipY + 16.0f,
                        kCursorStateColors[state]);
    return cursor;
}

cCanvas makeCursorArrow(unsigned arrow)
{
    const float centre = float(kCursorSide) / 2.0f;
    cCanvas cursor(kCursorSide, kCursorSide, kClear);
    cursor.fillCircle(centre, centre, 14.0f, kCursorOutline);
    // Up first, then clockwise in steps of 45 degrees; y grows downwards.
    const float angle = (-90.0f + 45.0f * float(arrow)) * 3.14159265f / 180.0f;
    // The direction as a unit vector: arrow 0 gives (0, -1), arrow 2 gives (1, 0).
    const float dx = std::cos(angle);
    const float dy = std::sin(angle);
    // The tip lies 11 pixels ahead of the centre; the base lies 5 behind it and 8 to either side
    // along the perpendicular (-dy, dx). Arrow 2 has its tip at (centre + 11, centre) and its base
    // corners at (centre - 5, centre + 8) and (centre - 5, centre - 8), all within the disc of
    // radius 14.
    cursor.fillTriangle(centre + dx * 11.0f, centre + dy * 11.0f, centre - dx * 5.0f - dy * 8.0f,
                        centre - dy * 5.0f + dx * 8.0f, centre - dx * 5.0f + dy * 8.0f, centre - dy * 5.0f - dx * 8.0f,
                        kWhite);
    return cursor;
}

cCanvas makeButtonFace(unsigned state, bool checked, unsigned faceWidth)
{
    const int width = int(faceWidth);
    const int height = int(kButtonFaceHeight);
    cCanvas face(faceWidth, kButtonFaceHeight, kClear);
    // A dark wooden rim around the face, its upper half lit.
    face.fillRoundedRect(0, 0, width, height, 9.0f, kDialogRim);
    // The state is used as an index, so it must be within the colour table. The rim stays visible
    // three pixels wide around this face.
    face.fillRoundedRect(3, 3, width - 3, height - 3, 7.0f, kButtonFaceColors[state]);
    face.fillRoundedRect(7, 5, width - 7, height / 2 - 2, 5.0f, scaled(kButtonFaceColors[state], kButtonTopLight));
    // The mark goes on last, over both the face and its lit half.
    if (checked)
        face.fillRect(kCheckMarkRect[0], kCheckMarkRect[1], kCheckMarkRect[2], kCheckMarkRect[3], kCheckMarkColor);
    return face;
}

cCanvas makeCheckFace(unsigned state, bool checked)
{
    // Asks for an unchecked face even when checked, because the tick is drawn here in a box of its
    // own in place of the plain mark.
    cCanvas face = makeButtonFace(state, false, kCheckFaceWidth);
    const auto [left, top, right, bottom] = kCheckBoxRect;
    face.fillRoundedRect(left, top, right, bottom, 3.0f, kDialogRim);
    face.fillRoundedRect(left + 2, top + 2, right - 2, bottom - 2, 2.0f, kDialogFill);
    if (checked)
    {
        // State 3 gets a grey tick; the other states share the normal colour.
        const sRgba tick = state == 3 ? sRgba{96, 96, 96, 255} : kCheckTickColor;
        // The short stroke runs down to the point (left + 10, bottom - 5), where the long one
        // starts, so the two join into one tick.
        face.fillLine(float(left + 5), float(top + 11), float(left + 10), float(bottom - 5), 2.2f, tick);
        face.fillLine(float(left + 10), float(bottom - 5), float(right - 4), float(top + 4), 2.2f, tick);
    }
    return face;
}

cCanvas makeCloud()
{
    const int side = int(kCloudSide);
    cCanvas cloud(kCloudSide, kCloudSide, kClear);
    cloud.fillRoundedRect(0, 0, side, side, 9.0f, kCloudRim);
    cloud.fillRoundedRect(3, 3, side - 3, side - 3, 7.0f, kCloudFill);
    return cloud;
}

cCanvas makeTrack()
{
    cCanvas track(kTrackWidth, kTrackHeight, kClear);
    track.fillRoundedRect(0, 0, int(kTrackWidth), int(kTrackHeight), 5.0f, {40, 34, 30, 255});
    track.fillRect(6, 5, int(kTrackWidth) - 6, 7, {120, 110, 100, 255});
    return track;
}

cCanvas makeSlider()
{
    cCanvas slider(kSliderWidth, kSliderHeight, kClear);
    slider.fillRoundedRect(0, 0, int(kSliderWidth), int(kSliderHeight), 4.0f, kSliderColor);
    return slider;
}

cCanvas makeStepButton(bool plus)
{
    const int side = int(kStepButtonSide);
    cCanvas button(kStepButtonSide, kStepButtonSide, kClear);
    button.fillRoundedRect(0, 0, side, side, 5.0f, {70, 110, 70, 255});
    // Both signs have this bar. The plus adds an upright one of the same length and thickness,
    // four pixels around the middle.
    button.fillRect(5, side / 2 - 2, side - 5, side / 2 + 2, {240, 240, 240, 255});
    if (plus)
        button.fillRect(side / 2 - 2, 5, side / 2 + 2, side - 5, {240, 240, 240, 255});
    return button;
}

cCanvas makePlate()
{
    cCanvas plate(kPlateWidth, kPlateHeight, kPlateBorder);
    plate.fillRect(4, 4, int(kPlateWidth) - 4, int(kPlateHeight) - 4, kPlateFill);
    return plate;
}

cCanvas makeGlow()
{
    const float centre = float(kGlowSide) / 2;
    cCanvas glow(kGlowSide, kGlowSide, kClear);
    // One pixel short of the edge, so the disc is not cut off by the canvas; the paler centre then
    // covers half of the canvas's half width.
    glow.fillCircle(centre, centre, centre - 1, {250, 200, 60, 255});
    glow.fillCircle(centre, centre, centre / 2, kGlowCentre);
    return glow;
}

cCanvas makeStripes()
{
    cCanvas stripes(kStripesWidth, kStripesHeight, {30, 90, 140, 255});
    // Along a row, six light pixels are followed by ten dark ones, moving one pixel left on each
    // row down. The pattern repeats every 16 pixels, so copies join without a seam only where the
    // size is a multiple of 16.
    for (int x = 0; x < int(kStripesWidth); ++x)
        for (int y = 0; y < int(kStripesHeight); ++y)
            if ((x + y) % 16 < 6)
                stripes.set(x, y, {200, 230, 250, 255});
    return stripes;
}

cCanvas makeFadeCover() { return cCanvas(kFadeSide, kFadeSide, {0, 0, 0, 255}); }

cCanvas makeLoaderPanel()
{
    const int width = int(kLoaderWidth);
    const int height = int(kLoaderHeight);
    cCanvas panel(kLoaderWidth, kLoaderHeight, kClear);
    // A board of planks in its frame, like the menu's title board, nails at the corners.
    panel.fillRoundedRect(0, 0, width, height, 14.0f, kLoaderFill);
    panel.fillRoundedRect(8, 8, width - 8, height - 8, 10.0f, {150, 104, 52, 255});
    // Ends three pixels higher than the darker board under it, which leaves a shaded strip along
    // the bottom.
    panel.fillRoundedRect(8, 8, width - 8, height - 11, 10.0f, kPanelParchment);
    // Two seams, at 42 to 44 and 76 to 78 pixels from the top, part the board into three planks.
    for (int seam = 1; seam < 3; ++seam)
        panel.fillRect(12, 8 + seam * 34, width - 12, 10 + seam * 34, {150, 104, 52, 255});
    panel.fillRect(20, 10, width - 20, 13, {228, 186, 120, 255});
    for (const int x : {18, width - 18})
        for (const int y : {18, height - 20})
            panel.fillCircle(float(x), float(y), 3.5f, kLoaderFill);
    return panel;
}

cCanvas makeLoaderBar(bool filled)
{
    const int width = int(kLoaderBarWidth);
    const int height = int(kLoaderBarHeight);
    // The same size for the full and the empty bar, so one can lie exactly over the other.
    cCanvas bar(kLoaderBarWidth, kLoaderBarHeight, filled ? kLoaderBarColor : kLoaderBarBack);
    // The filled bar shines along its top and darkens along its bottom; the empty one is a groove.
    const sRgba top = filled ? scaled(kLoaderBarColor, 1.15f) : scaled(kLoaderBarBack, 0.6f);
    const sRgba bottom = filled ? scaled(kLoaderBarColor, 0.75f) : scaled(kLoaderBarBack, 1.4f);
    bar.fillRect(0, 0, width, 4, top);
    bar.fillRect(0, height - 4, width, height, bottom);
    return bar;
}

cCanvas makeFrameSide()
{
    cCanvas side(kFrameThickness, kFrameSideHeight, kFrameColor);
    // The right half is darker along the whole height, so the picture has no change from top to
    // bottom.
    side.fillRect(int(kFrameThickness) / 2, 0, int(kFrameThickness), int(kFrameSideHeight), kFrameShade);
    return side;
}

cCanvas makeFrameStrip(bool bottom)
{
    // The bottom strip is twice as thick as the top one.
    const unsigned height = bottom ? 2 * kFrameThickness : kFrameThickness;
    cCanvas strip(kFrameStripWidth, height, kFrameColor);
    // A notch every strip width shows the repeat.
    strip.fillRect(0, 0, 4, int(height), kFrameShade);
    return strip;
}

cCanvas makePagePanel()
{
    cCanvas panel(kPagePanelWidth, kPagePanelHeight, kPagePanelBorder);
    panel.fillRect(6, 6, int(kPagePanelWidth) - 6, int(kPagePanelHeight) - 6, kPagePanelFill);
    return panel;
}

cCanvas makePagePicture(unsigned number)
{
    const float centre = float(kPagePictureSide) / 2;
    cCanvas picture(kPagePictureSide, kPagePictureSide, {250, 245, 230, 255});
    // Numbers other than 1 and 2, including 0, get the stone.
    switch (number)
    {
    case 1: // a house
        picture.fillRect(20, 44, 76, 86, {180, 90, 60, 255});
        // The roof's base lies two pixels below the top of the walls and overhangs them by eight
        // on both sides, so there is no gap between the two.
        picture.fillTriangle(12, 46, 84, 46, centre, 12, {120, 50, 40, 255});
        break;
    case 2: // a tree
        picture.fillRect(42, 56, 54, 88, {110, 70, 40, 255});
        // The crown reaches down to 68 and so covers the trunk's top, which starts at 56.
        picture.fillCircle(centre, 40, 28, {60, 150, 60, 255});
        break;
    default: // a stone
        picture.fillCircle(centre, 60, 30, {140, 140, 150, 255});
        break;
    }
    return picture;
}

cCanvas makeDialogBox(bool large)
{
    const int width = int(large ? kDialogBoxWidth : kDialogSmallWidth);
    const int height = int(large ? kDialogBoxHeight : kDialogSmallHeight);
    cCanvas box(unsigned(width), unsigned(height), kClear);
    // A frame of wood, lit along its top, nailed at the corners, around a field of parchment.
    constexpr sRgba wood = {150, 104, 56, 255};
    box.fillRoundedRect(0, 0, width, height, 16.0f, kDialogRim);
    box.fillRoundedRect(3, 3, width - 3, height - 3, 14.0f, wood);
    box.fillRect(16, 4, width - 16, 6, scaled(wood, 1.3f));
    // The layers from the edge inwards: three pixels of rim, seven of wood, two of rim again as an
    // inner line, then the field from pixel 12. Each is a whole shape covered by the next, so the
    // order must stay.
    box.fillRoundedRect(10, 10, width - 10, height - 10, 9.0f, kDialogRim);
    box.fillRoundedRect(12, 12, width - 12, height - 12, 8.0f, kDialogFill);
    for (const int x : {7, width - 7})
        for (const int y : {7, height - 7})
            box.fillCircle(float(x), float(y), 2.5f, kDialogRim);
    return box;
}

cCanvas makeDialogFade() { return cCanvas(kDialogFadeSide, kDialogFadeSide, kDialogFade); }

cCanvas makeField(bool active)
{
    cCanvas field(kFieldWidth, kFieldHeight, kClear);
    // Only the rim's colour tells an active field from an idle one; the shape is the same, so
    // changing between them moves nothing.
    field.fillRoundedRect(0, 0, int(kFieldWidth), int(kFieldHeight), 6.0f, active ? kFieldRimActive : kFieldRim);
    field.fillRoundedRect(2, 2, int(kFieldWidth) - 2, int(kFieldHeight) - 2, 5.0f, kFieldFill);
    return field;
}

cCanvas makeListItem(bool selected)
{
    cCanvas item(kItemWidth, kItemHeight, kClear);
    // Inset by one pixel on each side, so items set edge to edge show a clear gap of two pixels.
    item.fillRoundedRect(1, 1, int(kItemWidth) - 1, int(kItemHeight) - 1, 5.0f,
                         selected ? kItemSelectedColor : kItemColor);
    return item;
}

cCanvas makeListTrack()
{
    cCanvas track(kListTrackWidth, kListTrackHeight, kClear);
    track.fillRoundedRect(0, 0, int(kListTrackWidth), int(kListTrackHeight), 5.0f, {40, 34, 30, 255});
    // The groove runs down the track here, two pixels wide and six short of either end, where the
    // other track has it running across.
    track.fillRect(5, 6, 7, int(kListTrackHeight) - 6, {120, 110, 100, 255});
    return track;
}

cCanvas makeListSlider()
{
    cCanvas slider(kListSliderWidth, kListSliderHeight, kClear);
    slider.fillRoundedRect(0, 0, int(kListSliderWidth), int(kListSliderHeight), 4.0f, kListSliderColor);
    return slider;
}

cCanvas makeFramedPanel(unsigned width, unsigned height, sRgba frame, sRgba field)
{
    const int w = int(width);
    const int h = int(height);
    cCanvas panel(width, height, kClear);
    panel.fillRoundedRect(0, 0, w, h, 24.0f, frame);
    // The frame is eight pixels wide, so both sizes must be above 16 for a field to remain inside
    // it.
    panel.fillRoundedRect(8, 8, w - 8, h - 8, 18.0f, field);
    return panel;
}

} // namespace pictures
