#pragma once

#include "engine/base/iLogManager.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace test {

using LogLine = std::pair<eLogLevel, std::string>;

// Keeps every line written to every log, by the log's name, and writes none anywhere. Fuzz
// targets, which read no line, keep nothing (SilentLogManager).
class RecordingLogManager : public iLogManager
{
public:
    RecordingLogManager() = default;
    // keepLines false: every line is dropped (fuzz targets and benchmarks that run for long).
    explicit RecordingLogManager(bool keepLines) : m_keepLines(keepLines) {}

    iLog* getLog(const RBS::String& name, bool) override
    {
        if (!m_keepLines)
            return &m_dropping;
        return &m_logs[name.toUtf8()];
    }

    // The lines of the named log so far.
    std::vector<LogLine>& lines(const std::string& name) { return m_logs[name].lines; }
    // The lines of the named log so far as "LEVEL text".
    std::vector<std::string> texts(const std::string& name)
    {
        std::vector<std::string> result;
        for (const auto& [level, text] : lines(name))
            result.push_back(std::string(getLogLevelName(level)) + " " + text);
        return result;
    }
    // The warnings of the named log so far as "WARNING text".
    std::vector<std::string> warnings(const std::string& name)
    {
        std::vector<std::string> result;
        for (const std::string& line : texts(name))
            if (line.rfind("WARNING ", 0) == 0)
                result.push_back(line);
        return result;
    }
    // The lines of every other log, log by log in name order.
    std::vector<LogLine> linesOutside(const std::string& name) const
    {
        std::vector<LogLine> result;
        for (const auto& [logName, log] : m_logs)
            if (logName != name)
                result.insert(result.end(), log.lines.begin(), log.lines.end());
        return result;
    }
    // Forgets every line; the logs handed out stay valid.
    void clear()
    {
        for (auto& entry : m_logs)
            entry.second.lines.clear();
    }

private:
    struct RecordingLog : iLog
    {
        void write(eLogLevel level, const RBS::String& text) override { lines.emplace_back(level, text.toUtf8()); }
        std::vector<LogLine> lines;
    };

    struct DroppingLog : iLog
    {
        void write(eLogLevel, const RBS::String&) override {}
    };

    std::map<std::string, RecordingLog> m_logs;
    DroppingLog m_dropping;
    bool m_keepLines = true;
};

// A log manager that writes nothing anywhere and keeps nothing.
class SilentLogManager : public RecordingLogManager
{
public:
    SilentLogManager() : RecordingLogManager(false) {}
};

} // namespace test
