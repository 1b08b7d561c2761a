#include "engine/os/SoundLibraryMessages.h"

#include "engine/base/iLogManager.h"

#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

// ALSA's error handler: the line ALSA would print to stderr, written to the sound log instead.
void logAlsaError(const char* file, int line, const char* function, int error, const char* format, ...)
{
    char message[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message, sizeof message, format, arguments);
    va_end(arguments);
    RBS::String text = RBS::String::printf("ALSA lib %s:%i:(%s) %s", file, line, function, message);
    if (error)
        text += RBS::String(": ") + snd_strerror(error);
    try
    {
        writeLogLine("sound", eLogLevel::Warning, text);
    }
    catch (...)
    {
        // A log that cannot be written must not unwind through ALSA.
        writeStderrLogLine("sound", eLogLevel::Warning, text);
    }
}

} // namespace

namespace os {

void routeSoundLibraryMessages(const std::string& openAlLogFile)
{
    if (!std::getenv("ALSOFT_LOGFILE") && !std::getenv("ALSOFT_LOGLEVEL"))
        setenv("ALSOFT_LOGFILE", openAlLogFile.c_str(), 0);
    snd_lib_error_set_handler(&logAlsaError);
}

} // namespace os
