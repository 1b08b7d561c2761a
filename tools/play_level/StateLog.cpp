#include "tools/play_level/StateLog.h"

namespace {

const char* const kLoopLog = "game";
const char* const kStatePrefix = "Level loop state ";

} // namespace

// One named log: its lines to stderr and to the manager's ear.
class StateLog::cForwardingLog : public iLog
{
public:
    // Only the loop's log is heard.
    cForwardingLog(StateLog& owner, const RBS::String& name)
        : m_owner(name == RBS::String(kLoopLog) ? &owner : nullptr), m_name(name)
    {}

    void write(eLogLevel level, const RBS::String& text) override
    {
        writeStderrLogLine(m_name, level, text);
        if (m_owner)
            m_owner->hear(text);
    }

private:
    StateLog* m_owner;
    RBS::String m_name;
};

StateLog::StateLog(std::ostream& out, const uint32_t& runTime)
    : m_out(&out), m_runTime(runTime), m_statePrefix(kStatePrefix)
{}

StateLog::~StateLog() = default;

iLog* StateLog::getLog(const RBS::String& name, bool)
{
    std::unique_ptr<cForwardingLog>& log = m_logs[name];
    if (!log)
        log = std::make_unique<cForwardingLog>(*this, name);
    return log.get();
}

void StateLog::hear(const RBS::String& text)
{
    if (text.startsWith(m_statePrefix))
        *m_out << m_runTime << " state " << text.substr(m_statePrefix.length()).toUtf8() << '\n';
}
