#include "tools/picture_maker/ObstaclePictures.h"

#include "tools/picture_maker/ObjectLook.h"

#include <tuple>
#include <utility>

namespace pictures {

namespace {

constexpr sRgba kBark = {96, 64, 36, 255};
constexpr sRgba kCut = {200, 170, 110, 255};
constexpr sRgba kLeaves = {52, 118, 48, 255};
constexpr sRgba kBerry = {196, 30, 52, 255};
constexpr sRgba kTwig = {110, 80, 50, 255};
constexpr sRgba kStoneLight = {168, 164, 156, 255};
constexpr sRgba kStoneDark = {96, 92, 88, 255};
constexpr sRgba kCrownShade = {24, 70, 30, 255};
constexpr sRgba kCrownLight = {72, 142, 62, 255};
constexpr sRgba kLeavesLight = {86, 160, 70, 255};

} // namespace

cCanvas makeOak()
{
    cCanvas tree(kTreeWidth, kTreeHeight, kClear);
    // A trunk widening into its roots.
    tree.fillRect(21, 34, 27, int(kTreeHeight) - 2, kBark);
    tree.fillTriangle(15.0f, float(kTreeHeight) - 1.0f, 21.0f, 50.0f, 22.0f, float(kTreeHeight) - 1.0f, kBark);
    tree.fillTriangle(33.0f, float(kTreeHeight) - 1.0f, 27.0f, 50.0f, 26.0f, float(kTreeHeight) - 1.0f, kBark);
    // A crown of clumps: the shaded ones below, the lit ones on top to the upper left.
    for (const auto& [x, y, r] : {std::tuple{24.0f, 30.0f, 17.0f}, {12.0f, 31.0f, 10.0f}, {36.0f, 31.0f, 10.0f}})
        tree.fillCircle(x, y, r, kCrownShade);
    for (const auto& [x, y, r] : {std::tuple{24.0f, 23.0f, 17.0f}, {13.0f, 27.0f, 10.0f}, {35.0f, 26.0f, 10.0f}})
        tree.fillCircle(x, y, r, kTreeCrown);
    for (const auto& [x, y, r] : {std::tuple{17.0f, 13.0f, 7.0f}, {28.0f, 10.0f, 5.0f}, {10.0f, 23.0f, 4.0f}})
        tree.fillCircle(x, y, r, kCrownLight);
    return finishObject(tree, kObstacleScale);
}

cCanvas makeStump()
{
    cCanvas stump(kTreeWidth, kTreeHeight, kClear);
    stump.fillRect(18, 48, 30, int(kTreeHeight), kBark);
    stump.fillRect(19, 46, 29, 49, kCut);
    stump.fillRect(12, 60, 36, int(kTreeHeight), kBark);
    return finishObject(stump, kObstacleScale);
}

cCanvas makeBush()
{
    cCanvas bush(kBushWidth, kBushHeight, kClear);
    bush.fillCircle(12.0f, 20.0f, 11.0f, kLeaves);
    bush.fillCircle(28.0f, 20.0f, 11.0f, kLeaves);
    bush.fillCircle(20.0f, 12.0f, 11.0f, kLeaves);
    bush.fillCircle(16.0f, 8.0f, 5.0f, kLeavesLight);
    for (const auto& [x, y] : {std::pair{10.0f, 18.0f}, {20.0f, 10.0f}, {29.0f, 17.0f}, {17.0f, 23.0f}, {26.0f, 26.0f}})
        bush.fillCircle(x, y, 2.5f, kBerry);
    return finishObject(bush, kObstacleScale);
}

cCanvas makeBareBush()
{
    cCanvas twigs(kBushWidth, kBushHeight, kClear);
    twigs.fillTriangle(19.0f, 31.0f, 21.0f, 31.0f, 8.0f, 10.0f, kTwig);
    twigs.fillTriangle(19.0f, 31.0f, 21.0f, 31.0f, 20.0f, 4.0f, kTwig);
    twigs.fillTriangle(19.0f, 31.0f, 21.0f, 31.0f, 32.0f, 9.0f, kTwig);
    return finishObject(twigs, kObstacleScale);
}

cCanvas makeBoulder()
{
    cCanvas boulder(kBoulderWidth, kBoulderHeight, kClear);
    boulder.fillRoundedRect(2, 6, int(kBoulderWidth) - 2, int(kBoulderHeight) - 1, 14.0f, kStoneDark);
    boulder.fillRoundedRect(2, 6, int(kBoulderWidth) - 4, int(kBoulderHeight) - 5, 14.0f, kRock);
    boulder.fillCircle(18.0f, 14.0f, 8.0f, kStoneLight);
    // A crack down its right side.
    boulder.fillLine(40.0f, 8.0f, 36.0f, 17.0f, 1.0f, kStoneDark);
    boulder.fillLine(36.0f, 17.0f, 44.0f, 24.0f, 1.0f, kStoneDark);
    return finishObject(boulder, kObstacleScale);
}

cCanvas makeRubble()
{
    cCanvas rubble(kBoulderWidth, kBoulderHeight, kClear);
    rubble.fillCircle(14.0f, 33.0f, 5.0f, kRock);
    rubble.fillCircle(27.0f, 35.0f, 4.0f, kStoneDark);
    rubble.fillCircle(40.0f, 32.0f, 6.0f, kRock);
    rubble.fillCircle(38.0f, 30.0f, 2.0f, kStoneLight);
    return finishObject(rubble, kObstacleScale);
}

} // namespace pictures
