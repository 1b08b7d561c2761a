/*
 * Builds log text in memory and hands it to the file as whole writes: a header when the log is
 * opened, then one line per call. Both take their time from one process-wide clock pointer, loaded
 * afresh at each use, so replacing it also changes the stamps of logs already open.
 */
#include "engine/files/Log.h"

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/LogText.h"
#include "engine/base/iFileManager.h"
#include "engine/os/LocalTime.h"

#include <atomic>
#include <cstdio>
#include <string>

namespace {

std::atomic<cLog::TimeSource> g_timeSource{&os::getLocalTime};

} // namespace

cLog::cLog(const RBS::String& name, bool truncate)
{
    const RBS::String fileName = "user:" + name + ".log";
    iFileManager* files = iFileManager::getInstance();
    if (!files)
        throw Debug::Exception("No file manager to open \"" + fileName + "\".");
    m_file.reset(files->open(fileName, truncate ? FILE_MODE_WRITE : FILE_MODE_APPEND));

    const std::tm now = g_timeSource.load()();
    // std::tm counts months from 0 and years from 1900, hence the two additions: day 5, month 0,
    // year 124 prints as 5.01.2024.
    const std::string header = RBS::format("\r\n--- Log started at %d.%02d.%04d, %d:%02d:%02d ---\r\n\r\n",
                                           now.tm_mday, now.tm_mon + 1, now.tm_year + 1900, now.tm_hour,
                                           now.tm_min, now.tm_sec)
                                   .toStdString();
    m_file->write(header.data(), uint32_t(header.size()));
}

void cLog::write(eLogLevel level, const RBS::String& text)
{
    const std::tm now = g_timeSource.load()();
    // The stamp is printed straight into bytes: a line is one narrowed text and one write.
    char stamp[40];
    // The returned length excludes the terminating zero and becomes the size of the prefix:
    // "<9:05:07>" and its tab give 10.
    const int stampLength = std::snprintf(stamp, sizeof(stamp), "<%d:%02d:%02d>\t", now.tm_hour, now.tm_min, now.tm_sec);
    std::string line(stamp, size_t(stampLength));
    line += getLogLevelName(level);
    line += '\t';
    line += toLogBytes(text);
    line += "\r\n";
    m_file->write(line.data(), uint32_t(line.size()));
}

void cLog::setTimeSource(TimeSource source) { g_timeSource = source ? source : &os::getLocalTime; }
