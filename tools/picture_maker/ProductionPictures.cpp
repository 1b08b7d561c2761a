#include "tools/picture_maker/ProductionPictures.h"

#include "tools/picture_maker/ObjectLook.h"

#include <cmath>
#include <utility>
#include <vector>

namespace pictures {

namespace {

constexpr sRgba kPlank = {150, 104, 60, 255};
constexpr sRgba kPlankDark = {104, 70, 40, 255};
constexpr sRgba kRoof = {140, 52, 40, 255};
constexpr sRgba kRoofDark = {100, 36, 30, 255};
constexpr sRgba kSteel = {190, 196, 204, 255};
constexpr sRgba kLogBark = {110, 74, 42, 255};
constexpr sRgba kLogCut = {222, 188, 128, 255};
constexpr sRgba kSawdust = {206, 176, 120, 255};
constexpr sRgba kDrift = {128, 118, 100, 255};
constexpr sRgba kHull = {120, 70, 36, 255};
constexpr sRgba kDeck = {186, 142, 88, 255};
constexpr sRgba kSail = {236, 232, 216, 255};
constexpr sRgba kSoot = {60, 56, 52, 255};
constexpr sRgba kRope = {200, 176, 120, 255};
constexpr sRgba kHullPaint = {176, 60, 44, 255};

// The hull's outline on the slipway: its gunwale from the stern to the bow, its keel below.
constexpr float kSternX = 22.0f;
constexpr float kSternTop = 32.0f;
constexpr float kBowX = 96.0f;
constexpr float kBowTop = 24.0f;
constexpr float kKeelLeft = 32.0f;
constexpr float kKeelRight = 84.0f;
constexpr float kKeelY = 57.0f;

// The gunwale's height over the hull's length.
float gunwaleAt(float x) { return kSternTop + (kBowTop - kSternTop) * (x - kSternX) / (kBowX - kSternX); }

// The slipway: a ramp of planks sloping down toward the water on the right, the cradle's blocks
// on it under the keel.
void drawSlipway(cCanvas& yard, sRgba plank)
{
    yard.fillTriangle(4.0f, 62.0f, 108.0f, 66.0f, 108.0f, 74.0f, plank);
    yard.fillTriangle(4.0f, 62.0f, 108.0f, 74.0f, 4.0f, 70.0f, plank);
    yard.fillLine(4.0f, 62.5f, 108.0f, 66.5f, 0.8f, scaled(plank, 1.25f));
    yard.fillLine(4.0f, 70.0f, 108.0f, 74.0f, 1.2f, scaled(plank, 0.7f));
    for (int x = 24; x < 100; x += 16)
    {
        const float top = 62.0f + 4.0f * float(x - 4) / 104.0f;
        yard.fillRect(x, int(top) - 4, x + 6, int(top) + 1, scaled(plank, 0.8f));
    }
}

// The gantry's two posts and the beam over them, a rope hanging from it.
void drawGantry(cCanvas& yard)
{
    for (const int x : {10, 100})
    {
        yard.fillRect(x, 8, x + 5, 62, kPlankDark);
        yard.fillRect(x, 8, x + 2, 62, kPlank);
    }
    yard.fillRect(6, 6, 108, 12, kPlankDark);
    yard.fillRect(6, 6, 108, 8, kPlank);
    yard.fillLine(70.0f, 12.0f, 70.0f, 22.0f, 0.7f, kRope);
}

// The keel with the stem and the sternpost standing from its ends.
void drawKeel(cCanvas& yard, sRgba wood)
{
    yard.fillLine(kKeelLeft, kKeelY, kKeelRight, kKeelY, 2.0f, wood);
    yard.fillLine(kKeelRight, kKeelY, kBowX, kBowTop, 1.8f, wood);
    yard.fillLine(kKeelLeft, kKeelY, kSternX, kSternTop, 1.8f, wood);
}

// The ribs from the keel up to the gunwale, bellied outward.
void drawRibs(cCanvas& yard, sRgba wood)
{
    for (float x = kKeelLeft + 6.0f; x < kKeelRight; x += 8.0f)
    {
        const float belly = 44.0f;
        yard.fillLine(x, kKeelY, x - 3.0f, belly, 1.1f, wood);
        yard.fillLine(x - 3.0f, belly, x - 1.0f, gunwaleAt(x), 1.1f, wood);
    }
}

// The planked hull: its side, the seams of its strakes and the painted band under the gunwale.
void drawHull(cCanvas& yard)
{
    yard.fillTriangle(kSternX, kSternTop, kBowX, kBowTop, kKeelRight, kKeelY, kHull);
    yard.fillTriangle(kSternX, kSternTop, kKeelRight, kKeelY, kKeelLeft, kKeelY, kHull);
    for (float drop = 6.0f; drop < 30.0f; drop += 5.0f)
        yard.fillLine(kSternX + drop * 0.4f, kSternTop + drop, kBowX - drop * 0.4f, kBowTop + drop, 0.5f,
                      scaled(kHull, 0.75f));
    yard.fillLine(kSternX + 1.0f, kSternTop + 3.0f, kBowX - 1.0f, kBowTop + 3.0f, 1.6f, kHullPaint);
    yard.fillLine(kSternX, kSternTop, kBowX, kBowTop, 1.0f, scaled(kHull, 1.3f));
}

// The deck's rail and a mast standing over the gantry's beam, its sail furled on the yard.
void drawRigging(cCanvas& yard)
{
    yard.fillLine(kSternX + 2.0f, kSternTop - 3.0f, kBowX - 4.0f, kBowTop - 3.0f, 0.8f, kDeck);
    yard.fillRect(54, 0, 58, 30, kPlankDark);
    yard.fillRect(54, 0, 55, 30, kPlank);
    yard.fillRect(42, 14, 70, 18, kSail);
    yard.fillRect(42, 17, 70, 18, scaled(kSail, 0.8f));
    yard.fillLine(56.0f, 1.0f, kBowX - 2.0f, kBowTop - 2.0f, 0.5f, kRope);
}

} // namespace

cCanvas makeSawmill(unsigned level)
{
    cCanvas mill(kSawmillWidth, kSawmillHeight, kClear);
    // Plank walls, their foot in shade, the eave's shadow under the roof.
    mill.fillRect(8, 32, 88, 78, kPlank);
    for (int x = 16; x < 88; x += 12)
        mill.fillRect(x, 32, x + 2, 78, kPlankDark);
    mill.fillRect(8, 72, 88, 78, scaled(kPlank, 0.8f));
    mill.fillRect(8, 34, 88, 38, kPlankDark);
    // The roof, its left slope lit, its edge dark.
    mill.fillTriangle(2.0f, 34.0f, 94.0f, 34.0f, 48.0f, 8.0f, kRoof);
    mill.fillTriangle(2.0f, 34.0f, 48.0f, 34.0f, 48.0f, 8.0f, scaled(kRoof, 1.25f));
    mill.fillRect(2, 33, 94, 36, kRoofDark);
    // The open gate with the saw's bench inside.
    mill.fillRect(40, 54, 56, 78, kSoot);
    mill.fillRect(42, 56, 54, 78, kPlankDark);
    mill.fillRect(42, 66, 54, 69, kLogCut);
    if (level >= 2)
    {
        mill.fillTriangle(14.0f, 20.0f, 82.0f, 20.0f, 48.0f, 0.0f, kRoofDark);
        mill.fillTriangle(14.0f, 20.0f, 48.0f, 20.0f, 48.0f, 0.0f, kRoof);
        mill.fillRect(72, 4, 80, 22, kSoot);
        mill.fillRect(72, 4, 74, 22, scaled(kSoot, 1.6f));
    }
    return finishObject(mill, kBuildingScale);
}

cCanvas makeSawmillRuin()
{
    cCanvas ruin(kSawmillWidth, kSawmillHeight, kClear);
    ruin.fillRect(8, 52, 88, 78, kPlankDark);
    ruin.fillRect(8, 72, 88, 78, scaled(kPlankDark, 0.8f));
    ruin.fillRect(12, 40, 20, 78, kPlank);
    ruin.fillRect(70, 46, 78, 78, kPlank);
    ruin.fillTriangle(20.0f, 52.0f, 60.0f, 52.0f, 30.0f, 38.0f, kSoot);
    return finishObject(ruin, kBuildingScale);
}

cCanvas makeSawSheet()
{
    cCanvas sheet(kSawSide * kSawFrameCount, kSawSide, kClear);
    const float half = float(kSawSide) / 2.0f;
    for (unsigned frame = 0; frame < kSawFrameCount; ++frame)
    {
        const float centre = float(frame * kSawSide) + half;
        sheet.fillCircle(centre, half, 8.0f, kSteel);
        // Eight teeth, a quarter of a tooth's step further each frame.
        for (int tooth = 0; tooth < 8; ++tooth)
        {
            const float angle = (float(tooth) + float(frame) / float(kSawFrameCount)) * 3.14159265f / 4.0f;
            sheet.fillCircle(centre + std::cos(angle) * 9.5f, half + std::sin(angle) * 9.5f, 1.8f, kSteel);
        }
        sheet.fillCircle(centre, half, 2.5f, kSoot);
    }
    return enlarge(sheet, kBuildingScale);
}

cCanvas makeLogs()
{
    cCanvas logs(kLogsWidth, kLogsHeight, kClear);
    for (const auto& [x, y] : {std::pair{10.0f, 24.0f}, {24.0f, 24.0f}, {38.0f, 24.0f}, {17.0f, 12.0f}, {31.0f, 12.0f}})
    {
        logs.fillCircle(x, y, 7.0f, kLogBark);
        logs.fillCircle(x, y, 5.0f, kLogCut);
        // The year rings and the light on the cut's upper left.
        logs.fillRing(x, y, 2.5f, 3.2f, scaled(kLogCut, 0.8f));
        logs.fillCircle(x - 2.0f, y - 2.0f, 1.2f, scaled(kLogCut, 1.1f));
    }
    return finishObject(logs, kObstacleScale);
}

cCanvas makeSawdust()
{
    cCanvas dust(kLogsWidth, kLogsHeight, kClear);
    dust.fillCircle(16.0f, 24.0f, 6.0f, kSawdust);
    dust.fillCircle(30.0f, 26.0f, 5.0f, kSawdust);
    dust.fillCircle(15.0f, 22.0f, 2.5f, scaled(kSawdust, 1.12f));
    return finishObject(dust, kObstacleScale);
}

cCanvas makePier(bool blocked)
{
    cCanvas pier(kPierWidth, kPierHeight, kClear);
    pier.fillRect(0, 12, int(kPierWidth), 28, kPlank);
    pier.fillRect(0, 12, int(kPierWidth), 14, scaled(kPlank, 1.2f));
    pier.fillRect(0, 25, int(kPierWidth), 28, scaled(kPlank, 0.75f));
    for (int x = 10; x < int(kPierWidth); x += 20)
    {
        pier.fillRect(x, 12, x + 2, 28, kPlankDark);
        pier.fillRect(x - 2, 8, x + 4, 12, kPlankDark);
        pier.fillRect(x - 2, 28, x + 4, 32, kPlankDark);
    }
    if (blocked)
        for (int log = 0; log < 5; ++log)
        {
            const float x = 20.0f + float(log) * 26.0f;
            pier.fillTriangle(x - 12.0f, 30.0f, x + 14.0f, 14.0f, x + 16.0f, 20.0f, kDrift);
            pier.fillTriangle(x - 12.0f, 30.0f, x + 14.0f, 14.0f, x + 14.0f, 17.0f, scaled(kDrift, 1.25f));
        }
    return finishObject(pier, kObstacleScale);
}

cCanvas makeCargoShip()
{
    cCanvas ship(kCargoShipWidth, kCargoShipHeight, kClear);
    ship.fillRoundedRect(6, 12, 110, 44, 14.0f, kHull);
    ship.fillTriangle(104.0f, 14.0f, 104.0f, 42.0f, 119.0f, 28.0f, kHull);
    ship.fillRoundedRect(12, 16, 104, 40, 10.0f, kDeck);
    // The deck's planks and the hatch.
    for (int y = 21; y < 38; y += 5)
        ship.fillRect(16, y, 100, y + 1, scaled(kDeck, 0.82f));
    ship.fillRect(54, 20, 66, 36, kHull);
    ship.fillRect(56, 22, 64, 34, scaled(kHull, 0.7f));
    // Two sails furled on their yards, lit on the upper side.
    ship.fillRect(40, 4, 46, 52, kSail);
    ship.fillRect(40, 4, 42, 52, scaled(kSail, 0.8f));
    ship.fillRect(72, 8, 77, 48, kSail);
    ship.fillRect(72, 8, 74, 48, scaled(kSail, 0.8f));
    return finishObject(ship, kObstacleScale);
}

cCanvas makeMooredShip(eMooredShip kind)
{
    cCanvas ship(kCargoShipWidth, kCargoShipHeight, kClear);
    const bool galleon = kind == eMooredShip::Galleon;
    const bool sloop = kind == eMooredShip::Sloop;
    const sRgba hull = galleon ? scaled(kHull, 0.7f) : sloop ? scaled(kHull, 1.25f) : kHull;
    // Every form fills the cargo ship's outline, so that its click area fits.
    ship.fillRoundedRect(6, 12, 110, 44, 14.0f, hull);
    ship.fillTriangle(104.0f, 14.0f, 104.0f, 42.0f, 119.0f, 28.0f, hull);
    ship.fillRoundedRect(12, 16, 104, 40, 10.0f, kDeck);
    for (int y = 21; y < 38; y += 5)
        ship.fillRect(16, y, 100, y + 1, scaled(kDeck, 0.82f));
    if (galleon)
    {
        // A raised stern castle with a gilt rail.
        ship.fillRect(10, 16, 30, 40, scaled(hull, 1.2f));
        ship.fillRect(10, 16, 30, 18, {210, 170, 70, 255});
    }
    if (sloop)
    {
        // A boom along the deck from its one mast, a coil of rope at the bow.
        ship.fillRect(20, 27, 56, 29, scaled(hull, 0.8f));
        ship.fillCircle(92.0f, 28.0f, 5.0f, scaled(kDeck, 0.7f));
    }
    // Furled sails on their yards, lit on the upper side: one, two or three masts.
    const std::vector<int> masts = sloop     ? std::vector<int>{56}
                                   : galleon ? std::vector<int>{38, 62, 86}
                                             : std::vector<int>{40, 72};
    for (const int x : masts)
    {
        ship.fillRect(x, 4, x + 6, 52, kSail);
        ship.fillRect(x, 4, x + 2, 52, scaled(kSail, 0.8f));
    }
    if (!galleon && !sloop)
        ship.fillRect(54, 20, 66, 36, hull);
    return finishObject(ship, kObstacleScale);
}

cCanvas makeMooring(eMooredShip kind)
{
    cCanvas pier(kPierWidth, kPierHeight, kClear);
    const int end = kind == eMooredShip::Sloop ? 100 : int(kPierWidth);
    const int top = kind == eMooredShip::Galleon ? 6 : 12;
    const int bottom = kind == eMooredShip::Galleon ? 34 : 28;
    pier.fillRect(0, top, end, bottom, kPlank);
    pier.fillRect(0, top, end, top + 2, scaled(kPlank, 1.2f));
    pier.fillRect(0, bottom - 3, end, bottom, scaled(kPlank, 0.75f));
    // Planks across, posts along both sides.
    for (int x = 4; x < end; x += kind == eMooredShip::Galleon ? 8 : 6)
        pier.fillRect(x, top, x + 1, bottom, scaled(kPlank, 0.85f));
    for (int x = 10; x < end; x += kind == eMooredShip::Caravel ? 30 : 24)
    {
        pier.fillRect(x - 2, top - 4, x + 4, top, kPlankDark);
        pier.fillRect(x - 2, bottom, x + 4, bottom + 4, kPlankDark);
    }
    switch (kind)
    {
    case eMooredShip::Caravel:
        // A bollard at the jetty's end.
        pier.fillCircle(float(end) - 8.0f, 20.0f, 5.0f, kPlankDark);
        pier.fillCircle(float(end) - 9.0f, 19.0f, 2.5f, scaled(kPlank, 1.2f));
        break;
    case eMooredShip::Galleon:
        // Crates waiting on the stage.
        for (const int x : {30, 44, 96})
        {
            pier.fillRect(x, 10, x + 12, 22, kDeck);
            pier.fillRect(x, 10, x + 12, 12, scaled(kDeck, 1.15f));
            pier.fillRect(x + 5, 10, x + 7, 22, scaled(kDeck, 0.7f));
        }
        break;
    case eMooredShip::Sloop:
        // A rowing boat tied beyond the landing.
        pier.fillRoundedRect(108, 12, 150, 28, 8.0f, kHull);
        pier.fillRoundedRect(112, 15, 146, 25, 5.0f, scaled(kDeck, 0.9f));
        pier.fillRect(126, 15, 129, 25, kHull);
        pier.fillLine(100.0f, 20.0f, 110.0f, 20.0f, 0.6f, kPlankDark);
        break;
    }
    return finishObject(pier, kObstacleScale);
}

cCanvas makeShipyard(unsigned level)
{
    cCanvas yard(kShipyardWidth, kShipyardHeight, kClear);
    drawSlipway(yard, kPlank);
    drawGantry(yard);
    if (level >= 2)
        drawHull(yard);
    else
        drawRibs(yard, kDeck);
    drawKeel(yard, kPlankDark);
    if (level >= 3)
        drawRigging(yard);
    return finishObject(yard, kBuildingScale);
}

cCanvas makeShipyardRuin()
{
    cCanvas ruin(kShipyardWidth, kShipyardHeight, kClear);
    drawSlipway(ruin, kPlankDark);
    // One post still stands; the other lies across the ramp with the beam.
    ruin.fillRect(10, 28, 15, 64, kPlankDark);
    ruin.fillLine(30.0f, 68.0f, 104.0f, 44.0f, 2.6f, kPlankDark);
    drawKeel(ruin, kSoot);
    for (float x = kKeelLeft + 6.0f; x < kKeelRight; x += 16.0f)
        ruin.fillLine(x, kKeelY, x - 3.0f, 44.0f, 1.1f, kSoot);
    return finishObject(ruin, kBuildingScale);
}

} // namespace pictures
