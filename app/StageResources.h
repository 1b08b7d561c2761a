#pragma once

#include "app/LoadList.h"

// The resource groups of the stages, for the current campaign and level of the user data. Folders
// are recursive unless said otherwise.

// The cut-scene under the current player's "#cutscene": 1 when absent or unreadable.
unsigned storedCutscene();

// Folders "config", "common", "fonts", "ce/config", "ce/common", "cursor": loaded for the whole run.
LoadList getCommonResources();
// Folder "branding".
LoadList getLogoResources();
// Folder "cutscenes" alone, "cutscenes/common", and the folder of the cut-scene under "#cutscene" (1
// when absent or unreadable).
LoadList getSceneResources();
// Folders "menu", "ce/menu", "ce/map", "upsell".
LoadList getMenuResources();
// The game group, then the campaign's "map": "game" stays loaded between the map and a level.
LoadList getMapResources();
// Folders "game", "ce/game", "characters", "effects", the campaign's current level folder, and the
// level's start picture: the one under "levels/pictures/" before the one in the level folder. The
// guide's page pictures are left out: the page view that shows one loads it.
LoadList getGameResources();
