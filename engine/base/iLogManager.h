#pragma once

#include "engine/base/LogText.h"
#include "engine/base/Singleton.h"
#include "engine/base/String.h"

#include <cstdio>

// Log levels; a level is an index into the table of printed names, so only 0 to 3 are valid.
// Scoped so the names cannot collide with the ERROR / LOG_WARNING / LOG_DEBUG macros of system headers.
enum class eLogLevel : int
{
    Error = 0,
    Warning = 1,
    Notice = 2,
    Debug = 3,
};

// The printed name of a level: "ERROR", "WARNING", "NOTICE", "DEBUG"; "?" outside 0 to 3.
inline const char* getLogLevelName(eLogLevel level)
{
    static const char* const kNames[] = {"ERROR", "WARNING", "NOTICE", "DEBUG"};
    const int index = static_cast<int>(level);
    return index >= 0 && index < 4 ? kNames[index] : "?";
}

// One log: writes a line with time stamp and level (implementation: cLog).
class iLog
{
public:
    virtual ~iLog() = default;
    virtual void write(eLogLevel level, const RBS::String& text) = 0;
};

// The registry of open logs (implementation: cLogManager). Owns every log it hands out.
class iLogManager : public Singleton<iLogManager>
{
public:
    // The log registered under the name (whatever `truncate` says), else a new one opened with
    // truncation when `truncate` is set, otherwise appending.
    virtual iLog* getLog(const RBS::String& name, bool truncate) = 0;
};

// The stderr fallback of the logs: one line "[name] LEVEL\ttext" (text as UTF-8, control
// characters escaped), flushed.
inline void writeStderrLogLine(const RBS::String& logName, eLogLevel level, const RBS::String& text)
{
    std::fprintf(stderr, "[%s] %s\t%s\n", logName.toUtf8().c_str(), getLogLevelName(level), toLogUtf8(text).c_str());
    std::fflush(stderr);
}

// Writes one line to the named log through the log manager. While no log manager exists (early
// start-up, tests), or it yields no log, the line goes to stderr as "[name] LEVEL\ttext".
// Errors of the log itself propagate to the caller.
inline void writeLogLine(const RBS::String& logName, eLogLevel level, const RBS::String& text)
{
    if (iLogManager* manager = iLogManager::getInstance()) {
        if (iLog* log = manager->getLog(logName, false)) {
            log->write(level, text);
            return;
        }
    }
    writeStderrLogLine(logName, level, text);
}
