/*
 * Listens to every event of the bus, under any key, for as long as the object lives, and prints
 * each on one line. The bus and the frame counter are held by reference, so both have to outlive
 * the printer.
 */
#pragma once

#include "game/world/EventManager.h"
#include "tools/level_check/EnumName.h"

#include <cstdio>

// Prints every event of the bus with its key and parameters.
class EventPrinter
{
public:
    EventPrinter(Game::EventManager& bus, const unsigned& frame) : m_bus(bus), m_frame(frame)
    {
        for (int event = 0; event < EVENT_COUNT; ++event)
            bus.subscribe(eEvent(event), Game::EventManager::kAnyKey,
                          Game::makeEventListener(this, &EventPrinter::print));
    }
    ~EventPrinter()
    {
        // The listener is built anew from the same object and method, which is how the bus has to
        // recognise it.
        for (int event = 0; event < EVENT_COUNT; ++event)
            m_bus.unsubscribe(eEvent(event), Game::EventManager::kAnyKey,
                              Game::makeEventListener(this, &EventPrinter::print));
    }
    EventPrinter(const EventPrinter&) = delete;
    EventPrinter& operator=(const EventPrinter&) = delete;

private:
    void print(eEvent event, const RBS::String& key, const Game::ParamList& params)
    {
        std::printf("  frame %u event %s \"%s\"", m_frame, nameOf(event).c_str(), key.toUtf8().c_str());
        for (const auto& [name, value] : params.getValues())
            std::printf(" %s \"%s\"", name.toUtf8().c_str(), value.toUtf8().c_str());
        std::printf("\n");
    }

    Game::EventManager& m_bus;
    // A reference, so each line shows the caller's count at that moment.
    const unsigned& m_frame;
};
