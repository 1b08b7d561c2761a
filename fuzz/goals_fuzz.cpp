// Reads arbitrary bytes as a level file's goals element and makes the goals through the goal
// factory into the level's goal list, then lets them hear a round of game events and update. A
// goals element either gives a list whose counts stay within its size and whose texts can be
// made, or is refused with an error that leaves the list empty; either way, once the goals are
// gone no listener of theirs is left on the bus.
#include "FuzzCheck.h"

#include "engine/base/Exception.h"
#include "game/interface/Goal.h"
#include "game/interface/GoalFactory.h"
#include "game/interface/GoalList.h"
#include "game/world/EventManager.h"
#include "tests/common/FakeLevel.h"
#include "tests/common/FakeResourceManager.h"
#include "tests/common/FakeStringManager.h"

#include <cstdint>
#include <string>

namespace {

const char* const kGoalsFile = "goals.xml";
const eEvent kHeardEvents[] = {EVENT_ARTIFACT_COLLECTED, EVENT_OBJECT_CLEARED,  EVENT_STORAGE_CHANGED,
                               EVENT_RESOURCE_COLLECTED, EVENT_SKILL_COLLECTED, EVENT_OBJECT_UPGRADED,
                               EVENT_OBJECT_RUINED,      EVENT_OBJECT_REPAIRED};

struct sHost
{
    sHost()
    {
        Game::registerGoalTypes();
        resources.addIni("config/game/common.ini", "[SOUND]\ngoal_complete = GOAL_COMPLETE\n");
        strings.strings["goal_counter_game"] = "%2%/%1%";
        strings.strings["goal_counter_start"] = "(%1%)";
    }

    test::FakeResourceManager resources;
    test::FakeStringManager strings;
    Game::EventManager bus;
    test::FakeLevel level;
};

size_t listenerCount(const Game::EventManager& bus)
{
    size_t count = 0;
    for (eEvent event : kHeardEvents)
        count += bus.getListenerCount(event, "*") + bus.getListenerCount(event, "");
    return count;
}

// Every name the goals know, and each kind's parameter, reach their listeners once.
void playRound(sHost& host)
{
    Game::GoalList& goals = host.level.getGoals();
    for (const Game::Goal* goal : goals.getGoals())
    {
        const RBS::String& key = goal->getName();
        Game::ParamList params;
        params.set("artifact", "crystal").set("skill", "work").set("resource", "food");
        for (eEvent event : kHeardEvents)
            host.bus.fire(event, key, params);
        for (const RBS::String& name : goal->getBlinkObjects())
            host.bus.fire(EVENT_OBJECT_CLEARED, name, params);
    }
    goals.update();
    fuzz::check(goals.getActiveCount() <= goals.size() && goals.getCompletedCount() <= goals.size());
    for (const Game::Goal* goal : goals.getGoals())
    {
        (void)goal->getText(true);
        (void)goal->getText(false);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static sHost host;
    Game::GoalList& goals = host.level.getGoals();
    try
    {
        host.resources.addXml(kGoalsFile, std::string(reinterpret_cast<const char*>(data), size));
        goals.load(host.resources.getXml(kGoalsFile));
    }
    catch (const Debug::Exception&)
    {
        fuzz::check(goals.size() == 0 && listenerCount(host.bus) == 0);
        return 0;
    }
    playRound(host);
    goals.clear();
    fuzz::check(listenerCount(host.bus) == 0);
    return 0;
}
