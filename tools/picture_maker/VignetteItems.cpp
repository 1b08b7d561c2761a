/*
 * Ties the kind names that vignette files use to the functions that draw them and to the light
 * they give off. One constant table holds all of it, and the public functions only read that
 * table, so a new kind needs a single row to become known to the file reader and the painter
 * alike. A drawn picture is trimmed to its visible pixels before it is handed out, which lets the
 * painter scale it by its height and stand it on its bottom row. Nothing is kept between calls:
 * asking for the same kind twice draws it twice.
 */
#include "tools/picture_maker/VignetteItems.h"

#include "tools/picture_maker/BuildingPictures.h"
#include "tools/picture_maker/CampPictures.h"
#include "tools/picture_maker/CharacterPictures.h"
#include "tools/picture_maker/DressingPictures.h"
#include "tools/picture_maker/EnemyPictures.h"
#include "tools/picture_maker/ExtraObjectPictures.h"
#include "tools/picture_maker/FigurePictures.h"
#include "tools/picture_maker/HolderPictures.h"
#include "tools/picture_maker/MarketPictures.h"
#include "tools/picture_maker/NpcPictures.h"
#include "tools/picture_maker/ObjectLook.h"
#include "tools/picture_maker/ObstaclePictures.h"
#include "tools/picture_maker/ProductionPictures.h"
#include "tools/picture_maker/ResearchPictures.h"

#include <algorithm>
#include <stdexcept>

namespace pictures {

namespace {

// Where kWorkerRunDirections faces the viewer, and the warrior among kCharacterKinds.
constexpr size_t kFacingViewer = 4;
constexpr size_t kWarrior = 2;

// The first of a sheet's frames, `count` of them side by side.
cCanvas firstFrame(const cCanvas& sheet, unsigned count)
{
    // A sheet 240 pixels wide with 4 frames gives a canvas 60 wide. The whole sheet is then drawn
    // at the origin, and the narrow canvas keeps just the leftmost frame. The count must not be
    // zero and has to match the sheet, or the cut runs through a figure.
    const unsigned width = sheet.getWidth() / count;
    cCanvas frame(width, sheet.getHeight(), kClear);
    frame.drawOver(sheet, 0, 0);
    return frame;
}

// A figure's first frame, lit and outlined as the objects are.
cCanvas figure(const cCanvas& sheet, unsigned count) { return finishObject(firstFrame(sheet, count), 1.0f); }

// A wizard's tower: a round tower of grey stone narrowing upward under a pointed violet roof,
// its windows lit, a star on the roof's tip.
cCanvas makeWizardTower()
{
    constexpr sRgba kStone = {138, 136, 150, 255};
    constexpr sRgba kStoneShade = {104, 100, 118, 255};
    constexpr sRgba kRoof = {92, 58, 140, 255};
    constexpr sRgba kRoofShade = {66, 40, 104, 255};
    constexpr sRgba kWindow = {255, 214, 120, 255};
    constexpr sRgba kDoor = {70, 48, 34, 255};
    constexpr sRgba kStar = {255, 240, 150, 255};
    constexpr float kCentre = 30.0f;
    cCanvas tower(60, 150, kClear);
    // Two triangles make the tapering wall, 36 pixels wide at the foot (12 to 48) and 24 at the
    // top (18 to 42). The shade goes over its right part, so it has to come after them.
    tower.fillTriangle(12.0f, 146.0f, 48.0f, 146.0f, 18.0f, 52.0f, kStone);
    tower.fillTriangle(48.0f, 146.0f, 42.0f, 52.0f, 18.0f, 52.0f, kStone);
    tower.fillTriangle(kCentre + 4.0f, 146.0f, 48.0f, 146.0f, 42.0f, 52.0f, kStoneShade);
    // This band is wider than the wall's top and hides where wall and roof meet; the roof, drawn
    // next, covers its upper rows.
    tower.fillRect(14, 50, 46, 56, kStoneShade);
    // The eaves run from 8 to 52, ten pixels past the wall's top on either side. The second
    // triangle darkens the half right of the centre line.
    tower.fillTriangle(8.0f, 52.0f, 52.0f, 52.0f, kCentre, 8.0f, kRoof);
    tower.fillTriangle(kCentre, 52.0f, 52.0f, 52.0f, kCentre, 8.0f, kRoofShade);
    // The windows take rows 66 to 78 and 96 to 108, both clear of the door that begins at 128.
    for (const int top : {66, 96})
        tower.fillRoundedRect(int(kCentre) - 4, top, int(kCentre) + 4, top + 12, 4.0f, kWindow);
    tower.fillRoundedRect(int(kCentre) - 6, 128, int(kCentre) + 6, 146, 6.0f, kDoor);
    // Centred at row 7 with radius 4, the star covers the roof's tip at row 8, so it is drawn
    // last.
    tower.fillCircle(kCentre, 7.0f, 4.0f, kStar);
    return finishObject(tower, 1.0f);
}

constexpr sRgba kFireGlow = {255, 172, 70, 255};
constexpr sRgba kCrystalGlow = {150, 224, 255, 255};
constexpr sRgba kGhostGlow = {216, 232, 255, 255};

// One row of the table. Since make is a plain function pointer, a lambda in a row cannot capture
// anything; arguments such as a building's level are written into its body. Whether the maker's
// result still goes through finishObject is also decided in the row.
struct sKind
{
    const char* name;
    cCanvas (*make)();
    // A row without a colour keeps the clear one, whose zero alpha tells the painter that there is
    // no light to add.
    sRgba glow = kClear;
};

// In the order of README.md.
const sKind kKinds[] = {
    {"hut", [] { return makeHut(2, false); }},
    {"small_hut", [] { return makeHut(1, false); }},
    {"hut_ruined", [] { return makeHut(1, true); }},
    {"store", [] { return makeStore(false); }},
    {"store_ruined", [] { return makeStore(true); }},
    {"site", makeSite},
    {"well", [] { return makeWell(false); }},
    {"well_ruined", [] { return makeWell(true); }},
    {"sawmill", [] { return finishObject(makeSawmill(2), 1.0f); }},
    {"sawmill_ruined", [] { return finishObject(makeSawmillRuin(), 1.0f); }},
    {"logs", [] { return finishObject(makeLogs(), 1.0f); }},
    {"market", [] { return makeMarket(2); }},
    {"market_ruined", makeMarketRuin},
    {"library", makeLibrary},
    {"wizard_tower", makeWizardTower, kFireGlow},
    {"counting_house", [] { return finishObject(makeCountingHouse(), 1.0f); }},
    {"toll_post", [] { return finishObject(makeTollPost(true), 1.0f); }},
    {"beacon", [] { return finishObject(makeBeacon(2), 1.0f); }, kFireGlow},
    {"beacon_ruined", [] { return finishObject(makeBeacon(0), 1.0f); }},
    {"lighthouse", [] { return finishObject(makeLighthouse(2), 1.0f); }, kFireGlow},
    {"pier", [] { return finishObject(makePier(false), 1.0f); }},
    {"ship", makeCargoShip},
    {"shipyard", [] { return makeShipyard(2); }},
    {"tree", makeOak},
    {"pine", [] { return finishObject(makeTree(), 1.0f); }},
    {"bush", makeBush},
    // The region forms the levels of the snow and of the heath and fens set in place of the oak and bush.
    {"snowy_fir", makeSnowyFir},
    {"bare_tree", makeBareTree},
    {"snowy_bush", makeSnowyBush},
    {"heath_tree", makeHeathTree},
    {"heath_bush", makeHeathBush},
    {"stump", makeStump},
    {"boulder", makeBoulder},
    {"rubble", makeRubble},
    {"rock", [] { return finishObject(makeRock(), 1.0f); }},
    {"reeds", [] { return finishObject(makeReeds(), 1.0f); }},
    {"drift", [] { return finishObject(makeDrift(false), 1.0f); }},
    {"crystal", makeCrystalPiece, kCrystalGlow},
    {"sword", makeSwordPiece},
    {"skill", makeWorkSkill},
    {"fight_skill", makeFightSkill},
    {"produce_skill", makeProduceSkill},
    {"run_skill", [] { return finishObject(makeRunSkill(), 1.0f); }},
    {"ice_key", [] { return finishObject(makeIceKey(), 1.0f); }},
    {"charger", makeChargerRack},
    {"thief_camp", makeThiefCamp},
    {"destroyer_camp", makeDestroyerCamp},
    {"camp_ruins", makeCampRuins},
    {"guard", makeGuard},
    {"wood_pile", makeWoodPile},
    {"thief", [] { return firstFrame(makeEnemySheet(0, "walk", kFacingViewer), kEnemyFrameCount); }},
    {"destroyer", [] { return firstFrame(makeEnemySheet(1, "walk", kFacingViewer), kEnemyFrameCount); }},
    {"worker", [] { return firstFrame(makeWorkerStandSheet(), kWorkerStandFrameCount); }},
    {"warrior", [] { return firstFrame(makeCharacterSheet(kWarrior, "stand", 0), kOneWayFrameCount); }},
    {"ghost", [] { return finishObject(makeGhost(), 1.0f); }, kGhostGlow},
    {"trader", [] { return figure(makeTraderSheet(false, eTrader::Man), kIdleFrames); }},
    {"trader_woman", [] { return figure(makeTraderSheet(false, eTrader::Woman), kIdleFrames); }},
    {"wizard", [] { return figure(makeWizardSheet("stand"), kIdleFrames); }},
    {"cyclops", [] { return figure(makeCampSheet(false), kIdleFrames); }},
};

// Searches the rows in order, so of two rows with the same name the second would never be found.
// The reference points into the constant table and stays valid after the call.
const sKind& kindOf(const std::string& kind)
{
    for (const sKind& known : kKinds)
        if (kind == known.name)
            return known;
    throw std::invalid_argument("no vignette kind \"" + kind + "\"");
}

// The picture cut to the box of its pixels that are not clear.
cCanvas cutToContent(const cCanvas& picture)
{
    // The box starts inside out, with left and top at the far edges and right and bottom at zero,
    // so the first visible pixel sets all four sides. Right and bottom lie one past the last
    // visible pixel: content in columns 5 to 9 gives left 5, right 10 and a width of 5.
    int left = int(picture.getWidth()), top = int(picture.getHeight()), right = 0, bottom = 0;
    for (int y = 0; y < int(picture.getHeight()); ++y)
        for (int x = 0; x < int(picture.getWidth()); ++x)
            if (picture.get(x, y).a > 0)
            {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
    // No visible pixel was found. A single clear pixel is returned instead of an empty canvas,
    // because the painter divides by the picture's height.
    if (right <= left)
        return cCanvas(1, 1, kClear);
    cCanvas cut(unsigned(right - left), unsigned(bottom - top), kClear);
    // The negative offset moves the box's corner to the origin of the smaller canvas.
    cut.drawOver(picture, -left, -top);
    return cut;
}

} // namespace

// The file reader checks an item's kind against this list, so it comes from the same rows that the
// drawing uses.
std::vector<std::string> vignetteKinds()
{
    std::vector<std::string> names;
    for (const sKind& kind : kKinds)
        names.emplace_back(kind.name);
    return names;
}

cCanvas makeVignetteItem(const std::string& kind) { return cutToContent(kindOf(kind).make()); }

// Reads the row only and draws nothing, so it is cheap to call for each item.
sRgba vignetteGlow(const std::string& kind) { return kindOf(kind).glow; }

} // namespace pictures
