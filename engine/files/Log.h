#pragma once

#include "engine/base/iFile.h"
#include "engine/base/iLogManager.h"

#include <ctime>
#include <memory>

// One log file, "user:" + name + ".log", opened with a start header and written a line at a time:
// "<h:mm:ss>", a tab, the level's name, a tab, the text and CR LF, every character cut to its low
// 8 bits and control bytes escaped (toLogBytes). Lines take no lock: lines of two threads may
// interleave. A line is one unbuffered write, so it is in the file, and survives a crash of the
// program, once write returns; it is not synced to the disk (a sync per line stalls every start on
// a slow disk, and a log need not outlive the machine).
class cLog : public iLog
{
public:
    // The local time the stamps are made from.
    using TimeSource = std::tm (*)();

    // Opens the file through the file manager, emptied when truncate is set, else appended to, and
    // writes the start header. Throws the file manager's errors when the file cannot be opened.
    cLog(const RBS::String& name, bool truncate);

    // One line, written at once. The write's result is ignored.
    void write(eLogLevel level, const RBS::String& text) override;

    // Replaces the clock of every log (tests fix the time); null restores the system's local time.
    static void setTimeSource(TimeSource source);

private:
    std::unique_ptr<iFile> m_file;
};
