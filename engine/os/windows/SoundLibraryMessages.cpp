/*
 * Points OpenAL Soft's log at the given file unless the environment already sets its log file or
 * level.
 */
#include "engine/os/SoundLibraryMessages.h"

#include "engine/os/windows/WideText.h"

#include <cstdlib>

namespace os {

void routeSoundLibraryMessages(const std::string& openAlLogFile)
{
    if (!std::getenv("ALSOFT_LOGFILE") && !std::getenv("ALSOFT_LOGLEVEL"))
        _wputenv_s(L"ALSOFT_LOGFILE", widen(openAlLogFile).c_str());
}

} // namespace os
