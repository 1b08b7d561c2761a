/*
 * Paints the library hall and the glow of its lamp from plain shapes, the later ones covering the
 * earlier. Both are drawn small and brought to kPlaceScale in the last step, so the coordinates
 * here are in pixels before scaling.
 */
#include "tools/picture_maker/ResearchPictures.h"

#include "tools/picture_maker/ObjectLook.h"

namespace pictures {

namespace {

constexpr sRgba kWall = {214, 200, 170, 255};
constexpr sRgba kWallShade = {170, 154, 126, 255};
constexpr sRgba kDome = {70, 110, 150, 255};
constexpr sRgba kArch = {60, 44, 36, 255};
constexpr sRgba kBookColours[] = {{180, 40, 40, 255}, {40, 120, 60, 255}, {200, 160, 40, 255}};
constexpr sRgba kLamp = {255, 220, 120, 200};
constexpr sRgba kLampCore = {255, 248, 210, 255};

} // namespace

cCanvas makeLibrary()
{
    cCanvas library(kLibraryWidth, kLibraryHeight, kClear);
    // A whole circle, of which the wall and the cornice drawn after it leave only the upper part.
    library.fillCircle(36.0f, 24.0f, 16.0f, kDome);
    library.fillRect(6, 24, 66, 60, kWall);
    library.fillRect(2, 58, 70, 64, kWallShade);
    library.fillRect(4, 20, 68, 25, kWallShade);
    // Two arches of shelves either side of the door.
    for (const int left : {10, 48})
    {
        library.fillRoundedRect(left, 32, left + 14, 54, 6.0f, kArch);
        // Books 2 wide stand 3 apart, so the last ends at left + 13, inside the arch's 14.
        for (int shelf = 0; shelf < 3; ++shelf)
            for (int book = 0; book < 4; ++book)
                library.fillRect(left + 2 + book * 3, 38 + shelf * 6, left + 4 + book * 3, 42 + shelf * 6,
                                 kBookColours[(shelf + book) % 3]);
    }
    library.fillRoundedRect(29, 36, 43, 60, 7.0f, kArch);
    return finishObject(library, kPlaceScale);
}

cCanvas makeLibraryGlow()
{
    const float centre = float(kLibraryGlowSide) / 2.0f;
    cCanvas glow(kLibraryGlowSide, kLibraryGlowSide, kClear);
    glow.fillCircle(centre, centre, centre, kLamp);
    glow.fillCircle(centre, centre, centre / 2.0f, kLampCore);
    // Enlarged by the hall's own factor, so that the glow keeps its proportion to the door.
    return enlarge(glow, kPlaceScale);
}

} // namespace pictures
