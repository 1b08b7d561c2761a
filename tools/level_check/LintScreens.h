#pragma once

#include <string>

class LintReport;
struct sLintLevel;

// Where the level shows. On a 4:3 and on a 16:9 full screen (the display standing in for the
// player's, the renderer reset as a switch of the player's resets it, so that the terrain and the
// panels take their places for it), every object the level file places and every road node lies on
// the game area and not under the goal panel, the storage panel or the skill panel, as the level's
// loop asks before it takes the mouse, and no part of a workplace's click area lies under one. Then every workplace takes the clicks on most of its click
// area: on a grid over the game area, the level's input finds it under the mouse on at least half
// the points its own hit test holds, as the level starts.
void lintScreens(const sLintLevel& level, const std::string& file, LintReport& report);
