#include "tools/picture_maker/GalleryPictures.h"

#include "tools/picture_maker/Pictures.h"
#include "tools/picture_maker/VignettePainter.h"

namespace pictures {

namespace {

constexpr sRgba kFrame = {64, 40, 20, 255};
constexpr sRgba kDarkGalleryPaper = {196, 182, 148, 255};
constexpr sRgba kInk = {70, 56, 40, 255};
constexpr sRgba kButtonFaces[] = {kGalleryButtonFace, kButtonFaceColors[1], kButtonFaceColors[2],
                                  kGalleryButtonDisabled};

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

// Each scene keeps its subject below a band of trees along the top edge: the image screen writes the
// picture's title there in light lettering.

// The sawmill on the river's bank, its logs piled by the road that crosses the river on its bridge.
sVignette millScene()
{
    sVignette scene;
    scene.seed = 401;
    scene.rivers = {{0.80f, 0.76f, 0.1f}};
    scene.roads = {{{-0.05f, 0.86f}, {0.22f, 0.84f}, {0.46f, 0.89f}, {0.70f, 0.86f}, {0.92f, 0.88f}, {1.05f, 0.84f}}};
    scene.items = {
        {"tree", {0.04f, 0.34f}, 0.46f, false},  {"pine", {0.14f, 0.2f}, 0.34f, false},
        {"tree", {0.22f, 0.3f}, 0.36f, true},    {"tree", {0.33f, 0.16f}, 0.3f, false},
        {"pine", {0.5f, 0.19f}, 0.3f, false},    {"tree", {0.58f, 0.24f}, 0.34f, true},
        {"pine", {0.66f, 0.14f}, 0.26f, false},  {"tree", {0.94f, 0.36f}, 0.44f, true},
        {"tree", {0.12f, 0.66f}, 0.4f, false},   {"logs", {0.3f, 0.74f}, 0.18f, false},
        {"sawmill", {0.6f, 0.78f}, 0.5f, false}, {"worker", {0.4f, 0.97f}, 0.17f, false},
        {"bush", {0.14f, 0.98f}, 0.11f, false},
    };
    return scene;
}

// The well on a trodden square where two paths meet, a hut behind it and a worker drawing water.
sVignette wellScene()
{
    sVignette scene;
    scene.seed = 402;
    scene.roads = {{{-0.05f, 0.76f}, {0.3f, 0.74f}, {0.7f, 0.78f}, {1.05f, 0.74f}}, {{0.5f, 0.76f}, {0.56f, 1.05f}}};
    scene.items = {
        {"tree", {0.06f, 0.22f}, 0.3f, false},  {"pine", {0.2f, 0.14f}, 0.22f, false},
        {"tree", {0.34f, 0.2f}, 0.24f, true},   {"pine", {0.62f, 0.12f}, 0.2f, false},
        {"tree", {0.72f, 0.19f}, 0.25f, false}, {"tree", {0.92f, 0.24f}, 0.3f, true},
        {"hut", {0.22f, 0.46f}, 0.26f, false},  {"bush", {0.74f, 0.42f}, 0.09f, false},
        {"well", {0.52f, 0.7f}, 0.38f, false},  {"worker", {0.72f, 0.72f}, 0.14f, true},
        {"tree", {0.1f, 0.98f}, 0.3f, false},   {"boulder", {0.86f, 0.95f}, 0.08f, false},
    };
    return scene;
}

// A hut by the road with its woodpile, an oak shading it and a worker at its door.
sVignette houseScene()
{
    sVignette scene;
    scene.seed = 403;
    scene.roads = {{{-0.05f, 0.88f}, {0.3f, 0.86f}, {0.62f, 0.9f}, {1.05f, 0.84f}}};
    scene.items = {
        {"pine", {0.08f, 0.24f}, 0.28f, false}, {"tree", {0.22f, 0.17f}, 0.22f, true},
        {"tree", {0.46f, 0.13f}, 0.2f, false},  {"pine", {0.58f, 0.18f}, 0.22f, false},
        {"tree", {0.9f, 0.26f}, 0.3f, true},    {"hut", {0.48f, 0.78f}, 0.5f, false},
        {"logs", {0.82f, 0.76f}, 0.12f, false}, {"worker", {0.34f, 0.84f}, 0.14f, false},
        {"bush", {0.12f, 0.62f}, 0.1f, false},  {"stump", {0.84f, 0.99f}, 0.07f, false},
    };
    return scene;
}

// Per gallery image, in the order of kGalleryImages: its scene.
sVignette (*const kScenes[kGalleryImageCount])() = {millScene, wellScene, houseScene};

cCanvas makeGalleryImage(size_t image, const sGroundStyle& meadow)
{
    const sGalleryImage& size = kGalleryImages[image];
    return paintVignette(kScenes[image](), meadow, size.width, size.height);
}

} // namespace

std::vector<std::pair<std::string, cCanvas>> makeGalleryPictures(const sGroundStyle& meadow)
{
    std::vector<std::pair<std::string, cCanvas>> result;
    result.emplace_back("ce/menu/making/panel.png", makePanel(kMakingPanelWidth, kMakingPanelHeight));
    result.emplace_back("ce/menu/making/gallery_panel.png", makePanel(kGalleryPanelWidth, kGalleryPanelHeight));
    for (size_t state = 0; state < kButtonStateCount; ++state)
        result.emplace_back(std::string("ce/menu/making/gallery_") + kButtonStateNames[state] + ".png",
                            makeGalleryButton(state));
    for (size_t image = 0; image < kGalleryImageCount; ++image)
        result.emplace_back(std::string("ce/menu/gallery/") + kGalleryImages[image].name,
                            makeGalleryImage(image, meadow));
    return result;
}

} // namespace pictures
