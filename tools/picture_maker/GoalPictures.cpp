/*
 * Paints the goal panel's pictures from layered shapes. Apart from the full bar, each picture
 * fills its outer shape first and lays a smaller one inside it, so that the uncovered edge serves
 * as the border. The functions share no state and may be called in any order.
 */
#include "tools/picture_maker/GoalPictures.h"

namespace pictures {

namespace {

// Both arrays go by makeGoalMedal's index, so their entries must keep the same order: gold,
// silver, bronze.
constexpr sRgba kMedalColours[] = {{236, 190, 40, 255}, {196, 200, 210, 255}, {196, 124, 64, 255}};
constexpr sRgba kMedalRims[] = {{170, 120, 20, 255}, {120, 124, 136, 255}, {130, 74, 34, 255}};

} // namespace

cCanvas makeGoalPanel()
{
    cCanvas panel(kGoalPanelWidth, kGoalPanelHeight, kClear);
    // Opaque: the ground's moving cloud shadows must not show through.
    panel.fillRoundedRect(0, 0, int(kGoalPanelWidth), int(kGoalPanelHeight), 14.0f, {92, 64, 36, 255});
    panel.fillRoundedRect(4, 4, int(kGoalPanelWidth) - 4, int(kGoalPanelHeight) - 4, 11.0f, {238, 222, 184, 255});
    // The band the goal lines run in.
    panel.fillRoundedRect(8, 46, int(kGoalPanelWidth) - 8, int(kGoalPanelHeight) - 8, 6.0f, {222, 202, 160, 255});
    return panel;
}

cCanvas makeGoalBar(bool full)
{
    cCanvas bar(kGoalBarWidth, kGoalBarHeight, kClear);
    if (full)
    {
        // The same size and corner radius as the empty strip, so that it covers that strip when
        // drawn over it.
        bar.fillRoundedRect(0, 0, int(kGoalBarWidth), int(kGoalBarHeight), 5.0f, {70, 150, 60, 255});
        bar.fillRect(3, 2, int(kGoalBarWidth) - 3, 4, {130, 200, 110, 255});
    }
    else
    {
        bar.fillRoundedRect(0, 0, int(kGoalBarWidth), int(kGoalBarHeight), 5.0f, {60, 44, 28, 255});
        bar.fillRoundedRect(2, 2, int(kGoalBarWidth) - 2, int(kGoalBarHeight) - 2, 4.0f, {120, 100, 76, 255});
    }
    return bar;
}

cCanvas makeGoalMedal(size_t index)
{
    cCanvas medal(kGoalMedalSide, kGoalMedalSide, kClear);
    const float centre = float(kGoalMedalSide) / 2.0f;
    // The index is not checked and must be below 3. Radii of 10.5 and 8 leave a rim 2.5 pixels
    // wide.
    medal.fillCircle(centre, centre, centre - 0.5f, kMedalRims[index]);
    medal.fillCircle(centre, centre, centre - 3.0f, kMedalColours[index]);
    medal.fillTriangle(centre, 5.0f, centre + 4.0f, 14.0f, centre - 4.0f, 14.0f, kMedalRims[index]);
    return medal;
}

cCanvas makeGoalMark(bool done)
{
    cCanvas mark(kGoalMarkSide, kGoalMarkSide, kClear);
    const float centre = float(kGoalMarkSide) / 2.0f;
    mark.fillCircle(centre, centre, centre - 0.5f, {92, 64, 36, 255});
    mark.fillCircle(centre, centre, centre - 2.0f, done ? sRgba{90, 170, 70, 255} : sRgba{250, 244, 226, 255});
    if (done)
        mark.fillTriangle(3.0f, 6.0f, 5.5f, 9.5f, 9.5f, 3.0f, {250, 250, 250, 255});
    return mark;
}

} // namespace pictures
