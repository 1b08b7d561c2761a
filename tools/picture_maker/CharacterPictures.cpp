#include "tools/picture_maker/CharacterPictures.h"

#include "tools/picture_maker/FigurePictures.h"
#include "tools/picture_maker/ObjectLook.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pictures {

namespace {

constexpr float kTurn = 6.2832f;
constexpr sRgba kToolHandle = {120, 84, 50, 255};
constexpr sRgba kToolHead = {170, 176, 184, 255};
constexpr sRgba kCrate = {176, 128, 72, 255};
constexpr sRgba kBook = {150, 40, 40, 255};

constexpr sRgba kTanned = {204, 150, 110, 255};
constexpr sRgba kBrown = {160, 112, 80, 255};
constexpr sRgba kPale = {240, 204, 174, 255};

// Each kind keeps the hue of its clothes, by which a player tells the kinds apart; its looks differ
// in the shade, in what covers the head, in skin, trousers and build.
constexpr sFigureLook kKindLooks[kCharacterKindCount][kCharacterLookCount] = {
    // Workers: the blue smock and straw hat; a broad one in teal with short brown hair; a slim one
    // in sky blue under a dark felt hat; one in indigo with long black hair.
    {kWorkerLook,
     {{{36, 110, 116, 255}, {96, 62, 36, 255}}, kTanned, {70, 70, 82, 255}, eHead::ShortHair, 1.15f},
     {{{120, 160, 210, 255}, {56, 52, 60, 255}}, kFigureSkin, {60, 84, 62, 255}, eHead::Hat, 0.85f},
     {{{70, 56, 140, 255}, {40, 34, 30, 255}}, kBrown, kFigureTrousers, eHead::LongHair, 1.05f}},
    // Clerks: the green coat and brown hat; a slim one in dark green with grey hair; a broad one in
    // olive under a black hat; one in sea green with long red hair.
    {{{{60, 130, 70, 255}, {90, 60, 40, 255}}, kFigureSkin, kFigureTrousers, eHead::Hat, 1.0f},
     {{{28, 84, 50, 255}, {176, 176, 176, 255}}, kFigureSkin, {60, 60, 66, 255}, eHead::ShortHair, 0.9f},
     {{{126, 150, 56, 255}, {36, 36, 40, 255}}, kTanned, kFigureTrousers, eHead::Hat, 1.15f},
     {{{70, 156, 124, 255}, {176, 84, 40, 255}}, kPale, {70, 60, 50, 255}, eHead::LongHair, 0.95f}},
    // Warriors: red under a steel helmet; a broad one in maroon under bronze; one in rust with short
    // black hair; one in crimson, bare-headed with long fair hair.
    {{{{168, 44, 40, 255}, {150, 156, 166, 255}}, kFigureSkin, kFigureTrousers, eHead::Hat, 1.0f},
     {{{104, 26, 40, 255}, {196, 150, 64, 255}}, kTanned, {70, 70, 82, 255}, eHead::Hat, 1.2f},
     {{{204, 96, 48, 255}, {36, 32, 30, 255}}, kBrown, kFigureTrousers, eHead::ShortHair, 1.1f},
     {{{176, 40, 96, 255}, {214, 182, 100, 255}}, kFigureSkin, {60, 50, 44, 255}, eHead::LongHair, 1.0f}},
};

bool isOneOf(const std::string& name, std::initializer_list<const char*> names)
{
    for (const char* candidate : names)
        if (name == candidate)
            return true;
    return false;
}

// A tool held out from the shoulder at the angle (radians from straight up, towards the look).
void paintTool(cCanvas& sheet, float centre, float lift, sLook look, float angle)
{
    const float side = look.x < 0.0f ? -1.0f : 1.0f;
    const float shoulderX = centre + side * 6.0f;
    const float shoulderY = 18.0f - lift;
    const float tipX = shoulderX + side * 12.0f * std::sin(angle);
    const float tipY = shoulderY - 12.0f * std::cos(angle);
    sheet.fillTriangle(shoulderX - 1.0f, shoulderY, shoulderX + 1.0f, shoulderY, tipX, tipY, kToolHandle);
    sheet.fillCircle(tipX, tipY, 2.5f, kToolHead);
}

// The extra the animation shows at the phase (0 to 1 over the sheet).
void paintProp(cCanvas& sheet, const std::string& animation, float centre, float lift, sLook look, float phase)
{
    const float swing = std::sin(phase * kTurn);
    if (animation == "carry")
        sheet.fillRect(int(centre) - 6, int(17.0f - lift), int(centre) + 6, int(24.0f - lift), kCrate);
    else if (animation == "research")
        sheet.fillRect(int(centre) - 4, int(19.0f - lift), int(centre) + 4, int(25.0f - lift), kBook);
    else if (animation == "pick" || animation == "build_low")
        paintTool(sheet, centre, lift, look, 2.2f + 0.4f * swing);
    else if (isOneOf(animation, {"work", "chop", "build_high", "attack", "destroy"}))
        paintTool(sheet, centre, lift, look, 0.3f + 1.2f * (swing + 1.0f) / 2.0f);
}

} // namespace

const sFigureLook& characterLook(size_t kind, size_t look) { return kKindLooks[kind][look]; }

std::string lookFolder(size_t kind, size_t look)
{
    const std::string name = kCharacterKinds[kind];
    return look == 0 ? name : name + "_" + std::to_string(look + 1);
}

cCanvas makeCharacterSheet(size_t kind, const std::string& animation, size_t direction, size_t look)
{
    const bool oneWay = animation == "stand" || animation == "dance";
    const unsigned frames = oneWay ? kOneWayFrameCount : kEightWayFrameCount;
    const sLook facing = oneWay ? kLookDown : kRunLooks[direction];
    const bool walks = isOneOf(animation, {"run", "carry"});
    cCanvas sheet(kWorkerFrameWidth * frames, kWorkerFrameHeight, kClear);
    for (unsigned frame = 0; frame < frames; ++frame)
    {
        const float phase = float(frame) / float(frames);
        const float wave = std::sin(phase * kTurn);
        // Walkers stride as the worker's run does; the dance hops; the rest breathe.
        const float swing = walks || animation == "dance" ? wave : 0.0f;
        const float lift = walks                  ? 1.5f * std::fabs(std::cos(phase * kTurn))
                           : animation == "dance" ? 2.0f * std::fabs(wave)
                                                  : (frame % 4 == 1 ? 1.0f : 0.0f);
        const float left = float(frame * kWorkerFrameWidth);
        paintFigure(sheet, left, swing, lift, facing, kKindLooks[kind][look]);
        paintProp(sheet, animation, left + float(kWorkerFrameWidth) / 2.0f, lift, facing, phase);
    }
    finishFrames(sheet, kWorkerFrameWidth);
    return sheet;
}

cCanvas makeLookSheet(size_t kind, const std::string& animation, size_t direction, size_t look)
{
    if (kind == 0 && animation == "stand")
        return makeWorkerStandSheet(characterLook(kind, look));
    if (kind == 0 && animation == "run")
        return makeWorkerRunSheet(direction, characterLook(kind, look));
    return makeCharacterSheet(kind, animation, direction, look);
}

cCanvas makeCarriedIcon(size_t resource)
{
    cCanvas icon(kCarriedIconSize, kCarriedIconSize, kClear);
    const float middle = float(kCarriedIconSize) / 2.0f;
    switch (resource)
    {
    case 0: // an apple
        icon.fillCircle(middle, middle + 1.0f, 7.0f, {200, 40, 36, 255});
        icon.fillRect(int(middle), 2, int(middle) + 2, 6, kToolHandle);
        break;
    case 1: // a log
        icon.fillRoundedRect(2, 6, 18, 14, 3.0f, {130, 88, 48, 255});
        icon.fillRing(16.0f, 10.0f, 1.5f, 3.5f, {200, 160, 110, 255});
        break;
    case 2: // a stone
        icon.fillCircle(middle, middle, 7.5f, {130, 132, 138, 255});
        icon.fillCircle(middle - 2.0f, middle - 2.0f, 2.5f, {170, 172, 178, 255});
        break;
    default: // a coin
        icon.fillCircle(middle, middle, 8.0f, {230, 190, 60, 255});
        icon.fillRing(middle, middle, 5.0f, 6.5f, {190, 150, 40, 255});
        break;
    }
    return icon;
}

sLookAtlas makeLookAtlas(size_t kind, size_t look)
{
    std::vector<std::pair<std::string, cCanvas>> sheets;
    const std::string folder = lookFolder(kind, look);
    for (const char* animation : kOneWayAnimations)
        sheets.emplace_back(folder + "/" + animation + ".png", makeLookSheet(kind, animation, 0, look));
    for (const char* animation : kEightWayAnimations)
        for (size_t direction = 0; direction < kWorkerRunDirectionCount; ++direction)
            sheets.emplace_back(folder + "/" + animation + "_" + kWorkerRunDirections[direction] + ".png",
                                makeLookSheet(kind, animation, direction, look));

    // Rows left to right, each as high as its highest sheet. Sheets of the same pixels (many animations
    // hold still in some directions) share one place.
    sLookAtlas atlas;
    std::vector<size_t> placed; // the sheets given a place of their own
    unsigned x = 0;
    unsigned y = 0;
    unsigned rowHeight = 0;
    unsigned width = 0;
    for (size_t i = 0; i < sheets.size(); ++i)
    {
        const std::string& name = sheets[i].first;
        const cCanvas& sheet = sheets[i].second;
        const auto same = std::find_if(placed.begin(), placed.end(), [&](size_t other) {
            const cCanvas& twin = sheets[other].second;
            return twin.getWidth() == sheet.getWidth() && twin.getHeight() == sheet.getHeight() &&
                   twin.getPixels() == sheet.getPixels();
        });
        if (same != placed.end())
        {
            sAtlasSheet shared = atlas.sheets[*same];
            shared.name = name;
            atlas.sheets.push_back(shared);
            continue;
        }
        if (x > 0 && x + sheet.getWidth() > kAtlasWidth)
        {
            x = 0;
            y += rowHeight + kAtlasGap;
            rowHeight = 0;
        }
        atlas.sheets.push_back({name, x, y, sheet.getWidth(), sheet.getHeight()});
        placed.push_back(i);
        width = std::max(width, x + sheet.getWidth());
        rowHeight = std::max(rowHeight, sheet.getHeight());
        x += sheet.getWidth() + kAtlasGap;
    }
    atlas.picture = cCanvas(width, y + rowHeight, kClear);
    for (size_t i : placed)
    {
        const cCanvas& sheet = sheets[i].second;
        const sAtlasSheet& place = atlas.sheets[i];
        for (unsigned row = 0; row < place.height; ++row)
            for (unsigned column = 0; column < place.width; ++column)
                atlas.picture.set(int(place.left + column), int(place.top + row), sheet.get(int(column), int(row)));
    }
    return atlas;
}

std::string atlasText(const sLookAtlas& atlas)
{
    std::string text;
    for (const sAtlasSheet& sheet : atlas.sheets)
    {
        const std::string origin = std::to_string(sheet.left) + ", " + std::to_string(sheet.top) + "\n";
        const std::string size = std::to_string(sheet.width) + ", " + std::to_string(sheet.height) + "\n";
        text += "[" + sheet.name + "]\n";
        text += "origin = " + origin + "size = " + size + "logical_origin = " + origin + "logical_size = " + size;
    }
    return text;
}

} // namespace pictures
