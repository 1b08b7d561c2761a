#pragma once

#include "engine/base/String.h"

class iXml;

// Makes the level's goals from the level file's goals element as the level does, over a level that
// owns them for the listing's length, and prints them in list order: kind, name, active or
// inactive, the in-game text and the start text. A goal that cannot be made throws its error with
// the level file and the goals element's line added.
void printGoals(const iXml& level, const RBS::String& levelFile);
