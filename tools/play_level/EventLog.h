#pragma once

#include "game/world/EventManager.h"

#include <cstdint>
#include <ostream>
#include <string>

// The play's log of the bus: a line per event (a listener of every key of every event, so it hears
// each fire once), led by the run time in milliseconds. The level loop's states are StateLog's.
class EventLog
{
public:
    // Listens to the bus until destroyed; `runTime` is read at each line.
    EventLog(Game::EventManager& bus, std::ostream& out, const uint32_t& runTime);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

private:
    void print(eEvent event, const RBS::String& key, const Game::ParamList& params);

    Game::EventManager& m_bus;
    std::ostream& m_out;
    const uint32_t& m_runTime;
};

// "<ms> event <name> "<key>"" and " <parameter> "<value>"" for each parameter in name order.
std::string formatEventLine(uint32_t milliseconds, eEvent event, const RBS::String& key, const Game::ParamList& params);
