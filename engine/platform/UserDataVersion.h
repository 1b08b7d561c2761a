#pragma once

#include "engine/base/String.h"
#include "engine/os/LocalTime.h"

#include <ctime>

// What the user-data check set aside in the user folder: the folder, relative to the user folder
// ("set-aside/2026-12-16-1.0.0"; empty when nothing was set aside), and whether the players' store
// (data.plsv or temp_data.plsv) is in it.
struct sUserDataSetAside
{
    RBS::String folder;
    bool holdsStore = false;
};

// The user-data version check of the start-up. When "user:version.ini" is missing, cannot be read,
// or names another version than config/version.ini (key "version" of section "UserData", compared
// without regard to case), the user and the common folder are cleaned up without losing anything:
// what each holds is moved into its own "set-aside/<YYYY-MM-DD>-<old version>" (os::setFolderAside),
// then the shipped version file is copied into the user folder. The date is `today`'s; the old
// version is the user file's value, each character other than a letter, a digit, ".", "+", "-" or
// "_" made "_", and "unknown" when the file is missing, cannot be read or names none. Lines go to
// the log "game".
sUserDataSetAside checkUserDataVersion(const std::tm& today = os::getLocalTime());

// Copies config/version.ini over "user:version.ini" in one step (a torn copy would clean up again at
// the next start): up to 11 attempts, retryDelayMs apart; after the last failure an ERROR line goes
// to the log "game".
void copyVersionFile(unsigned retryDelayMs = 100);
