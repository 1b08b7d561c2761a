#pragma once

// The screen points of the program tests that walk from the main screen through the cut-scenes to
// the map, each placed from the shipped file that places it, and what the map shows.

#include "tests/app/MenuWalk.h"
#include "tools/picture_maker/MapPictures.h"

#include <cmath>

namespace program_test {

// A section's position in a panel aligned in the 1024 x 768 game area as its file says.
inline Vector2 alignedPoint(const std::string& file, const char* panel)
{
    const cIni ini = readDataIni(file);
    Vector2 position;
    fromString(position, ini.getValue(panel, "position"));
    const auto along = [](const RBS::String& align, float size) {
        if (align == "RIGHT" || align == "BOTTOM")
            return size;
        return align == "CENTER" ? size / 2 : 0.0f;
    };
    return Vector2(along(ini.getValue(panel, "align_hor"), 1024), along(ini.getValue(panel, "align_ver"), 768)) +
           position;
}

inline Vector2 mainButton(const char* section)
{
    return alignedPoint("config/menu/screen_main.ini", "PANEL_RIGHT") +
           iniPosition("config/menu/screen_main.ini", section);
}

inline const char* const kScenes = "cutscenes/cutscenes.ini";
// A button of the cut-scene screen on its strip ("PANEL_TOP", "PANEL_BOTTOM").
inline Vector2 sceneButton(const char* panel, const char* button)
{
    return alignedPoint(kScenes, panel) + iniPosition(kScenes, button);
}

inline const char* const kMap = "config/map/panel_map.ini";
inline Vector2 mapPoint(const char* section) { return alignedPoint(kMap, "COMMON") + iniPosition(kMap, section); }
inline Vector2 levelButton(int level)
{
    Vector2 offset;
    fromString(offset, readDataIni(kMap).getValue("LEVEL_POSITIONS", RBS::format("level_%02d", level)));
    return alignedPoint(kMap, "COMMON") + offset;
}

// The centre colour of the map button's face (normal, hover, pressed, disabled, selected).
inline sRgba faceColour(size_t face)
{
    const cCanvas design = pictures::makeLevelFace(face);
    return design.get(pictures::kLevelFaceSide / 2, pictures::kLevelFaceSide / 2 + 8);
}
inline constexpr size_t kSelectedLevelFace = 4;

inline bool showsLevelFace(const sScreenshot& shot, int level, size_t face)
{
    return isColor(shot, levelButton(level) + Vector2(0, 8), faceColour(face), 8);
}

// A locked level's button in its region's locked face (the normal campaign's level 1..40).
inline bool showsLockedLevelFace(const sScreenshot& shot, int level)
{
    const cCanvas design = pictures::makeLockedLevelFace(pictures::normalMapLand(size_t(level - 1)));
    return isColor(shot, levelButton(level) + Vector2(0, 8),
                   design.get(pictures::kLevelFaceSide / 2, pictures::kLevelFaceSide / 2 + 8), 8);
}

// A path picture shows: its trail colour at a dot halfway between the level and the one before (as
// the picture maker lays the dots; the first path comes from near the bottom-left corner).
inline bool showsPath(const sScreenshot& shot, int level)
{
    const Vector2 from = level == 1 ? kCentre + Vector2(-480, 360) : levelButton(level - 1);
    const Vector2 to = levelButton(level);
    const int dots = std::max(1, int(std::hypot(to.x - from.x, to.y - from.y) / 14.0f));
    const float t = float(dots / 2) / float(dots);
    return isColor(shot, from + (to - from) * t, pictures::kMapTrail, 4);
}

// The map panel at the end of its entrance with the level's button selected: it comes in along its
// appear curves with the button already in its selected face, so the level's path dot, a few pixels
// wide, shows it has come to rest.
inline bool showsMapAtRest(const sScreenshot& shot, int level)
{
    return showsLevelFace(shot, level, kSelectedLevelFace) && showsPath(shot, level);
}
inline bool showsMapAtRestOnFirst(const sScreenshot& shot) { return showsMapAtRest(shot, 1); }

} // namespace program_test
