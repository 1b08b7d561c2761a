#pragma once

#include "tools/picture_maker/Canvas.h"
#include "tools/picture_maker/Pictures.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// The making-of screen's and the galleries' pictures: the making-of panel, the gallery panel, the
// gallery buttons' faces under ce/menu/making/, and the gallery images under ce/menu/gallery/,
// each with a coloured mark in every corner.
namespace pictures {

constexpr unsigned kMakingPanelWidth = 560;
constexpr unsigned kMakingPanelHeight = 440;
constexpr unsigned kGalleryPanelWidth = 760;
constexpr unsigned kGalleryPanelHeight = 520;
constexpr unsigned kGalleryButtonWidth = 240;
constexpr unsigned kGalleryButtonHeight = 56;
// The side of a corner mark.
constexpr unsigned kCornerMarkSide = 20;

// The gallery images: file name under ce/menu/gallery/ and size.
struct sGalleryImage
{
    const char* name;
    unsigned width;
    unsigned height;
};
constexpr sGalleryImage kGalleryImages[] = {{"mill.png", 400, 200}, {"well.png", 300, 300}, {"house.png", 300, 300}};
constexpr size_t kGalleryImageCount = sizeof(kGalleryImages) / sizeof(kGalleryImages[0]);

// The corner marks, in the order top left, top right, bottom left, bottom right.
constexpr sRgba kCornerMarks[4] = {{220, 40, 40, 255}, {40, 180, 60, 255}, {40, 80, 220, 255}, {240, 210, 40, 255}};

// Where a test looks: the panels' paper, the gallery buttons' normal and disabled faces and each
// gallery image's sky.
constexpr sRgba kGalleryPaper = kPanelParchment;
constexpr sRgba kGalleryButtonFace = kButtonFaceColors[0];
constexpr sRgba kGalleryButtonDisabled = {100, 100, 100, 255};
constexpr sRgba kGallerySkies[kGalleryImageCount] = {{150, 196, 232, 255}, {236, 206, 150, 255}, {196, 210, 230, 255}};

// Each picture with its path under the data folder.
std::vector<std::pair<std::string, cCanvas>> makeGalleryPictures();

} // namespace pictures
