#pragma once

#include "engine/base/String.h"

#include <cstdint>

class iPrefs;

// The current player's record in the user-data store as the progress managers read and write it.
namespace Progress {

// The store while a player is current, else null. With no player (first run) or none chosen the
// store's player scope is its global record, which holds no progress: loads then keep the reset
// values and saves write nothing.
iPrefs* playerStore();

// The player's value of the key into the target. An absent key or an empty value leaves the
// target; a value that does not read as the target's type leaves it too, with a warning that names
// the key, the value and the player. True when the target was read.
bool read(const iPrefs& store, const RBS::String& key, bool& target);
bool read(const iPrefs& store, const RBS::String& key, unsigned& target);
// The player's text of the key; empty when absent.
RBS::String readText(const iPrefs& store, const RBS::String& key);

void write(iPrefs& store, const RBS::String& key, const RBS::String& text);

// A warning to the log "game" about a stored value of the current player.
void warn(const iPrefs& store, const RBS::String& key, const RBS::String& value, const char* outcome);

// A stored unsigned number as a non-negative int (larger ones saturate).
int toSaturatedInt(unsigned value);

} // namespace Progress
