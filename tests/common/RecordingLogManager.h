#pragma once

#include "engine/base/iLogManager.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace test {

using LogLine = std::pair<eLogLevel, std::string>;

// Keeps every line written to every log, by the log's name, and writes none anywhere.
class RecordingLogManager : public iLogManager
{
public:
    iLog* getLog(const RBS::String& name, bool) override { return &m_logs[name.toUtf8()]; }

    // The lines of the named log so far.
    std::vector<LogLine>& lines(const std::string& name) { return m_logs[name].lines; }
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

    std::map<std::string, RecordingLog> m_logs;
};

} // namespace test
