/*
 * Plays two interface effects one after the other, outside the control tree's own update, and
 * prints their paths and progress. Each run finds a start point in the world, makes the effect,
 * lends it the goal panel's timer, loads its settings and updates it by hand until it closes or a
 * frame limit is reached. A local level loop answers the effects' questions about the panels, so
 * it has to stand before the first effect is made and until the last is done.
 */
#include "tools/level_check/InterfaceEffectsRun.h"

#include "engine/base/iResourceManager.h"
#include "engine/ui/ControlTree.h"
#include "game/effects/FxGoalComplete.h"
#include "game/effects/FxSkillCharger.h"
#include "game/interface/Goal.h"
#include "game/interface/GoalList.h"
#include "game/interface/GoalPanel.h"
#include "game/interface/SkillPanel.h"
#include "game/objects/MakeInitialised.h"
#include "game/objects/Object.h"
#include "game/objects/SkillCharger.h"
#include "game/world/Level.h"
#include "game/world/Location.h"
#include "game/world/Terrain.h"
#include "game/world/iLevelLoop.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

const char* const kGoalTrailIni = "config/game/effects/goal_complete.ini";
const char* const kChargerIni = "config/game/objects/places/skill_charger.ini";
// A print every 0.25 s of 1/60 s frames.
constexpr unsigned kFramesPerPrint = 15;
// At 60 frames a second this is 20 s, the limit that ends a run whose effect does not close by
// itself.
constexpr unsigned kMostInterfaceFrames = 1200;

// The loop as the effects ask it: the panels given, no tutorial panel, nothing else.
class EffectsLoop : public Game::iLevelLoop
{
public:
    // Both panels are borrowed and must outlive the loop. The skill panel may be null, and
    // getSkillPanel then returns null.
    EffectsLoop(Game::GoalPanel& panel, Game::SkillPanel* skills) : m_panel(panel), m_skills(skills) {}

    bool canTakeClicks() const override { return false; }
    void blinkStorageSlots(const Game::ResourceList&) override {}
    void openEscPanel() override {}
    void openGuidePanel() override {}
    bool hasGuide() const override { return false; }
    void restartLevel() override {}
    void exitToMap() override {}
    void exitToMenu() override {}
    bool isTutorialPanelShown() const override { return false; }
    void showRestartTutorialPanel() override {}
    Game::GoalPanel* getGoalPanel() const override { return &m_panel; }
    Game::SkillPanel* getSkillPanel() const override { return m_skills; }

private:
    Game::GoalPanel& m_panel;
    Game::SkillPanel* m_skills;
};

void printPath(const char* name, const std::vector<Vector2>& path)
{
    std::printf("  %s:", name);
    for (const Vector2& point : path)
        std::printf(" %.1f,%.1f", double(point.x), double(point.y));
    std::printf("\n");
}

// The first blink object the world has, by name; the terrain's centre when none.
Vector2 trailStart(const Game::Location& world, const Game::Goal& goal, std::string& from)
{
    // Names the world does not know are passed over, so the second name is used when the first has
    // no object. The output string is set on both ways out, to the object's name or to the words
    // for the centre.
    for (const RBS::String& name : goal.getBlinkObjects())
        if (const Game::Object* object = world.findObject(name))
        {
            from = name.toUtf8();
            return object->getPosition();
        }
    from = "the terrain's centre";
    return Game::Terrain::getInstance()->screenCentreToWorld();
}

void runGoalTrail(const Game::Location& world, Game::Level& level, Game::GoalPanel& panel)
{
    const std::vector<Game::Goal*>& goals = level.getGoals().getGoals();
    // The check guards the front() below, which is undefined on an empty list.
    if (goals.empty())
    {
        std::printf("goal trail: the level has no goal\n");
        return;
    }
    const Game::Goal& goal = *goals.front();
    std::string from;
    const Vector2 start = trailStart(world, goal, from);
    auto* trail = Game::makeInitialised<Game::FxGoalComplete>(start, goal);
    // The timer belongs to whoever set it on the panel, so it has to live as long as the trail
    // does.
    trail->setTimer(panel.getTimer());
    trail->load(*iResourceManager::getInstance()->getIni(kGoalTrailIni), "COMMON");
    std::printf("goal trail of \"%s\" from %s at %.1f,%.1f to %.1f,%.1f, text end %.1f,%.1f\n",
                goal.getName().toUtf8().c_str(), from.c_str(), double(trail->getStart().x), double(trail->getStart().y),
                double(trail->getTarget().x), double(trail->getTarget().y), double(trail->getTextEnd().x),
                double(trail->getTextEnd().y));
    printPath("first path", trail->getFirstPath());
    printPath("second path", trail->getSecondPath());
    unsigned frame = 0;
    // Either condition ends the run: the trail closing, or the frame limit for one that stays
    // open.
    while (!trail->isClosed() && frame < kMostInterfaceFrames)
    {
        // The trail alone: the tree's pass would destroy it the frame it deletes itself.
        trail->update();
        // Counts the frame first and then skips the print unless it is a fifteenth frame or the
        // trail has just closed. A trail that closes at frame 47 prints at 15, 30, 45 and 47, the
        // last as 0.78 s.
        if (++frame % kFramesPerPrint != 0 && !trail->isClosed())
            continue;
        const Vector2& point = trail->getCurrentPoint();
        std::printf("  %5.2f s: state %d at %.1f,%.1f, %u live%s\n", double(frame) / 60.0, trail->getState(),
                    double(point.x), double(point.y), trail->getLiveCount(), trail->isClosed() ? ", gone" : "");
    }
    // A closed trail has already asked for its own deletion, so only one stopped by the frame
    // limit is deleted here. The object can still be asked after closing because its destruction
    // waits for the tree's pass, which the loop above does not run.
    if (!trail->isClosed())
        UI::deleteControl(trail);
}

// The skill panel under the root; none when the run made none.
Game::SkillPanel* findSkillPanel()
{
    // Looks at the root's direct children only and takes the first match; a panel nested deeper is
    // not found.
    for (UI::cControl* child : UI::getRootControl()->getChildren())
        if (auto* panel = dynamic_cast<Game::SkillPanel*>(child))
            return panel;
    return nullptr;
}

// The first skill charger of the world, by its name; the terrain's centre when none.
Vector2 flyStart(const Game::Location& world, std::string& from)
{
    // Picks by type rather than by name, in the world's object order, and fills the output string
    // on both ways out as trailStart does.
    for (const Game::Object* object : world.getObjects())
        if (dynamic_cast<const Game::SkillCharger*>(object))
        {
            from = object->getName().toUtf8();
            return object->getPosition();
        }
    from = "the terrain's centre";
    return Game::Terrain::getInstance()->screenCentreToWorld();
}

void runFlyTrail(const Game::Location& world, Game::GoalPanel& panel)
{
    std::string from;
    const Vector2 start = flyStart(world, from);
    auto* trail = Game::makeInitialised<Game::FxSkillChargerFly>(start);
    trail->setTimer(panel.getTimer());
    trail->load(*iResourceManager::getInstance()->getIni(kChargerIni), "FX_TAKEN_FLY");
    std::printf("fly trail from %s at %.1f,%.1f (started at %.1f,%.1f), %zu branches\n", from.c_str(), double(start.x),
                double(start.y), double(trail->getStart().x), double(trail->getStart().y),
                trail->getBranchPaths().size());
    printPath("main path", trail->getMainPath());
    // Each branch gets a line of its own with the same label, in the order the effect holds them.
    for (const std::vector<Vector2>& branch : trail->getBranchPaths())
        printPath("branch", branch);
    unsigned frame = 0;
    while (!trail->isClosed() && frame < kMostInterfaceFrames)
    {
        // The trail alone, as the goal trail.
        trail->update();
        // The print rhythm is that of the goal trail: each fifteenth frame, plus the frame in
        // which the effect closes.
        if (++frame % kFramesPerPrint != 0 && !trail->isClosed())
            continue;
        const Vector2& point = trail->getCurrentPoint();
        std::printf("  %5.2f s: %s, %zu branches running, at %.1f,%.1f, %u live%s\n", double(frame) / 60.0,
                    trail->isMainPathDone() ? "main path done" : "main path", trail->getRunningBranches(),
                    double(point.x), double(point.y), trail->getLiveCount(), trail->isClosed() ? ", gone" : "");
    }
    // As with the goal trail, deletes only an effect that the frame limit stopped, so that none is
    // deleted twice.
    if (!trail->isClosed())
        UI::deleteControl(trail);
}

} // namespace

void runInterfaceEffects(Game::Location& world, Game::Level& level, Game::GoalPanel& panel)
{
    // A named local, so that it lives through both runs; a temporary would be gone before the
    // first began.
    EffectsLoop loop(panel, findSkillPanel());
    // The goal trail runs to its end before the fly trail is made, so their printed lines do not
    // mix.
    runGoalTrail(world, level, panel);
    runFlyTrail(world, panel);
}
