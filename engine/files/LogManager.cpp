/*
 * Opens a log on the first request for its name; later requests return that log and ignore
 * truncate.
 */
#include "engine/files/LogManager.h"

iLog* cLogManager::getLog(const RBS::String& name, bool truncate)
{
    const auto place = m_logs.lower_bound(name);
    if (place != m_logs.end() && place->first == name)
        return place->second.get();
    auto log = std::make_unique<cLog>(name, truncate);
    return m_logs.emplace_hint(place, name, std::move(log))->second.get();
}
