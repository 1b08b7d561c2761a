#include "tools/picture_maker/GalleryPictures.h"

#include "tools/picture_maker/Pictures.h"

namespace pictures {

namespace {

constexpr sRgba kFrame = {64, 40, 20, 255};
constexpr sRgba kDarkGalleryPaper = {196, 182, 148, 255};
constexpr sRgba kInk = {70, 56, 40, 255};
constexpr sRgba kButtonFaces[] = {kGalleryButtonFace, kButtonFaceColors[1], kButtonFaceColors[2], kGalleryButtonDisabled};
// Per gallery image: its ground.
constexpr sRgba kGrounds[kGalleryImageCount] = {{96, 150, 70, 255}, {150, 120, 80, 255}, {110, 140, 90, 255}};

int side(unsigned length) { return int(length); }

// A framed sheet of paper with a band under the title.
cCanvas makePanel(unsigned width, unsigned height)
{
    cCanvas canvas = makeFramedPanel(width, height, kFrame, kGalleryPaper);
    canvas.fillRect(40, 78, side(width) - 40, 84, kDarkGalleryPaper);
    return canvas;
}

// A rounded plaque with a small picture frame on its left.
cCanvas makeGalleryButton(size_t state)
{
    const int w = side(kGalleryButtonWidth);
    const int h = side(kGalleryButtonHeight);
    cCanvas canvas(kGalleryButtonWidth, kGalleryButtonHeight, kClear);
    canvas.fillRoundedRect(0, 0, w, h, 14.0f, kFrame);
    canvas.fillRoundedRect(4, 4, w - 4, h - 4, 10.0f, kButtonFaces[state]);
    canvas.fillRect(14, 12, 50, h - 12, kGalleryPaper);
    canvas.fillTriangle(18.0f, float(h - 16), 32.0f, 20.0f, 46.0f, float(h - 16), kInk);
    return canvas;
}

// A landscape sketch: sky, ground, a building in the middle, and a mark in every corner.
cCanvas makeGalleryImage(size_t image)
{
    const sGalleryImage& size = kGalleryImages[image];
    const int w = side(size.width);
    const int h = side(size.height);
    cCanvas canvas(size.width, size.height, kGallerySkies[image]);
    canvas.fillRect(0, h * 2 / 3, w, h, kGrounds[image]);
    const int centre = w / 2;
    canvas.fillRect(centre - 40, h / 3, centre + 40, h * 2 / 3 + 10, kDarkGalleryPaper);
    canvas.fillTriangle(float(centre - 52), float(h / 3), float(centre), float(h / 6), float(centre + 52), float(h / 3),
                        kInk);
    const int mark = side(kCornerMarkSide);
    canvas.fillRect(0, 0, mark, mark, kCornerMarks[0]);
    canvas.fillRect(w - mark, 0, w, mark, kCornerMarks[1]);
    canvas.fillRect(0, h - mark, mark, h, kCornerMarks[2]);
    canvas.fillRect(w - mark, h - mark, w, h, kCornerMarks[3]);
    return canvas;
}

} // namespace

std::vector<std::pair<std::string, cCanvas>> makeGalleryPictures()
{
    std::vector<std::pair<std::string, cCanvas>> result;
    result.emplace_back("ce/menu/making/panel.png", makePanel(kMakingPanelWidth, kMakingPanelHeight));
    result.emplace_back("ce/menu/making/gallery_panel.png", makePanel(kGalleryPanelWidth, kGalleryPanelHeight));
    for (size_t state = 0; state < kButtonStateCount; ++state)
        result.emplace_back(std::string("ce/menu/making/gallery_") + kButtonStateNames[state] + ".png",
                            makeGalleryButton(state));
    for (size_t image = 0; image < kGalleryImageCount; ++image)
        result.emplace_back(std::string("ce/menu/gallery/") + kGalleryImages[image].name, makeGalleryImage(image));
    return result;
}

} // namespace pictures
