#pragma once

#include "tools/picture_maker/Pictures.h"

#include <cstddef>

// The guide's pictures: its panel, the bar behind the selected entry and the page buttons' faces
// (each level's page picture is its vignette's, see VignetteFiles.h).
namespace pictures {

constexpr unsigned kGuidePanelWidth = 820;
constexpr unsigned kGuidePanelHeight = 580;
constexpr unsigned kGuideSelectionWidth = 240;
constexpr unsigned kGuideSelectionHeight = 40;
constexpr unsigned kPageButtonSide = 56;
// A level's page picture.
constexpr unsigned kGuidePageWidth = 420;
constexpr unsigned kGuidePageHeight = 240;
// Where a test looks: the panel's paper.
constexpr sRgba kGuidePaper = kPanelParchment;

cCanvas makeGuidePanel();
cCanvas makeGuideSelection();
// An arrow pointing left (previous) or right (next); state 0 to kButtonStateCount - 1.
cCanvas makePageButton(bool next, size_t state);

} // namespace pictures
