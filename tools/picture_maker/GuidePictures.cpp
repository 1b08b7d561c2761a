/*
 * Paints the guide's panel, its selection bar and its page buttons from plain filled shapes. Each
 * function starts from a cleared canvas of the header's size and layers shapes on it, so later
 * ones lie over earlier ones. They share only the constants below and can be called in any order.
 */
#include "tools/picture_maker/GuidePictures.h"

namespace pictures {

namespace {

constexpr sRgba kBinding = {92, 58, 34, 255};
constexpr sRgba kSelection = {255, 226, 120, 120};
constexpr sRgba kButtonFaces[kButtonStateCount] = {
    {70, 110, 60, 255}, {92, 140, 78, 255}, {52, 84, 44, 255}, {128, 128, 128, 255}};
constexpr sRgba kArrow = {245, 240, 220, 255};

int side(unsigned length) { return int(length); }

} // namespace

cCanvas makeGuidePanel()
{
    const int width = side(kGuidePanelWidth);
    const int height = side(kGuidePanelHeight);
    cCanvas canvas(kGuidePanelWidth, kGuidePanelHeight, kClear);
    canvas.fillRoundedRect(0, 0, width, height, 24.0f, kBinding);
    canvas.fillRoundedRect(10, 10, width - 10, height - 10, 18.0f, kGuidePaper);
    // The fold between the list and the page.
    canvas.fillRect(290, 40, 294, height - 100, kBinding);
    return canvas;
}

cCanvas makeGuideSelection()
{
    cCanvas canvas(kGuideSelectionWidth, kGuideSelectionHeight, kClear);
    canvas.fillRoundedRect(0, 0, side(kGuideSelectionWidth), side(kGuideSelectionHeight), 10.0f, kSelection);
    return canvas;
}

// `state` indexes kButtonFaces directly, so it must stay below kButtonStateCount. The arrow
// mirrors about the middle: on 56 pixels the tip is at x 42 for next and 14 for previous.
cCanvas makePageButton(bool next, size_t state)
{
    const float edge = float(kPageButtonSide);
    cCanvas canvas(kPageButtonSide, kPageButtonSide, kClear);
    canvas.fillCircle(edge / 2.0f, edge / 2.0f, edge / 2.0f, kButtonFaces[state]);
    const float tip = next ? edge * 0.75f : edge * 0.25f;
    const float back = next ? edge * 0.35f : edge * 0.65f;
    canvas.fillTriangle(tip, edge / 2.0f, back, edge * 0.25f, back, edge * 0.75f, kArrow);
    return canvas;
}

} // namespace pictures
