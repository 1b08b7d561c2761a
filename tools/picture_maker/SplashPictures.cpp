#include "tools/picture_maker/SplashPictures.h"

#include "tools/picture_maker/CharacterPictures.h"
#include "tools/picture_maker/Lettering.h"
#include "tools/picture_maker/MenuPictures.h"
#include "tools/picture_maker/ObjectLook.h"
#include "tools/picture_maker/Pictures.h"
#include "tools/picture_maker/ScenePictures.h"
#include "tools/picture_maker/VignetteItems.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace pictures {

namespace {

constexpr float kZoom = 1.5f;
constexpr uint32_t kSplashSeed = 1301;
// The painted direction of the workers' sheets that walks right (kWorkerRunDirections).
constexpr size_t kRight = 2;

// The board: dark stained planks in a darker frame, the name in cream with a dark edge.
constexpr sRgba kBoardFrame = {48, 28, 12, 255};
constexpr sRgba kBoardFace = kPanelBoard;
constexpr sRgba kBoardSeam = {72, 46, 24, 255};
constexpr sRgba kBoardLight = {132, 92, 52, 255};
constexpr sLettering kName = {8.0f, 11.0f, 3.5f, {24, 12, 4, 255}, {30, 16, 6, 255}, {250, 232, 170, 255}};

struct sStanding
{
    const char* kind;
    float x;
    float foot;
};

// The village in the middle below the board, the sawmill by the river, woods round the edges.
const std::vector<sStanding> kVillage = {
    {"pine", 70.0f, 150.0f},     {"tree", 170.0f, 250.0f}, {"pine", 930.0f, 130.0f},    {"tree", 860.0f, 280.0f},
    {"tree", 60.0f, 420.0f},     {"hut", 300.0f, 470.0f},  {"store", 470.0f, 430.0f},   {"hut", 600.0f, 500.0f},
    {"well", 420.0f, 560.0f},    {"logs", 180.0f, 520.0f}, {"sawmill", 700.0f, 400.0f}, {"bush", 540.0f, 700.0f},
    {"boulder", 950.0f, 700.0f}, {"tree", 80.0f, 720.0f},  {"reeds", 880.0f, 560.0f},   {"stump", 250.0f, 700.0f},
    {"tree", 700.0f, 730.0f},    {"pine", 360.0f, 300.0f}, {"bush", 620.0f, 300.0f},
};

// The road from the left edge through the village and over the bridge to the right edge.
const std::vector<sPlace> kRoad = {{-30, 610}, {200, 600}, {420, 610}, {640, 580}, {820, 600}, {1060, 590}};
const sRiver kRiver = {{{800, -30}, {830, 250}, {790, 500}, {830, 800}}, 70.0f};

} // namespace

cCanvas makeNameBoard(const std::string& name)
{
    const int width = int(kNameBoardWidth);
    const int height = int(kNameBoardHeight);
    cCanvas board(kNameBoardWidth, kNameBoardHeight, kClear);
    board.fillRoundedRect(0, 0, width, height, 24.0f, kBoardFrame);
    board.fillRoundedRect(10, 10, width - 10, height - 10, 18.0f, kBoardFace);
    for (int seam = 1; seam < 4; ++seam)
        board.fillRect(14, 10 + seam * 35, width - 14, 12 + seam * 35, kBoardSeam);
    // Lit along its top edge, as the light falls from the top left.
    board.fillRect(24, 12, width - 24, 15, kBoardLight);
    for (const auto& [x, y] : {std::pair{24.0f, 24.0f},
                               {float(width) - 24.0f, 24.0f},
                               {24.0f, float(height) - 26.0f},
                               {float(width) - 24.0f, float(height) - 26.0f}})
        board.fillCircle(x, y, 4.0f, kBoardFrame);
    paintLettering(board, name, float(height) / 2.0f, fitLettering(name, kName, float(width) - 60.0f));
    return board;
}

cCanvas makeTitleWorld(const sGroundStyle& meadow)
{
    sGroundLayout layout;
    layout.width = kSplashWidth;
    layout.height = kSplashHeight;
    for (size_t i = 1; i < kRoad.size(); ++i)
        layout.roads.push_back({kRoad[i - 1].x, kRoad[i - 1].y, kRoad[i].x, kRoad[i].y});
    layout.water.rivers = {kRiver};
    layout.seed = kSplashSeed;
    std::vector<sStanding> objects = kVillage;
    for (const sStanding& object : objects)
        layout.places.push_back({object.x, object.foot});
    // The board's place stays clear of the frame's crowns.
    layout.places.push_back({float(kSplashNameBox.left + kSplashNameBox.right) / 2.0f, float(kSplashNameBox.bottom)});
    cCanvas splash = paintGround(layout, meadow);
    std::stable_sort(objects.begin(), objects.end(),
                     [](const sStanding& a, const sStanding& b) { return a.foot < b.foot; });
    for (const sStanding& object : objects)
    {
        const cCanvas item = enlarge(makeVignetteItem(object.kind), kZoom);
        splash.drawOver(item, int(std::lround(object.x)) - int(item.getWidth()) / 2,
                        int(std::lround(object.foot)) - int(item.getHeight()));
    }
    return splash;
}

cCanvas makeTitleSplash(const sGroundStyle& meadow, const std::string& name)
{
    cCanvas splash = makeTitleWorld(meadow);
    // The board throws its shadow down and to the right, as everything standing does.
    const sNameBox box = kSplashNameBox;
    cCanvas shadow(kNameBoardWidth, kNameBoardHeight, kClear);
    shadow.fillRoundedRect(0, 0, int(kNameBoardWidth), int(kNameBoardHeight), 24.0f, {0, 0, 0, 90});
    splash.drawOver(shadow, box.left + 8, box.top + 10);
    splash.drawOver(makeNameBoard(name), box.left, box.top);
    return splash;
}

cCanvas makeLoaderView(const cCanvas& world)
{
    // The huts and the store, roofs and all.
    const int left = 210;
    const int top = 300;
    cCanvas view(kLoaderViewWidth, kLoaderViewHeight, kPanelRim);
    for (int y = 5; y < int(kLoaderViewHeight) - 5; ++y)
        for (int x = 5; x < int(kLoaderViewWidth) - 5; ++x)
            view.set(x, y, world.get(left + x, top + y));
    return view;
}

std::vector<std::pair<std::string, cCanvas>> makeTitleSplashLayers()
{
    std::vector<std::pair<std::string, cCanvas>> made;
    const std::string folder = "branding/splash2/";
    for (size_t walker = 0; walker < 2; ++walker)
        made.emplace_back(folder + "walker_" + std::to_string(walker + 1) + ".png",
                          enlarge(makeLookSheet(0, "run", kRight, walker + 1), kZoom));
    made.emplace_back(folder + "smoke.png", makeSceneSmokeSheet());
    // A cloud's shadow: soft dark puffs, clearer toward their rims.
    cCanvas cloud(260, 110, kClear);
    for (int y = 0; y < int(cloud.getHeight()); ++y)
        for (int x = 0; x < int(cloud.getWidth()); ++x)
        {
            float depth = 0.0f;
            for (const auto& [cx, cy, radius] : {std::tuple{70.0f, 60.0f, 40.0f},
                                                 {120.0f, 50.0f, 46.0f},
                                                 {175.0f, 58.0f, 44.0f},
                                                 {140.0f, 70.0f, 38.0f},
                                                 {205.0f, 64.0f, 32.0f}})
                depth = std::max(depth, 1.0f - std::hypot(float(x) - cx, float(y) - cy) / radius);
            if (depth > 0.0f)
                cloud.set(x, y, {16, 32, 24, uint8_t(std::lround(70.0f * std::min(1.0f, depth * 2.0f)))});
        }
    made.emplace_back(folder + "cloud_shadow.png", std::move(cloud));
    return made;
}

} // namespace pictures
