#include "tools/play_level/StateLog.h"

namespace {

const char* const kLoopLog = "game";
const char* const kStatePrefix = "Level loop state ";

} // namespace

// One named log: its lines to stderr and to the manager's ear.
class StateLog::cForwardingLog : public iLog
{
public:
    cForwardingLog(StateLog& owner, const RBS::String& name) : m_owner(owner), m_name(name) {}

    void write(eLogLevel level, const RBS::String& text) override
    {
        writeStderrLogLine(m_name, level, text);
        m_owner.hear(m_name, text);
    }

private:
    StateLog& m_owner;
    RBS::String m_name;
};

StateLog::StateLog(std::ostream& out, const uint32_t& runTime) : m_out(out), m_runTime(runTime) {}

StateLog::~StateLog() = default;

iLog* StateLog::getLog(const RBS::String& name, bool)
{
    std::unique_ptr<cForwardingLog>& log = m_logs[name];
    if (!log)
        log = std::make_unique<cForwardingLog>(*this, name);
    return log.get();
}

void StateLog::hear(const RBS::String& logName, const RBS::String& text)
{
    const RBS::String prefix = kStatePrefix;
    if (logName == RBS::String(kLoopLog) && text.startsWith(prefix))
        m_out << m_runTime << " state " << text.substr(prefix.length()).toUtf8() << '\n';
}
