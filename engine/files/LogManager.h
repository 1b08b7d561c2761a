#pragma once

#include "engine/base/iLogManager.h"
#include "engine/files/Log.h"

#include <map>
#include <memory>

// The registry of open logs by name (case-sensitive); it owns them and closes them when it goes.
class cLogManager : public iLogManager
{
public:
    // A log that cannot be opened throws out of here and is not registered.
    iLog* getLog(const RBS::String& name, bool truncate) override;

private:
    std::map<RBS::String, std::unique_ptr<cLog>> m_logs;
};
