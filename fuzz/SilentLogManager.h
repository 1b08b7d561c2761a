#pragma once

#include "engine/base/iLogManager.h"

namespace fuzz {

// Swallows every log line (each thrown error writes some), which would otherwise flood stderr.
class SilentLogManager : public iLogManager
{
public:
    iLog* getLog(const RBS::String&, bool) override { return &m_log; }

private:
    class SilentLog : public iLog
    {
    public:
        void write(eLogLevel, const RBS::String&) override {}
    };

    SilentLog m_log;
};

} // namespace fuzz
