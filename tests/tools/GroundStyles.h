#pragma once

// The ground painter's tests' region styles: a region's file and a style to paint with, both of the
// meadow's colours.
#include "tools/picture_maker/GroundPainter.h"

#include <string>

namespace test {

// A region's style file with the water shape's lines and its ground, frame and crossing kinds.
inline std::string regionStyle(const std::string& water, const std::string& ground = "grass",
                               const std::string& edge = "wood", const std::string& crossing = "bridge")
{
    return "[GROUND]\nkind = " + ground +
           "\ndark = 68,118,48\nbase = 92,148,64\nlight = 126,172,82\ndetail = 236,222,120\n"
           "[ROAD]\nwidth = 18\ndark = 140,108,70\nbase = 172,140,96\nlight = 198,170,122\nborder = 108,82,52\n"
           "[WATER]\n" +
           water +
           "dark = 30,66,112\nbase = 44,96,150\nlight = 124,172,204\nbank = 112,104,78\nbank_width = 9\n"
           "crossing = " +
           crossing + "\n[EDGE]\nkind = " + edge +
           "\ndepth = 42\ndark = 22,50,26\nbase = 40,86,42\nlight = 72,126,58\n";
}

inline pictures::sGroundStyle paintStyle(pictures::eCrossing crossing)
{
    pictures::sGroundStyle style;
    style.ground = {{68, 118, 48, 255}, {92, 148, 64, 255}, {126, 172, 82, 255}};
    style.detail = {236, 222, 120, 255};
    style.road = {{140, 108, 70, 255}, {172, 140, 96, 255}, {198, 170, 122, 255}};
    style.roadBorder = {108, 82, 52, 255};
    style.waterShades = {{30, 66, 112, 255}, {44, 96, 150, 255}, {124, 172, 204, 255}};
    style.bank = {112, 104, 78, 255};
    style.crossing = crossing;
    style.edgeShades = {{22, 50, 26, 255}, {40, 86, 42, 255}, {72, 126, 58, 255}};
    return style;
}

} // namespace test
