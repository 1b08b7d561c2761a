/*
 * Builds the pictures of one interface folder as pairs of file name and canvas. The panel and the
 * button faces come from the shared makers makeFramedPanel and makeButtonFace; the medals, the
 * plate behind them and the trophy shelf are painted here from plain shapes, larger ones first, as
 * later fills cover earlier ones. The index of a medal or button state picks both the picture and
 * the name in its file name, so names and pictures must keep the same order.
 */
#include "tools/picture_maker/ContinuePictures.h"

#include "tools/picture_maker/Pictures.h"

#include <cstddef>
#include <iterator>

namespace pictures {

namespace {

const char* const kFolder = "game/interface/continue/";
constexpr sRgba kWood = {92, 60, 32, 255};

// A medal hanging from its ribbon; the last one is the empty socket of a level won without a medal.
cCanvas makeMedalPicture(size_t medal)
{
    // Both tables are read with the same index and need the same length; an index past their end
    // means the empty socket.
    static const sRgba kFaces[] = {{236, 190, 40, 255}, {204, 208, 218, 255}, {198, 122, 62, 255}};
    static const sRgba kRims[] = {{168, 118, 12, 255}, {128, 132, 146, 255}, {128, 70, 30, 255}};
    const float side = float(kContinueMedalSide);
    const float centre = side / 2.0f;
    cCanvas picture(kContinueMedalSide, kContinueMedalSide, kClear);
    if (medal >= std::size(kFaces))
    {
        // The same centre and radii, 30 and 36, as the medals below, so the socket matches their
        // outline.
        picture.fillRing(centre, centre + 8.0f, 30.0f, 36.0f, {150, 140, 120, 255});
        picture.fillCircle(centre, centre + 8.0f, 30.0f, {222, 210, 180, 255});
        return picture;
    }
    picture.fillTriangle(centre - 22.0f, 0.0f, centre - 6.0f, 0.0f, centre, 40.0f, {40, 80, 170, 255});
    picture.fillTriangle(centre + 22.0f, 0.0f, centre + 6.0f, 0.0f, centre, 40.0f, {170, 40, 50, 255});
    // A full disc in the rim colour; the face of radius 30 painted over it leaves a rim 6 wide.
    picture.fillCircle(centre, centre + 8.0f, 36.0f, kRims[medal]);
    picture.fillCircle(centre, centre + 8.0f, 30.0f, kFaces[medal]);
    picture.fillRing(centre, centre + 8.0f, 20.0f, 23.0f, kRims[medal]);
    // A five-pointed star of two triangles in the middle.
    picture.fillTriangle(centre, centre - 8.0f, centre + 10.0f, centre + 20.0f, centre - 10.0f, centre + 20.0f,
                         kRims[medal]);
    // Adds the two side points. Its lower tip falls inside the first triangle, so five points
    // show, not six. The star reaches at most 16 from the disc's centre and stays clear of the
    // ring that starts at 20.
    picture.fillTriangle(centre - 12.0f, centre + 4.0f, centre + 12.0f, centre + 4.0f, centre, centre + 16.0f,
                         kRims[medal]);
    return picture;
}

cCanvas makeMedalBack()
{
    const float centre = float(kContinueMedalBackSide) / 2.0f;
    cCanvas plate(kContinueMedalBackSide, kContinueMedalBackSide, kClear);
    // The smaller disc covers all but a wooden rim 6 wide.
    plate.fillCircle(centre, centre, centre - 1.0f, kWood);
    plate.fillCircle(centre, centre, centre - 7.0f, {232, 214, 170, 255});
    return plate;
}

cCanvas makeTrophyShelf()
{
    const int width = int(kContinueShelfWidth);
    const int height = int(kContinueShelfHeight);
    cCanvas shelf(kContinueShelfWidth, kContinueShelfHeight, kClear);
    shelf.fillRoundedRect(0, 0, width, height, 14.0f, {214, 192, 148, 255});
    shelf.fillRect(16, height - 18, width - 16, height - 10, kWood);
    return shelf;
}

} // namespace

std::vector<std::pair<std::string, cCanvas>> makeContinuePictures()
{
    // A std::string, since two plain character pointers cannot be joined with +.
    const std::string folder = kFolder;
    std::vector<std::pair<std::string, cCanvas>> list;
    list.emplace_back(folder + "panel.png",
                      makeFramedPanel(kContinuePanelWidth, kContinuePanelHeight, kWood, kContinuePanelFill));
    list.emplace_back(folder + "medal_back.png", makeMedalBack());
    list.emplace_back(folder + "trophies_back.png", makeTrophyShelf());
    // Runs over the names, not the faces: the first three names get the coloured medals and any
    // after them the socket.
    for (size_t medal = 0; medal < std::size(kContinueMedalNames); ++medal)
        list.emplace_back(folder + "medal_" + kContinueMedalNames[medal] + ".png", makeMedalPicture(medal));
    for (unsigned state = 0; state < kButtonStateCount; ++state)
        list.emplace_back(folder + "button_" + kButtonStateNames[state] + ".png",
                          makeButtonFace(state, false, kContinueButtonWidth));
    return list;
}

} // namespace pictures
