#include "tools/play_level/EventLog.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Each fire is one line at the run time of the fire, its parameters in name order whatever order
// they were set in; a fire of any key is heard, and the log leaves the bus as it found it.
TEST(EventLog, PrintsEveryFireOnceWithSortedParametersAndLeavesTheBus)
{
    Game::EventManager bus;
    std::ostringstream out;
    uint32_t runTime = 0;
    {
        EventLog log(bus, out, runTime);
        runTime = 1520;
        Game::ParamList params;
        params.set("score", "50").set("level", "2").set("Ab", "x y");
        bus.fire(EVENT_SCORE_CHANGED, "", params);
        runTime = 1540;
        bus.fire(EVENT_OBJECT_UPGRADED, "Store", Game::ParamList::getEmpty());
    }
    EXPECT_EQ(out.str(), "1520 event score_changed \"\" Ab \"x y\" level \"2\" score \"50\"\n"
                         "1540 event object_upgraded \"Store\"\n");
    for (int event = 0; event < EVENT_COUNT; ++event)
        EXPECT_EQ(bus.getListenerCount(eEvent(event), Game::EventManager::kAnyKey), 0u) << event;
}

} // namespace
