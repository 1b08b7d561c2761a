#pragma once

#include "engine/base/String.h"

// The user-data version check of the start-up: when "user:version.ini" is missing or names
// another version than config/version.ini (key "version" of section "UserData", compared without
// regard to case), the common and user folders are wiped and the shipped version file is copied
// into the user folder. Lines go to the log "game".
void checkUserDataVersion();

// Copies config/version.ini over "user:version.ini" in one step (a torn copy would wipe everything
// at the next start): up to 11 attempts, retryDelayMs apart; after the last failure an ERROR line
// goes to the log "game".
void copyVersionFile(unsigned retryDelayMs = 100);

// Wipes the folder (see os::deleteFolderTree for what is refused and what stays).
void deleteFolderTree(const RBS::String& path);
