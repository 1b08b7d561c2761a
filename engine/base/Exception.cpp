#include "engine/base/Exception.h"

#include "engine/base/CallStack.h"
#include "engine/base/iLogManager.h"

#include <atomic>

namespace Debug {

namespace {

const char* const kLogName = "game";
const char* const kHeaderLine = "Game has thrown an error:";

// Depth of Exception constructors writing to the log on this thread. A log that raises a
// Debug::Exception while writing would otherwise recurse into the log without end.
thread_local int t_loggingDepth = 0;
// Depth of UnloggedScope on this thread.
thread_local int t_unloggedDepth = 0;

std::atomic<bool> g_unloggedToStderr{true};

// Writes the lines from `first` on to stderr; never throws.
void writeToStderr(const RBS::String& message, int first) noexcept
{
    if (!g_unloggedToStderr)
        return;
    try {
        if (first <= 0)
            writeStderrLogLine(kLogName, eLogLevel::Error, kHeaderLine);
        if (first <= 1)
            writeStderrLogLine(kLogName, eLogLevel::Error, message);
    } catch (...) {
        // Nothing is left to report to.
    }
}

} // namespace

void setUnloggedErrorsToStderr(bool on) { g_unloggedToStderr = on; }

UnloggedScope::UnloggedScope() { ++t_unloggedDepth; }

UnloggedScope::~UnloggedScope() { --t_unloggedDepth; }

Exception::Exception(const RBS::String& message)
    : m_message(message), m_callSiteCount(captureCallSites(m_callSites.data(), m_callSites.size(), 1))
{
    if (t_unloggedDepth > 0)
        return;
    // An exception made while the log is being written by another exception's constructor (the
    // log failed): write straight to stderr, never back into the log.
    if (t_loggingDepth > 0) {
        writeToStderr(m_message, 0);
        return;
    }

    if (!g_unloggedToStderr && !iLogManager::getInstance())
        return;
    ++t_loggingDepth;
    int written = 0;
    try {
        writeLogLine(kLogName, eLogLevel::Error, kHeaderLine);
        ++written;
        writeLogLine(kLogName, eLogLevel::Error, m_message);
        ++written;
    } catch (...) {
        // A constructor of an exception must not throw: the log failed, so the lines it did not
        // take go to stderr.
        writeToStderr(m_message, written);
    }
    --t_loggingDepth;
}

} // namespace Debug
