#pragma once

#include "engine/base/Exception.h"
#include "engine/base/iLogManager.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace test {

struct LoggedLine
{
    eLogLevel level;
    std::string text;
};

// What a faulty log does when written to.
enum class eLogFailure
{
    None,
    ThrowDebugException, // the log raises a Debug::Exception from write
    ThrowStdException,   // the log raises a std::runtime_error from write
    ThrowOnSecondLine,   // the first write succeeds, the second raises
};

// A log that can fail on writing as a test asks.
class FaultyLog : public iLog
{
public:
    void write(eLogLevel level, const RBS::String& text) override
    {
        ++writes;
        if (failure == eLogFailure::ThrowDebugException)
            throw Debug::Exception("log write failed");
        if (failure == eLogFailure::ThrowStdException)
            throw std::runtime_error("log write failed");
        if (failure == eLogFailure::ThrowOnSecondLine && writes == 2)
            throw std::runtime_error("log write failed");
        lines.push_back({level, text.toUtf8()});
    }

    std::vector<LoggedLine> lines;
    eLogFailure failure = eLogFailure::None;
    int writes = 0;
};

// A log manager that can fail to hand out a log; records each request as (name, truncate).
class FaultyLogManager : public iLogManager
{
public:
    iLog* getLog(const RBS::String& name, bool truncate) override
    {
        if (getLogThrows)
            throw std::runtime_error("cannot open log");
        if (returnNull)
            return nullptr;
        requests.push_back({name.toUtf8(), truncate});
        return &log(requests.back().first);
    }

    // The named log, made on first use.
    FaultyLog& log(const std::string& name)
    {
        auto& log = logs[name];
        if (!log)
            log = std::make_unique<FaultyLog>();
        return *log;
    }

    std::map<std::string, std::unique_ptr<FaultyLog>> logs;
    std::vector<std::pair<std::string, bool>> requests;
    bool getLogThrows = false;
    bool returnNull = false;
};

} // namespace test
