#pragma once

#include "tools/picture_maker/Pictures.h"

#include <cstddef>

// The guide's pictures: its panel, the bar behind the selected entry, the page buttons' faces and
// one illustration per guide page.
namespace pictures {

constexpr unsigned kGuidePanelWidth = 820;
constexpr unsigned kGuidePanelHeight = 580;
constexpr unsigned kGuideSelectionWidth = 240;
constexpr unsigned kGuideSelectionHeight = 40;
constexpr unsigned kPageButtonSide = 56;
constexpr unsigned kGuidePageWidth = 420;
constexpr unsigned kGuidePageHeight = 240;
// The pages as their files are named.
constexpr const char* kGuidePages[] = {"normal_01", "normal_02", "extra_01", "normal_03", "normal_04", "extra_02"};
constexpr size_t kGuidePageCount = sizeof(kGuidePages) / sizeof(kGuidePages[0]);

// Where a test looks: the panel's paper and each page's sky.
constexpr sRgba kGuidePaper = {232, 220, 188, 255};
constexpr sRgba kGuidePageSkies[kGuidePageCount] = {{150, 200, 236, 255}, {236, 196, 140, 255}, {200, 214, 232, 255},
                                                    {176, 214, 196, 255}, {226, 172, 150, 255}, {186, 196, 220, 255}};

cCanvas makeGuidePanel();
cCanvas makeGuideSelection();
// An arrow pointing left (previous) or right (next); state 0 to kButtonStateCount - 1.
cCanvas makePageButton(bool next, size_t state);
// Page 0 to kGuidePageCount - 1.
cCanvas makeGuidePage(size_t page);

} // namespace pictures
