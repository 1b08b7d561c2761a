/*
 * Writes bus events as text lines: the constructor subscribes one method to the whole event range,
 * and each fire is formatted with the run time of that moment and sent to the stream. The bus,
 * stream and run time are held by reference, so they must outlive the log.
 */
#include "tools/play_level/EventLog.h"

#include "engine/base/EnumRegistry.h"

EventLog::EventLog(Game::EventManager& bus, std::ostream& out, const uint32_t& runTime)
    : m_bus(bus), m_out(out), m_runTime(runTime)
{
    for (int event = 0; event < EVENT_COUNT; ++event)
        bus.subscribe(eEvent(event), Game::EventManager::kAnyKey, Game::makeEventListener(this, &EventLog::print));
}

EventLog::~EventLog()
{
    // Mirrors the constructor's subscriptions; the bus must still exist here.
    for (int event = 0; event < EVENT_COUNT; ++event)
        m_bus.unsubscribe(eEvent(event), Game::EventManager::kAnyKey, Game::makeEventListener(this, &EventLog::print));
}

void EventLog::print(eEvent event, const RBS::String& key, const Game::ParamList& params)
{
    m_out << formatEventLine(m_runTime, event, key, params) << '\n';
}

std::string formatEventLine(uint32_t milliseconds, eEvent event, const RBS::String& key, const Game::ParamList& params)
{
    // Without parameters the line ends after the quoted key.
    std::string line = std::to_string(milliseconds) + " event " + EnumRegistry<eEvent>::get().toName(event).toUtf8() +
                       " \"" + key.toUtf8() + "\"";
    for (const auto& [name, value] : params.getValues())
        line += " " + name.toUtf8() + " \"" + value.toUtf8() + "\"";
    return line;
}
