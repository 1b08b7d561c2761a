#pragma once

#include "engine/base/iLogManager.h"

#include <cstdint>
#include <map>
#include <memory>
#include <ostream>

// The play's log manager. Every line of every log goes to stderr, as it would without a log manager;
// the level loop's "Level loop state <n>" lines of the log "game", which it writes as it sets each
// state, are also printed to the play's output as "<ms> state <n>". So a state entered and left
// within one frame is printed too.
class StateLog : public iLogManager
{
public:
    // `runTime` is read at each state line.
    StateLog(std::ostream& out, const uint32_t& runTime);
    ~StateLog() override;

    iLog* getLog(const RBS::String& name, bool truncate) override;
    // The state lines go to `out` from now on.
    void redirect(std::ostream& out) { m_out = &out; }

private:
    class cForwardingLog;

    // A line of the loop's log.
    void hear(const RBS::String& text);

    std::ostream* m_out;
    const uint32_t& m_runTime;
    const RBS::String m_statePrefix;
    std::map<RBS::String, std::unique_ptr<cForwardingLog>> m_logs;
};
