/*
 * Chooses the clicks with which a level is played automatically, at most one per call of decide().
 * Once the click gap has passed, chooseClick() looks at the loop's state and asks the choosers for
 * the tutorial, skills, enemies and work in that order; the first step found wins. The choosers
 * only read the world, while chooseClick() remembers the clicked object and its cooldown. The next
 * choice made during play begins by checking whether that click took effect. Separately,
 * describeWaiting() reports what the unfinished goals still wait for.
 */
#include "tools/play_level/AutoPlayer.h"

#include "engine/base/EnumRegistry.h"
#include "engine/ui/Button.h"
#include "game/interface/Goal.h"
#include "game/interface/GoalList.h"
#include "game/interface/SkillPanel.h"
#include "game/interface/SkillSlot.h"
#include "game/interface/Tutorial.h"
#include "game/interface/TutorialPanel.h"
#include "game/objects/Workplace.h"
#include "game/world/Input.h"
#include "game/world/Location.h"
#include "game/world/Loop.h"
#include "game/world/Skills.h"
#include "game/world/Storage.h"
#include "game/world/Terrain.h"
#include "game/world/iEnemy.h"
#include "game/world/iLevel.h"
#include "tools/play_level/ClickPoint.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

using Game::Input;
using Game::Location;

// Weights of what a click gives, highest first.
constexpr int kGoalObject = 1000;
// The weights add up in usefulness(), so several lesser gains together can outrank a single larger
// one.
constexpr int kCollected = 500; // an artifact or a skill
constexpr int kHut = 300;       // more figures
constexpr int kNeededResource = 200;
constexpr int kResource = 50;
constexpr int kFree = 30; // anything else that costs nothing
constexpr int kPaid = 10; // anything else

// The ground is clicked on this grid of screen points, the middle first.
constexpr int kGroundStep = 32;
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

// What the level's goals still ask: the objects they name and the stock they count.
struct sGoalNeeds
{
    // A name appears twice here when two unfinished goals ask for the same object.
    std::vector<RBS::String> objects;
    // Per resource, how much an unfinished stock goal still lacks; the largest such goal counts.
    std::array<uint32_t, RESOURCE_COUNT> lacking{};
};

uint32_t stockOf(eResource resource)
{
    // Without a storage the stock counts as empty, so a goal then lacks its full count.
    const Game::Storage* storage = Game::Storage::getInstance();
    return storage ? storage->getAmount(resource) : 0;
}

std::vector<Game::Goal*> unfinishedGoals()
{
    // The pointers are borrowed from the level, so use the list at once and don't keep it. Without
    // a level it is empty.
    std::vector<Game::Goal*> goals;
    if (Game::iLevel* level = Game::iLevel::getInstance())
        for (Game::Goal* goal : level->getGoals().getGoals())
            if (!goal->isCompleted())
                goals.push_back(goal);
    return goals;
}

sGoalNeeds goalNeeds()
{
    sGoalNeeds needs;
    for (const Game::Goal* goal : unfinishedGoals())
    {
        for (const RBS::String& name : goal->getObjects())
            needs.objects.push_back(name);
        const eResource resource = goal->getResource();
        // A goal that counts no stock has a value outside the resource range, which must not index
        // the array below.
        if (resource >= RESOURCE_COUNT)
            continue;
        // The amounts are unsigned, so the subtraction runs only when the goal asks for more than
        // the stock. With 20 in stock, goals of 30 and 50 lack 10 and 30, and 30 is kept, since
        // the same stock serves both goals.
        const uint32_t have = stockOf(resource);
        if (goal->getCount() > have)
            needs.lacking[resource] = std::max(needs.lacking[resource], goal->getCount() - have);
    }
    return needs;
}

bool isGoalObject(const sGoalNeeds& needs, const RBS::String& name)
{
    return std::find(needs.objects.begin(), needs.objects.end(), name) != needs.objects.end();
}

// What the prepared goal objects cost beyond the stock.
Game::ResourceList goalShortfall(const sGoalNeeds& needs)
{
    // Each object is compared with the whole stock and the gaps are summed, so a name listed twice
    // counts twice. That does no harm as long as usefulness() only asks whether an entry is zero.
    Game::ResourceList shortfall{};
    const Location& world = *Location::getInstance();
    for (const RBS::String& name : needs.objects)
    {
        // The cast gives null both for a name that finds nothing and for an object that is no
        // workplace; such names are passed over.
        const auto* workplace = dynamic_cast<const Game::Workplace*>(world.findObject(name));
        if (!workplace || workplace->getWorkState() != Game::WORK_STATE_PREPARED)
            continue;
        const Game::ResourceList cost = workplace->getNeededResources();
        for (size_t resource = 0; resource < cost.size(); ++resource)
            if (cost[resource] > stockOf(eResource(resource)))
                shortfall[resource] += cost[resource] - stockOf(eResource(resource));
    }
    return shortfall;
}

// How much ordering the workplace helps now; 0: not at all.
int usefulness(const Game::Workplace& workplace, const sGoalNeeds& needs, const Game::ResourceList& shortfall)
{
    const Game::ResourceList& cost = workplace.getOrder().cost;
    const Game::ResourceList& gives = workplace.getOrder().gives;
    const bool forGoal = isGoalObject(needs, workplace.getName());
    // Other work must not eat a resource that a goal still lacks. If it costs 5 of that resource
    // and gives 5 or fewer, it is worth 0; if it gives 8, the net gain lets it through. Goal
    // objects are exempt, as ordering them is itself progress.
    if (!forGoal)
        for (size_t resource = 0; resource < cost.size(); ++resource)
            if (cost[resource] != 0 && needs.lacking[resource] != 0 && gives[resource] <= cost[resource])
                return 0;
    int value = forGoal ? kGoalObject : 0;
    if (workplace.getCollectedId() >= 0)
        value += kCollected;
    if (workplace.getType() == OBJECT_TYPE_HUT)
        value += kHut;
    // Only a net gain counts as giving: a resource returned in the same or a smaller amount than
    // it costs is ignored.
    bool givesAny = false;
    for (size_t resource = 0; resource < gives.size(); ++resource)
    {
        if (gives[resource] <= cost[resource])
            continue;
        givesAny = true;
        if (needs.lacking[resource] != 0 || shortfall[resource] != 0)
        {
            // Added once however many needed resources the work gives; leaving the loop is fine
            // because givesAny is already set.
            value += kNeededResource;
            break;
        }
    }
    if (givesAny)
        value += kResource;
    // Both last weights are positive, so 0 comes only from the early return above. A free goal
    // object with no other gain scores 1000 + 30 = 1030; paid work that collects something and
    // gives a lacking resource scores 500 + 200 + 50 + 10 = 760.
    return value + (Game::isZeroResourceList(cost) ? kFree : kPaid);
}

sPlayStep clickStep(sPlayStep::eTarget target)
{
    // Only the action and the kind of target are set here. The caller adds the point, or the name
    // and number, and decide() adds the time.
    sPlayStep step;
    step.action = sPlayStep::eAction::Click;
    step.target = target;
    return step;
}

sPlayStep screenClick(const Vector2& point)
{
    sPlayStep step = clickStep(sPlayStep::eTarget::Screen);
    step.point = Vector2(std::round(point.x), std::round(point.y));
    return step;
}

// Orders of the kinds the work needs that already wait for a figure.
size_t waitingFor(const Location& world, const Game::CharacterList& needed)
{
    // The longest queue counts, not the sum: if the work needs two kinds of figures with 1 and 3
    // orders waiting, the result is 3.
    size_t waiting = 0;
    for (size_t kind = 0; kind < needed.size(); ++kind)
        if (needed[kind] != 0)
            waiting = std::max(waiting, world.getWorkQueue(eCharacter(kind)).size());
    return waiting;
}

const char* answerText(Input::eAnswer answer)
{
    switch (answer)
    {
    case Input::eAnswer::Order:
        return "can be ordered";
    case Input::eAnswer::NoWay:
        return "no figure can reach it";
    case Input::eAnswer::NoCharacters:
        return "too few figures";
    case Input::eAnswer::NoResources:
        return "the stock cannot pay";
    case Input::eAnswer::TooFar:
        return "too far";
    // Leaves the switch for the text below, which also serves a value outside the listed answers.
    case Input::eAnswer::Nothing:
        break;
    }
    return "nothing to order";
}

std::string resourcesText(const Game::ResourceList& resources)
{
    std::string text;
    for (size_t resource = 0; resource < resources.size(); ++resource)
    {
        if (resources[resource] == 0)
            continue;
        text += text.empty() ? "" : ", ";
        text += std::to_string(resources[resource]) + " " +
                EnumRegistry<eResource>::get().toName(eResource(resource)).toUtf8();
    }
    return text;
}

} // namespace

std::optional<sPlayStep> AutoPlayer::decide(uint32_t runTime)
{
    // Set before choosing, because the cooldowns are measured against this time.
    m_runTime = runTime;
    if (runTime < m_nextClick)
        return std::nullopt;
    std::optional<sPlayStep> step = chooseClick();
    if (!step)
        return std::nullopt;
    step->milliseconds = runTime;
    // The gap starts only when a click was found. With a gap of 500, a click at 1000 blocks
    // further ones until 1500; a call that finds nothing leaves the time alone, so the next call
    // may try again at once.
    m_nextClick = runTime + m_clickGap;
    return step;
}

std::optional<sPlayStep> AutoPlayer::chooseClick()
{
    // The choosers and noteRefusal() use both instances without checking them, so this test has to
    // stay first.
    if (!Location::getInstance() || !Input::getInstance())
        return std::nullopt;
    if (m_loop.getState() == Game::Loop::STATE_WAITING_FOR_CLICK)
        return groundClick();
    if (m_loop.getState() != Game::Loop::STATE_PLAY)
        return std::nullopt;
    // Must run before the choosers, since it may extend the cooldown they consult. By now the
    // click gap has passed since the last click, so the game has had that long to react to it.
    noteRefusal();
    // The tutorial's steps are followed as they come.
    if (const Game::Tutorial* tutorial = Game::Tutorial::getInstance();
        tutorial && tutorial->getState() == Game::Tutorial::STATE_DELAY)
        return std::nullopt;
    // The order is the priority: a later chooser is asked only when the earlier ones found nothing
    // to click.
    for (auto choose :
         {&AutoPlayer::tutorialClick, &AutoPlayer::skillClick, &AutoPlayer::enemyClick, &AutoPlayer::workClick})
        if (std::optional<sPlayStep> step = (this->*choose)())
        {
            // Screen clicks hit a button or a skill slot and carry no object, so there is nothing
            // to check or cool down after them.
            const bool onObject =
                step->target == sPlayStep::eTarget::Name || step->target == sPlayStep::eTarget::Number;
            m_lastObject = onObject ? step->number : 0;
            // Set after each object click, accepted or not, so that the enemy and work choosers
            // turn to something else for a while. tutorialClick() does not look at cooldowns and
            // may repeat its object.
            if (onObject)
                m_notBefore[step->number] = m_runTime + kRetryGap;
            return step;
        }
    return std::nullopt;
}

std::optional<sPlayStep> AutoPlayer::groundClick() const
{
    const Game::Terrain* terrain = Location::getInstance()->getTerrain();
    if (!terrain)
        return std::nullopt;
    // Rings of grid points round the middle of the screen, each ring in reading order.
    const int rings = std::max(kScreenWidth, kScreenHeight) / (2 * kGroundStep);
    // Half the larger side divided by the step gives 1024 / 64 = 16 rings. Ring 0 is the single
    // point (512, 384), and ring 1 starts at (480, 352).
    for (int ring = 0; ring <= rings; ++ring)
        for (int row = -ring; row <= ring; ++row)
            for (int column = -ring; column <= ring; ++column)
            {
                // Keeps only the border of the square, as the inner points were already tried by
                // smaller rings.
                if (std::max(std::abs(row), std::abs(column)) != ring)
                    continue;
                const Vector2 screen(float(kScreenWidth / 2 + column * kGroundStep),
                                     float(kScreenHeight / 2 + row * kGroundStep));
                // Hits are looked up in level coordinates, and the step carries the level point
                // too, unlike the screen points of screenClick().
                const Vector2 level = terrain->screenToWorld(screen);
                const Input::sHit hit = Input::getInstance()->findHit(level);
                // A point over an enemy or workplace is skipped, so that the click meant for the
                // ground doesn't land on an object.
                if (hit.enemy || hit.workplace)
                    continue;
                sPlayStep step = clickStep(sPlayStep::eTarget::Point);
                step.point = Vector2(std::round(level.x), std::round(level.y));
                return step;
            }
    return std::nullopt;
}

std::optional<sPlayStep> AutoPlayer::tutorialClick() const
{
    const Game::Tutorial* tutorial = Game::Tutorial::getInstance();
    if (!tutorial || tutorial->getState() != Game::Tutorial::STATE_RUNNING)
        return std::nullopt;
    const Game::TutorialPanel* window = tutorial->getWindow();
    // The window's button comes before the step's targets, but only while the window is ready,
    // visible and active.
    if (window && window->isReady() && window->isVisibleInTree() && window->isActiveInTree())
        if (const UI::iButton* button = window->getButton(); button && button->isVisibleInTree())
            return screenClick(button->getWorldPosition());
    const int current = tutorial->getCurrentStep();
    // The negative case is tested first; cast to size_t it would become a huge index.
    if (current < 0 || size_t(current) >= tutorial->getSteps().size())
        return std::nullopt;
    const Location& world = *Location::getInstance();
    // Targets already done, waiting for another event or named "*" are skipped, as the last gives
    // no single object to find. The first object found settles the result: if it is covered, no
    // further target is tried and chooseClick() moves on to the skills.
    for (const Game::TutorialTarget& target : tutorial->getSteps()[size_t(current)].targets)
        if (!target.done && target.event == EVENT_OBJECT_CLICKED && target.name != "*")
            if (const Game::Object* object = world.findObject(target.name))
                return objectClick(*object);
    return std::nullopt;
}

std::optional<sPlayStep> AutoPlayer::skillClick() const
{
    const Game::Skills* skills = Game::Skills::getInstance();
    const Game::SkillPanel* panel = m_loop.getSkillPanel();
    if (!skills || !panel)
        return std::nullopt;
    // The first usable slot in the panel's order is taken; readiness alone isn't enough, as the
    // slot must also be visible and enabled.
    for (const Game::SkillSlot* slot : panel->getSlots())
        if (skills->getState(slot->getSkill()) == Game::Skills::STATE_READY && slot->isVisibleInTree() &&
            slot->isEnabledInTree())
            return screenClick(slot->getWorldPosition());
    return std::nullopt;
}

std::optional<sPlayStep> AutoPlayer::enemyClick() const
{
    const Input& input = *Input::getInstance();
    // An enemy covered by something else yields no step, and the search goes on with the next one.
    for (Game::iEnemy* enemy : Location::getInstance()->getEnemies())
        if (enemy->isHostile() && !isCoolingDown(enemy->getObject()) &&
            input.answerEnemy(*enemy) == Input::eAnswer::Order)
            if (std::optional<sPlayStep> step = objectClick(enemy->getObject()))
                return step;
    return std::nullopt;
}

std::optional<sPlayStep> AutoPlayer::workClick() const
{
    const Location& world = *Location::getInstance();
    const Input& input = *Input::getInstance();
    std::vector<const Game::Workplace*> orderable;
    for (Game::iWorkplace* face : world.getWorkplaces())
    {
        // Work is dropped while it cools down, when too many orders already wait for its figures,
        // or when the game would not accept the order. With a queueDepth of 0, it is considered
        // only if no order waits for any kind it needs.
        const auto* workplace = dynamic_cast<const Game::Workplace*>(face);
        if (workplace && !isCoolingDown(*workplace) &&
            waitingFor(world, workplace->getNeededCharacters()) <= m_policy.queueDepth &&
            input.answerWorkplace(*workplace) == Input::eAnswer::Order)
            orderable.push_back(workplace);
    }
    if (orderable.empty())
        return std::nullopt;
    // Worked out once for all candidates, and only when there is something to order.
    const sGoalNeeds needs = goalNeeds();
    const Game::ResourceList shortfall = goalShortfall(needs);
    std::vector<std::pair<int, const Game::Workplace*>> ranked;
    for (const Game::Workplace* workplace : orderable)
        if (const int value = usefulness(*workplace, needs, shortfall); value > 0)
            ranked.emplace_back(value, workplace);
    // The most useful first; the world's order among equals.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // The best candidate may be covered on the screen, in which case the next best is tried.
    for (const auto& [value, workplace] : ranked)
        if (std::optional<sPlayStep> step = objectClick(*workplace))
            return step;
    return std::nullopt;
}

bool AutoPlayer::isCoolingDown(const Game::Object& object) const
{
    // The object is free again exactly at the stored time, and one that was never clicked has no
    // entry and isn't held back.
    const auto found = m_notBefore.find(uint32_t(object.getCreationNumber()));
    return found != m_notBefore.end() && m_runTime < found->second;
}

void AutoPlayer::noteRefusal()
{
    // Zero stands for no object click to check.
    if (m_lastObject == 0)
        return;
    const Location& world = *Location::getInstance();
    const Input& input = *Input::getInstance();
    // A click counts as refused if the same object could still be ordered now. An object that has
    // since left the world isn't found in either list, so it stays unrefused.
    bool refused = false;
    for (Game::iEnemy* enemy : world.getEnemies())
        if (enemy->getObject().getCreationNumber() == m_lastObject)
            refused = input.answerEnemy(*enemy) == Input::eAnswer::Order;
    for (Game::iWorkplace* face : world.getWorkplaces())
        if (const auto* workplace = dynamic_cast<const Game::Workplace*>(face);
            workplace && workplace->getCreationNumber() == m_lastObject)
            refused = input.answerWorkplace(*workplace) == Input::eAnswer::Order;
    // Replaces the shorter-lived entry made at the click, counting from now rather than from the
    // click.
    if (refused)
        m_notBefore[m_lastObject] = m_runTime + kRefusedGap;
    // Cleared so that one click is judged only once.
    m_lastObject = 0;
}

std::optional<sPlayStep> AutoPlayer::objectClick(const Game::Object& object) const
{
    // Asks what a click at the object's point would really hit. If another object or bare ground
    // answers, there is no step, since the click would go elsewhere.
    const Input::sHit hit = Input::getInstance()->findHit(clickPointOf(object));
    const Game::Object* found = hit.enemy ? &hit.enemy->getObject() : hit.workplace;
    if (found != &object)
        return std::nullopt;
    // By name where the name finds it, else by creation number.
    const bool named = !object.getName().isEmpty() && Location::getInstance()->findObject(object.getName()) == &object;
    // A name can be shared, and then the lookup may return another object; comparing addresses
    // makes such an object go by number.
    sPlayStep step = clickStep(named ? sPlayStep::eTarget::Name : sPlayStep::eTarget::Number);
    step.name = object.getName().toUtf8();
    // Filled in even when the step goes by name, because chooseClick() keeps its cooldown and last
    // object by this number.
    step.number = uint32_t(object.getCreationNumber());
    return step;
}

// Writes one line per unfinished goal, with the stock where the goal counts one and the state of
// each object it names. It works without a world or input too, calling the objects missing then.
void describeWaiting(std::ostream& out)
{
    const Location* world = Location::getInstance();
    const Input* input = Input::getInstance();
    for (const Game::Goal* goal : unfinishedGoals())
    {
        out << "waiting for goal \"" << goal->getName().toUtf8() << "\": " << goal->getText(true).toUtf8();
        // The same range test as in goalNeeds() keeps stockOf() from being asked about a goal
        // without a resource.
        if (const eResource resource = goal->getResource(); resource < RESOURCE_COUNT)
            out << " (stock " << stockOf(resource) << " of " << goal->getCount() << ")";
        for (const RBS::String& name : goal->getObjects())
        {
            const auto* workplace = world ? dynamic_cast<const Game::Workplace*>(world->findObject(name)) : nullptr;
            out << "; \"" << name.toUtf8() << "\": ";
            if (!workplace || !input)
            {
                out << "missing";
                continue;
            }
            const Input::eAnswer answer = input->answerWorkplace(*workplace);
            out << answerText(answer);
            // Lists the full price of the work, not just the part the stock lacks.
            if (answer == Input::eAnswer::NoResources)
                out << " (" << resourcesText(workplace->getNeededResources()) << ")";
        }
        out << "\n";
    }
}
