#include "tools/level_check/Workplaces.h"

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/ManualTime.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/ui/ControlTree.h"
#include "game/interface/GoalList.h"
#include "game/objects/Building.h"
#include "game/objects/Hut.h"
#include "game/objects/Warehouse.h"
#include "game/objects/Workplace.h"
#include "game/world/EventManager.h"
#include "game/world/Location.h"
#include "game/world/PathGraph.h"
#include "game/world/iLevel.h"
#include "game/world/iLevelClock.h"
#include "tools/level_check/EnumName.h"
#include "tools/level_check/EventPrinter.h"
#include "tools/level_check/FixedStep.h"
#include "tools/level_check/Holders.h"
#include "tools/level_check/NodeIds.h"
#include "tools/level_check/Npcs.h"
#include "tools/level_check/Obstacles.h"
#include "tools/level_check/Production.h"
#include "tools/level_check/Scenes.h"
#include "tools/level_check/Spawners.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Indexed directly by getWorkState(), so the order here has to follow the values of the work state
// enum.
const char* const kWorkStates[] = {"idle", "prepared", "ordered", "working"};

void printBuilding(const Game::Building& building)
{
    // Level 0 is tested first, so a building not yet raised prints "site" whatever isRuined()
    // says.
    const char* const standing = building.getLevel() == 0 ? "site" : building.isRuined() ? "ruined" : "standing";
    std::printf(" level %u/%u %s scores", building.getLevel(), building.getMaxLevel(), standing);
    // The first score follows a space and the others a comma: scores 10, 20 and 30 print as "
    // 10,20,30". With no scores the word stands alone.
    for (size_t level = 0; level < building.getScores().size(); ++level)
        std::printf("%s%u", level == 0 ? " " : ",", building.getScores()[level]);
}

void printOrder(const Game::Workplace& workplace)
{
    const Game::WorkParams& order = workplace.getOrder();
    // An idle workplace returns here, so the order's contents are printed only in the other
    // states.
    if (workplace.getWorkState() == Game::WORK_STATE_IDLE)
    {
        std::printf(" offers nothing");
        return;
    }
    // The UTF-8 strings are temporaries that last until the printf call ends, which is why their
    // c_str() is used only inside it.
    std::printf(" offers characters %s cost %s time %g s", Game::charactersToString(order.characters).toUtf8().c_str(),
                Game::resourcesToString(order.cost).toUtf8().c_str(), double(order.time));
}

void printWorkplace(const Game::PathGraph& graph, Game::Workplace& workplace)
{
    std::printf("  %-8s %-9s %-8s", workplace.getName().toUtf8().c_str(), nameOf(workplace.getType()).c_str(),
                kWorkStates[workplace.getWorkState()]);
    // Each cast to a more special kind gives null for a workplace of another kind, which leaves
    // that part out of the line.
    if (const auto* building = dynamic_cast<const Game::Building*>(&workplace))
        printBuilding(*building);
    printOrder(workplace);
    std::printf(" locks %s", nodeIds(graph, workplace.getLockNodes()).c_str());
    // Open or locked is told only when there are lock nodes for it to apply to.
    if (!workplace.getLockNodes().empty())
        std::printf(workplace.areNodesLocked() ? " (locked)" : " (open)");
    if (const auto* hut = dynamic_cast<const Game::Hut*>(&workplace))
        std::printf(" residents %zu of %u (%u inside) door %s", hut->getResidents().size(), hut->getLevelResidents(),
                    hut->getInsideCount(), nodeId(graph, hut->getDoorNode()).c_str());
    if (const auto* warehouse = dynamic_cast<const Game::Warehouse*>(&workplace))
        std::printf(" door %s", nodeId(graph, warehouse->getDoorNode()).c_str());
    // Ends the line that all the parts above were building; none of them prints a line break.
    std::printf(" bonus %d\n", workplace.getWarehouseBonus());
}

// Level time of one frame while the command's run steps the world.
class StepClock : public Game::iLevelClock
{
public:
    float getLevelTimeStep() const override { return FixedStep::kStep; }
};

// The clock of the command's run: what runs on game or application time (a ship's voyage, a
// building's shake) moves by the same step as the level.
class StepTime : public cManualTime
{
public:
    float getGameDelta() const override { return FixedStep::kStep; }
    float getAppDelta() const override { return FixedStep::kStep; }
};

// The level as the command's run needs it: scores are printed as they are added, scorings read from
// the scoring file, scripts run line by line as commands.
class CheckLevel : public Game::iLevel
{
public:
    // Keeps a reference to the caller's counter, not a copy, so the counter has to outlive this
    // level.
    CheckLevel(Game::Location& world, const unsigned& frame) : m_world(world), m_frame(frame) {}

    void changeFlyingShips(int delta) override { m_flyingShips += delta; }
    int getFlyingShips() const override { return m_flyingShips; }
    void addScore(uint32_t amount) override
    {
        // Added before printing, so the number after "=" is the total including this amount: 50 on
        // top of 100 prints "+50 = 150".
        m_score += amount;
        std::printf("  frame %u score +%u = %u\n", m_frame, amount, m_score);
    }
    void addScoreAt(uint32_t amount, const Vector2& position) override
    {
        m_score += amount;
        std::printf("  frame %u score +%u at %g,%g = %u\n", m_frame, amount, double(position.x), double(position.y),
                    m_score);
    }
    uint32_t getScore() const override { return m_score; }
    uint32_t getScoring(const RBS::String& section, const RBS::String& key, uint32_t defaultValue) const override
    {
        return toUnsigned(iResourceManager::getInstance()->getIni(kScoringIni)->getValue(section, key), defaultValue);
    }
    void runScript(const RBS::String& script) override
    {
        std::vector<RBS::String> lines;
        split(script, "\n", lines, true, true);
        // The lines run in order, and one that throws stops the script with the earlier lines
        // already carried out.
        for (const RBS::String& line : lines)
            runLine(line);
    }
    // The check loads no goals.
    bool setGoalActive(const RBS::String& name, bool active) override
    {
        std::printf("  frame %u goal \"%s\" %s: no such goal\n", m_frame, name.toUtf8().c_str(),
                    active ? "activated" : "deactivated");
        return false;
    }
    Game::GoalList& getGoals() override { return m_goals; }
    // Worked out from the frame number instead of summed up, so rounding does not pile up: frame
    // 90 gives 1.5 s.
    float getElapsed() const override { return float(m_frame) * FixedStep::kStep; }
    float getMedalTime(eMedal) const override { return 0.0f; }
    eMedal getMedal() const override { return MEDAL_NONE; }
    uint32_t getMedalBonus() const override { return 0; }
    bool isFinished() const override { return false; }
    UI::cControl* getControl() override { return nullptr; }

    // "<word> <object> [<more words>]": the command word's action on the named object.
    void runLine(const RBS::String& line)
    {
        std::vector<RBS::String> words;
        split(line, " ", words, true, true);
        // A line without words becomes SCRIPT_ACTION_NONE before words[0] is touched, and is then
        // refused like an unknown word.
        const eScriptAction action =
            words.empty() ? SCRIPT_ACTION_NONE : Game::parseScriptAction(words[0], SCRIPT_ACTION_NONE);
        if (action == SCRIPT_ACTION_NONE)
            throw Debug::Exception("The command '" + line + "' has no known command word.");
        // A command word on its own gives null here and ends in the same exception as a name that
        // is not found.
        Game::Object* object = words.size() > 1 ? m_world.findObject(words[1]) : nullptr;
        if (!object)
            throw Debug::Exception("The command '" + line + "' names no object of the level.");
        // Printed before the action runs, so whatever the action prints comes below its command.
        std::printf("  frame %u command %s\n", m_frame, line.toUtf8().c_str());
        // Only the command word is dropped: "open gate 3" passes "gate" and "3", so the object's
        // own name is the first argument.
        object->executeCommand(action, std::vector<RBS::String>(words.begin() + 1, words.end()));
    }

private:
    Game::Location& m_world;
    Game::GoalList m_goals;
    int m_flyingShips = 0;
    uint32_t m_score = 0;
    const unsigned& m_frame;
};

} // namespace

void printWorkplaces(const Game::Location& world)
{
    // Sorted in a local vector, which leaves the world's own list in its order.
    std::vector<Game::iWorkplace*> workplaces = world.getWorkplaces();
    std::sort(workplaces.begin(), workplaces.end(), [](Game::iWorkplace* a, Game::iWorkplace* b) {
        return a->getObject().getCreationNumber() < b->getObject().getCreationNumber();
    });
    std::printf("workplaces: %zu\n", workplaces.size());
    // A cast to a reference throws std::bad_cast if the object is not a Game::Workplace, so each
    // entry has to be one.
    for (Game::iWorkplace* workplace : workplaces)
        printWorkplace(world.getRoadGraph(), dynamic_cast<Game::Workplace&>(workplace->getObject()));
}

void runCommand(Game::Location& world, const std::string& command, unsigned frames)
{
    Game::EventManager* bus = Game::EventManager::getInstance();
    if (!bus)
        throw Debug::Exception("The command needs the level's event bus.");
    // Declared before the objects that refer to it, so it is destroyed after them.
    unsigned frame = 0;
    CheckLevel level(world, frame);
    // The clock, the time and the printer are not named again below; what counts is that they live
    // until the function returns.
    const StepClock clock;
    const StepTime time;
    const EventPrinter printer(*bus, frame);
    ShipWatch ships(world, frame);
    EnemyWatch enemies(world, frame);
    SceneWatch scenes(world, frame);
    if (command.empty())
        std::printf("%u frames of 1/60 s:\n", frames);
    else
    {
        std::printf("command \"%s\", then %u frames of 1/60 s:\n", command.c_str(), frames);
        // The counter is still 0 here, which marks the command's own output as frame 0.
        level.runLine(RBS::String::fromUtf8(command));
    }
    // Shows what the command changed at once, before the first step.
    ships.printChanges();
    scenes.look();
    // Counts in the shared variable, not a loop variable of its own, so the watchers see each new
    // number. With 0 frames the body is skipped; after 3 frames the counter stands at 4.
    for (frame = 1; frame <= frames; ++frame)
    {
        // The whole tree moves first and the watchers look afterwards, so scores added during a
        // frame print above that frame's ship, enemy and scene lines.
        UI::updateAll([](UI::cControl* control) { control->update(); });
        ships.printChanges();
        enemies.look();
        scenes.look();
    }
    std::printf("after the %s, score %u\n", command.empty() ? "frames" : "command", level.getScore());
    printWorkplaces(world);
    printObstacles(world);
    printProduction(world);
    printHolders(world);
    printSpawners(world);
    printNpcs(world);
}
