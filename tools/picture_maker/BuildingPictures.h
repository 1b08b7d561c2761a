#pragma once

#include "tools/picture_maker/Canvas.h"

#include <cstddef>

// The workplaces' and buildings' pictures (game/objects/ of the data folder), each on a clear
// background: the action icon's twelve faces (an action's sign on a round badge, warm when the
// order is possible, lit under the pointer, grey when it is not), the checkpoint marks, the work
// progress bar, the resident marks, the alarm sign, and the sample buildings standing and ruined,
// finished at kBuildingScale (ObjectLook.h).
namespace pictures {

constexpr unsigned kActionIconSide = 32;
// eWorkAction names and the icon states, as the file names spell them: icon_<action>_<state>.png.
constexpr const char* kActionNames[] = {"build", "upgrade", "repair", "research"};
constexpr const char* kActionStates[] = {"normal", "hover", "disabled"};
constexpr size_t kActionCount = 4;
constexpr size_t kActionStateCount = 3;
constexpr unsigned kWorkBarWidth = 40;
constexpr unsigned kWorkBarHeight = 6;

cCanvas makeActionIcon(size_t action, size_t state);
// A small flag; grey while enemies keep its characters away.
cCanvas makeCheckpoint(bool disabled);
// A red cross over a refused click.
cCanvas makeCheckpointWrong();
cCanvas makeWorkBar(bool full);
// A resident inside (filled) or out (a ring).
cCanvas makeResidentMark(bool inside);
cCanvas makeAlarm();
// A hut of the level (1 or 2), or its ruin.
cCanvas makeHut(unsigned level, bool ruined);
cCanvas makeStore(bool ruined);
// An unbuilt site: a foundation with stakes.
cCanvas makeSite();
cCanvas makeWell(bool ruined);

} // namespace pictures
