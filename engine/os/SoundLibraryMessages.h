#pragma once

#include <string>

namespace os {

// Keeps the sound libraries' own messages off the terminal without losing them: ALSA's error lines
// go to the log "sound" as warnings, and OpenAL Soft writes its messages to the file unless the
// user chose where or how much it logs (ALSOFT_LOGFILE, ALSOFT_LOGLEVEL). OpenAL reads this once,
// at its first call in the process: call before it, while no other thread reads the environment.
void routeSoundLibraryMessages(const std::string& openAlLogFile);

} // namespace os
