#include "tools/picture_maker/LevelViewScenes.h"

#include "tools/picture_maker/CharacterPictures.h"
#include "tools/picture_maker/ObjectLook.h"
#include "tools/picture_maker/ScenePictures.h"
#include "tools/picture_maker/VignetteItems.h"

#include <algorithm>
#include <cmath>

namespace pictures {

namespace {

constexpr unsigned kWidth = kSceneBackdropWidth;
constexpr unsigned kHeight = kSceneBackdropHeight;
// The painted directions of the workers' sheets (kWorkerRunDirections): right and up.
constexpr size_t kRight = 2;
constexpr size_t kUp = 0;
constexpr sRgba kNightBlue = {20, 28, 64, 255};
constexpr sRgba kWindowLight = {255, 214, 120, 255};

// A soft light around (cx, cy) fading out at the radius.
void paintGlow(cCanvas& canvas, float cx, float cy, float radius, sRgba colour, float strength)
{
    for (int y = std::max(0, int(cy - radius)); y <= std::min(int(kHeight) - 1, int(cy + radius)); ++y)
        for (int x = std::max(0, int(cx - radius)); x <= std::min(int(kWidth) - 1, int(cx + radius)); ++x)
        {
            const float reach = std::hypot(float(x) - cx, float(y) - cy) / radius;
            if (reach < 1.0f)
                canvas.set(x, y, mixed(canvas.get(x, y), colour, strength * (1.0f - reach) * (1.0f - reach)));
        }
}

// The stage darkened toward its corners by up to `depth`.
void paintVignette(cCanvas& canvas, float depth)
{
    for (int y = 0; y < int(kHeight); ++y)
        for (int x = 0; x < int(kWidth); ++x)
        {
            const float dx = (float(x) - float(kWidth) / 2.0f) / (float(kWidth) / 2.0f);
            const float dy = (float(y) - float(kHeight) / 2.0f) / (float(kHeight) / 2.0f);
            const float reach = std::min(1.0f, (dx * dx + dy * dy) / 2.0f);
            canvas.set(x, y, scaled(canvas.get(x, y), 1.0f - depth * reach * reach));
        }
}

// An object of the levels standing on a stage: its kind (VignetteItems.h) and its foot's middle.
struct sStanding
{
    const char* kind;
    float x;
    float foot;
};

// Where the village's hut and store stand: the hut is raised on the site in the third stage and
// stands there in the fourth and fifth (the stage inis put the hut's picture over the site).
constexpr float kHutX = 400.0f;
constexpr float kHutFoot = 290.0f;

// The stage at dusk: its colours a little darker and warmer, the low sun's light from the west.
cCanvas atDusk(const cCanvas& day, float sunX = 0.0f)
{
    constexpr sRgba kDuskLight = {255, 150, 90, 255};
    cCanvas dusk = day;
    for (int y = 0; y < int(kHeight); ++y)
        for (int x = 0; x < int(kWidth); ++x)
            dusk.set(x, y, mixed(scaled(day.get(x, y), 0.84f), kDuskLight, 0.16f));
    paintGlow(dusk, sunX, 120.0f, 420.0f, kDuskLight, 0.2f);
    paintVignette(dusk, 0.35f);
    return dusk;
}

// The stage at dawn: a pale gold light from the east over colours a little softened.
cCanvas atDawn(const cCanvas& day)
{
    constexpr sRgba kDawnLight = {255, 214, 160, 255};
    cCanvas dawn = day;
    for (int y = 0; y < int(kHeight); ++y)
        for (int x = 0; x < int(kWidth); ++x)
            dawn.set(x, y, mixed(scaled(day.get(x, y), 0.9f), kDawnLight, 0.12f));
    paintGlow(dawn, float(kWidth), 100.0f, 420.0f, kDawnLight, 0.2f);
    return dawn;
}

// A worker's sheet of the animation in the look, at the stages' zoom.
cCanvas workerSheetOf(const char* animation, size_t direction, size_t look)
{
    return enlarge(makeLookSheet(0, animation, direction, look), kLevelViewZoom);
}

// Frame by frame, the group's walkers side by side in their looks, each a few steps apart from the
// one before and a little lower or higher.
cCanvas groupSheet(const char* animation, size_t direction, size_t firstLook)
{
    constexpr unsigned kFrames = 8;
    cCanvas sheet(kLevelViewGroupWidth * kFrames, kLevelViewGroupHeight, kClear);
    constexpr int kRise[kLevelViewGroupSize] = {4, 0, 6};
    for (unsigned member = 0; member < kLevelViewGroupSize; ++member)
    {
        const cCanvas own = workerSheetOf(animation, direction, (firstLook + member) % kCharacterLookCount);
        for (unsigned frame = 0; frame < kFrames; ++frame)
        {
            const unsigned step = (frame + member * 3) % kFrames;
            cCanvas single(kLevelViewFrameWidth, kLevelViewFrameHeight, kClear);
            single.drawOver(own, -int(step * kLevelViewFrameWidth), 0);
            sheet.drawOver(single, int(frame * kLevelViewGroupWidth + member * 50), kRise[member]);
        }
    }
    return sheet;
}

// The stage's ground as a level's of the region: its roads and rivers, the wooded edge kept off the
// objects that stand on it; then the objects back to front, each at the zoom.
cCanvas paintStage(const sGroundStyle& style, const std::vector<sRoadEdge>& roads, const std::vector<sRiver>& rivers,
                   std::vector<sStanding> objects, uint32_t seed, const std::vector<sSea>& seas = {})
{
    sGroundLayout layout;
    layout.width = kWidth;
    layout.height = kHeight;
    layout.roads = roads;
    layout.water.rivers = rivers;
    layout.water.seas = seas;
    layout.seed = seed;
    for (const sStanding& object : objects)
        layout.places.push_back({object.x, object.foot});
    cCanvas stage = paintGround(layout, style);
    std::stable_sort(objects.begin(), objects.end(),
                     [](const sStanding& a, const sStanding& b) { return a.foot < b.foot; });
    for (const sStanding& object : objects)
    {
        const cCanvas item = enlarge(makeVignetteItem(object.kind), kLevelViewZoom);
        stage.drawOver(item, int(std::lround(object.x)) - int(item.getWidth()) / 2,
                       int(std::lround(object.foot)) - int(item.getHeight()));
    }
    return stage;
}

// A road through the points, edge by edge.
std::vector<sRoadEdge> roadThrough(const std::vector<sPlace>& points)
{
    std::vector<sRoadEdge> edges;
    for (size_t i = 1; i < points.size(); ++i)
        edges.push_back({points[i - 1].x, points[i - 1].y, points[i].x, points[i].y});
    return edges;
}

// The stage by night: its colours darkened toward the night's blue, a warm light round each point.
cCanvas atNight(const cCanvas& day, const std::vector<sPlace>& lights)
{
    cCanvas night = day;
    for (int y = 0; y < int(kHeight); ++y)
        for (int x = 0; x < int(kWidth); ++x)
            night.set(x, y, mixed(scaled(day.get(x, y), 0.45f), kNightBlue, 0.35f));
    for (const sPlace& light : lights)
        paintGlow(night, light.x, light.y, 90.0f, kWindowLight, 0.35f);
    paintVignette(night, 0.45f);
    return night;
}

// A group's sheet as the night shows it: pale moonlight over its walkers, who stand out from the
// dark stage at 3:1 or more.
cCanvas moonlit(const cCanvas& sheet)
{
    constexpr sRgba kMoonlight = {214, 224, 255, 255};
    cCanvas lit = sheet;
    for (int y = 0; y < int(sheet.getHeight()); ++y)
        for (int x = 0; x < int(sheet.getWidth()); ++x)
        {
            const sRgba pixel = sheet.get(x, y);
            sRgba light = mixed(pixel, kMoonlight, 0.35f);
            light.a = pixel.a;
            lit.set(x, y, light);
        }
    return lit;
}

// The village of the fourth and fifth stages: the hut on its site, the store and the well by the
// road, the trees along the edge.
const std::vector<sStanding> kVillage = {
    {"hut", kHutX, kHutFoot}, {"store", 610.0f, 236.0f}, {"well", 230.0f, 262.0f}, {"tree", 110.0f, 170.0f},
    {"tree", 700.0f, 420.0f}, {"pine", 520.0f, 150.0f},  {"bush", 150.0f, 400.0f}, {"stump", 300.0f, 170.0f},
};
const std::vector<sPlace> kVillageRoad = {{-30, 340}, {250, 320}, {400, 330}, {610, 270}, {830, 250}};

} // namespace

// Each stage backdrop shaded along its text's band.
void shadeBackdrops(std::vector<std::pair<std::string, cCanvas>>& made)
{
    for (auto& [path, canvas] : made)
        if (canvas.getWidth() == kWidth && canvas.getHeight() == kHeight)
            shadeCaptionBand(canvas);
}

std::vector<std::pair<std::string, cCanvas>> makeMeadowScenePictures(const sGroundStyle& meadow)
{
    std::vector<std::pair<std::string, cCanvas>> made;
    const std::string opening = "cutscenes/cutscene01/";
    // The road: through the woods from the left edge to the right, nothing built along it.
    made.emplace_back(opening + "road.png",
                      paintStage(meadow, roadThrough({{-30, 330}, {250, 300}, {520, 320}, {830, 290}}), {},
                                 {{"tree", 120.0f, 200.0f},
                                  {"tree", 690.0f, 180.0f},
                                  {"pine", 420.0f, 160.0f},
                                  {"pine", 300.0f, 215.0f},
                                  {"bush", 560.0f, 430.0f},
                                  {"boulder", 230.0f, 420.0f},
                                  {"stump", 640.0f, 405.0f}},
                                 211));
    // The empty valley: the river, the meadow and its woods, a track ending at the water.
    made.emplace_back(opening + "valley.png", paintStage(meadow, roadThrough({{-30, 310}, {200, 300}, {420, 310}}),
                                                         {{{{590, -30}, {610, 180}, {570, 330}, {600, 510}}, 64.0f}},
                                                         {{"tree", 150.0f, 190.0f},
                                                          {"tree", 730.0f, 300.0f},
                                                          {"pine", 360.0f, 170.0f},
                                                          {"bush", 250.0f, 420.0f},
                                                          {"boulder", 470.0f, 410.0f},
                                                          {"reeds", 540.0f, 250.0f},
                                                          {"reeds", 650.0f, 400.0f}},
                                                         223));
    // The first hut: its site at the road's end; the hut's picture fades in over it.
    made.emplace_back(opening + "site.png", paintStage(meadow, roadThrough({{-30, 340}, {250, 320}, {400, 330}}), {},
                                                       {{"site", kHutX, kHutFoot},
                                                        {"tree", 110.0f, 170.0f},
                                                        {"pine", 520.0f, 150.0f},
                                                        {"tree", 700.0f, 420.0f},
                                                        {"logs", 560.0f, 330.0f},
                                                        {"stump", 300.0f, 170.0f}},
                                                       227));
    made.emplace_back(opening + "hut.png", enlarge(makeVignetteItem("hut"), kLevelViewZoom));
    const cCanvas village = paintStage(meadow, roadThrough(kVillageRoad), {}, kVillage, 227);
    made.emplace_back(opening + "village.png", village);
    // Its windows and door light the night.
    made.emplace_back(opening + "night.png", atNight(village, {{kHutX, kHutFoot - 40.0f}, {610.0f, 210.0f}}));
    made.emplace_back(opening + "smoke.png", makeSceneSmokeSheet());
    // The newcomers: the cart with its horse and the workers walking beside it, building, carrying
    // and dancing in the workers' own frames (two looks each, as the villagers choose theirs).
    made.emplace_back(opening + "cart.png", makeSceneCart(0.6f));
    made.emplace_back(opening + "walker_1.png", workerSheetOf("run", kRight, 0));
    made.emplace_back(opening + "walker_2.png", workerSheetOf("run", kRight, 1));
    made.emplace_back(opening + "builder_1.png", workerSheetOf("build_high", kRight, 2));
    made.emplace_back(opening + "builder_2.png", workerSheetOf("build_high", kUp, 3));
    made.emplace_back(opening + "carrier.png", workerSheetOf("carry", kRight, 0));
    for (size_t look = 0; look < kCharacterLookCount; ++look)
        made.emplace_back(opening + "dancer_" + std::to_string(look + 1) + ".png", workerSheetOf("dance", 0, look));

    // After the first level: the harvest goes home along the road below the village.
    made.emplace_back("cutscenes/cutscene02/harvest.png",
                      paintStage(meadow, roadThrough({{-30, 350}, {260, 340}, {540, 350}, {830, 340}}), {},
                                 {{"hut", 250.0f, 220.0f},
                                  {"store", 560.0f, 210.0f},
                                  {"tree", 90.0f, 200.0f},
                                  {"tree", 740.0f, 250.0f},
                                  {"bush", 180.0f, 440.0f},
                                  {"bush", 620.0f, 450.0f},
                                  {"logs", 400.0f, 250.0f}},
                                 229));
    made.emplace_back("cutscenes/cutscene02/cart.png", makeSceneCart(0.6f));
    // Before the first level: the village across the river, the bridge between.
    made.emplace_back("cutscenes/cutscene03/river.png",
                      paintStage(meadow, roadThrough({{-30, 300}, {250, 290}, {560, 290}, {830, 270}}),
                                 {{{{390, -30}, {410, 200}, {390, 510}}, 70.0f}},
                                 {{"hut", 610.0f, 250.0f},
                                  {"store", 700.0f, 400.0f},
                                  {"well_ruined", 520.0f, 390.0f},
                                  {"tree", 120.0f, 200.0f},
                                  {"tree", 230.0f, 430.0f},
                                  {"boulder", 290.0f, 390.0f},
                                  {"pine", 520.0f, 170.0f}},
                                 233));
    made.emplace_back("cutscenes/cutscene03/walker.png", workerSheetOf("run", kRight, 1));
    shadeBackdrops(made);
    return made;
}

std::vector<std::pair<std::string, cCanvas>> makeForestRoadScenePictures(const sGroundStyle& meadow,
                                                                         const sGroundStyle& forest)
{
    std::vector<std::pair<std::string, cCanvas>> made;
    const std::string folder = "cutscenes/cutscene04/";
    // Dusk at the mill brook: the road home crosses it on its bridge, the sawmill on its bank.
    made.emplace_back(folder + "bridge.png",
                      atDusk(paintStage(meadow, roadThrough({{-30, 310}, {250, 300}, {560, 310}, {830, 290}}),
                                        {{{{400, -30}, {420, 200}, {390, 510}}, 60.0f}},
                                        {{"sawmill", 560.0f, 220.0f},
                                         {"hut", 190.0f, 220.0f},
                                         {"tree", 90.0f, 420.0f},
                                         {"tree", 710.0f, 200.0f},
                                         {"pine", 300.0f, 150.0f},
                                         {"reeds", 350.0f, 400.0f},
                                         {"bush", 600.0f, 420.0f}},
                                        257)));
    made.emplace_back(folder + "villagers.png", groupSheet("run", kRight, 2));
    // The road into the Old Forest at nightfall, climbing between the trees toward its dark.
    made.emplace_back(folder + "forest_road.png",
                      atNight(paintStage(forest, roadThrough({{-30, 420}, {200, 384}, {550, 284}, {830, 200}}), {},
                                         {{"pine", 120.0f, 250.0f},
                                          {"pine", 330.0f, 200.0f},
                                          {"tree", 470.0f, 170.0f},
                                          {"pine", 660.0f, 150.0f},
                                          {"tree", 700.0f, 380.0f},
                                          {"stump", 430.0f, 400.0f},
                                          {"bush", 250.0f, 460.0f},
                                          {"pine", 560.0f, 470.0f}},
                                         263),
                              {}));
    made.emplace_back(folder + "travellers.png", moonlit(groupSheet("run", kRight, 1)));
    shadeBackdrops(made);
    return made;
}

std::vector<std::pair<std::string, cCanvas>> makeRegionRoadScenePictures(const sRegionRoadStyles& styles)
{
    std::vector<std::pair<std::string, cCanvas>> made;
    // The road climbing from the stage's lower left to its upper right, as the travellers' climb
    // curve goes.
    const std::vector<sRoadEdge> climbingRoad = roadThrough({{-30, 420}, {200, 384}, {550, 284}, {830, 200}});
    // After the Old Forest: the circle of stones at dawn, the road leaving it from its open side.
    std::vector<sStanding> ring = {
        {"pine", 120.0f, 120.0f}, {"tree", 700.0f, 130.0f}, {"bush", 660.0f, 440.0f}, {"tree", 90.0f, 430.0f}};
    for (int stone = 0; stone < 9; ++stone)
    {
        // Round the ring from its near right side to its near left, its near side open.
        const float angle = -0.55f + float(stone) * 0.53f;
        ring.push_back(
            {stone % 2 == 0 ? "rock" : "boulder", 400.0f + 190.0f * std::cos(angle), 220.0f - 95.0f * std::sin(angle)});
    }
    made.emplace_back(
        "cutscenes/cutscene05/stones.png",
        atDawn(paintStage(styles.forest, roadThrough({{-30, 345}, {400, 340}, {830, 335}}), {}, ring, 269)));
    made.emplace_back("cutscenes/cutscene05/wayfarers.png", groupSheet("run", kRight, 3));
    // The road up into the dry Borderland, its beacon on the rocks above.
    made.emplace_back("cutscenes/cutscene05/border_road.png", paintStage(styles.border, climbingRoad, {},
                                                                         {{"beacon_ruined", 700.0f, 150.0f},
                                                                          {"toll_post", 620.0f, 230.0f},
                                                                          {"rock", 470.0f, 170.0f},
                                                                          {"boulder", 250.0f, 250.0f},
                                                                          {"bush", 120.0f, 300.0f},
                                                                          {"stump", 380.0f, 420.0f},
                                                                          {"rock", 720.0f, 400.0f}},
                                                                         271));
    made.emplace_back("cutscenes/cutscene05/travellers.png", groupSheet("run", kRight, 0));
    // After the Borderland: nightfall, the raiders' camps still alight behind the villagers.
    made.emplace_back("cutscenes/cutscene06/fires.png",
                      atNight(paintStage(styles.border, roadThrough({{-30, 355}, {400, 350}, {830, 345}}), {},
                                         {{"destroyer_camp", 220.0f, 220.0f},
                                          {"thief_camp", 580.0f, 210.0f},
                                          {"camp_ruins", 400.0f, 260.0f},
                                          {"rock", 90.0f, 140.0f},
                                          {"bush", 700.0f, 430.0f},
                                          {"boulder", 180.0f, 430.0f}},
                                         277),
                              {{220.0f, 190.0f}, {580.0f, 180.0f}}));
    made.emplace_back("cutscenes/cutscene06/wayfarers.png", moonlit(groupSheet("run", kRight, 1)));
    // The Riverland in the morning: the broad river and the ford where the road wades it.
    made.emplace_back("cutscenes/cutscene06/river.png",
                      paintStage(styles.river, roadThrough({{-30, 330}, {400, 330}, {830, 320}}),
                                 {{{{420, -30}, {400, 200}, {430, 510}}, 110.0f}},
                                 {{"reeds", 300.0f, 250.0f},
                                  {"reeds", 520.0f, 430.0f},
                                  {"tree", 130.0f, 200.0f},
                                  {"hut", 650.0f, 240.0f},
                                  {"bush", 220.0f, 440.0f},
                                  {"tree", 740.0f, 440.0f}},
                                 281));
    made.emplace_back("cutscenes/cutscene06/wayfarers_ford.png", groupSheet("run", kRight, 2));
    // After the Riverland: sunset over the great bridge of stone, its toll post at the near end.
    sGroundStyle stoneBridged = styles.river;
    stoneBridged.crossing = eCrossing::StoneBridge;
    made.emplace_back("cutscenes/cutscene07/great_bridge.png",
                      atDusk(paintStage(stoneBridged, roadThrough({{-30, 300}, {400, 300}, {830, 300}}),
                                        {{{{400, -30}, {420, 200}, {400, 510}}, 130.0f}},
                                        {{"toll_post", 250.0f, 260.0f},
                                         {"counting_house", 640.0f, 230.0f},
                                         {"tree", 120.0f, 180.0f},
                                         {"reeds", 300.0f, 430.0f},
                                         {"tree", 720.0f, 430.0f}},
                                        283),
                             float(kWidth)));
    made.emplace_back("cutscenes/cutscene07/wayfarers.png", groupSheet("run", kRight, 3));
    // The road up into the Snowfield between its firs and drifts.
    made.emplace_back("cutscenes/cutscene07/snow_road.png", paintStage(styles.snow, climbingRoad, {},
                                                                       {{"pine", 150.0f, 250.0f},
                                                                        {"pine", 420.0f, 180.0f},
                                                                        {"pine", 700.0f, 140.0f},
                                                                        {"drift", 300.0f, 300.0f},
                                                                        {"drift", 640.0f, 380.0f},
                                                                        {"rock", 560.0f, 180.0f},
                                                                        {"pine", 740.0f, 420.0f}},
                                                                       293));
    made.emplace_back("cutscenes/cutscene07/travellers.png", groupSheet("run", kRight, 2));
    shadeBackdrops(made);
    return made;
}

std::vector<std::pair<std::string, cCanvas>> makeCoastArrivalScenePictures(const sGroundStyle& snowfield,
                                                                           const sGroundStyle& coast)
{
    std::vector<std::pair<std::string, cCanvas>> made;
    const std::string folder = "cutscenes/cutscene08/";
    // The morning after the siege: the village up the slope, the raiders' camp burnt out below it and
    // its wood pile left behind, the drifts and firs; the villagers walk away down the road.
    made.emplace_back(folder + "siege.png",
                      paintStage(snowfield, roadThrough({{150, 200}, {300, 300}, {520, 350}, {830, 370}}), {},
                                 {{"hut", 210.0f, 185.0f},
                                  {"store", 90.0f, 160.0f},
                                  {"beacon_ruined", 330.0f, 140.0f},
                                  {"camp_ruins", 560.0f, 270.0f},
                                  {"wood_pile", 680.0f, 240.0f},
                                  {"pine", 450.0f, 170.0f},
                                  {"pine", 740.0f, 150.0f},
                                  {"drift", 160.0f, 400.0f},
                                  {"rock", 330.0f, 420.0f},
                                  {"pine", 620.0f, 440.0f}},
                                 241));
    made.emplace_back(folder + "wayfarers.png", groupSheet("run", kRight, 0));
    // The Coast: the road down to the harbour, the market and the houses by it, the pier with its
    // ship and the lighthouse on the shore of the sea to the east.
    made.emplace_back(folder + "coast.png",
                      paintStage(coast, roadThrough({{-30, 330}, {230, 320}, {420, 310}, {560, 300}}), {},
                                 {{"hut", 300.0f, 230.0f},
                                  {"market", 430.0f, 200.0f},
                                  {"store", 190.0f, 200.0f},
                                  {"lighthouse", 560.0f, 250.0f},
                                  {"pier", 660.0f, 320.0f},
                                  {"ship", 725.0f, 360.0f},
                                  {"bush", 120.0f, 420.0f},
                                  {"boulder", 460.0f, 410.0f},
                                  {"tree", 80.0f, 190.0f}},
                                 251, {{eSeaSide::East, 600.0f}}));
    made.emplace_back(folder + "travellers.png", groupSheet("run", kRight, 1));
    shadeBackdrops(made);
    return made;
}

} // namespace pictures
