#pragma once

#include "tools/picture_maker/Canvas.h"
#include "tools/picture_maker/GroundPainter.h"
#include "tools/picture_maker/Pictures.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// The making-of screen's and the galleries' pictures: the making-of panel, the gallery panel, the
// gallery buttons' faces under ce/menu/making/, and the gallery images under ce/menu/gallery/:
// small views of the Meadow Vale seen from above as a level shows it, each with its subject (the
// sawmill, the well, a hut) in the middle as it looks in play.
namespace pictures {

constexpr unsigned kMakingPanelWidth = 560;
constexpr unsigned kMakingPanelHeight = 440;
constexpr unsigned kGalleryPanelWidth = 760;
constexpr unsigned kGalleryPanelHeight = 520;
constexpr unsigned kGalleryButtonWidth = 240;
constexpr unsigned kGalleryButtonHeight = 56;

// The gallery images: file name under ce/menu/gallery/ and size.
struct sGalleryImage
{
    const char* name;
    unsigned width;
    unsigned height;
};
constexpr sGalleryImage kGalleryImages[] = {{"mill.png", 400, 200}, {"well.png", 300, 300}, {"house.png", 300, 300}};
constexpr size_t kGalleryImageCount = sizeof(kGalleryImages) / sizeof(kGalleryImages[0]);

// Where a test looks: the panels' paper and the gallery buttons' normal and disabled faces.
constexpr sRgba kGalleryPaper = kPanelParchment;
constexpr sRgba kGalleryButtonFace = kButtonFaceColors[0];
constexpr sRgba kGalleryButtonDisabled = {100, 100, 100, 255};

// Each picture with its path under the data folder; `meadow` is the Meadow Vale's style
// (regions/meadow.ini).
std::vector<std::pair<std::string, cCanvas>> makeGalleryPictures(const sGroundStyle& meadow);

} // namespace pictures
