/*
 * Holds what the goal kinds share: reading the common attributes, blinking the listed objects,
 * script events and the steps of completion. A goal finds its successor by name through the
 * current level; linkNextGoal holds that successor inactive and complete releases it. The kinds
 * decide when to call complete, passing the name of the workplace where the trail should start.
 * Watchers hear of the goal's end from its destructor.
 */
#include "game/interface/Goal.h"

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iXml.h"
#include "engine/sound/SoundPlayer.h"
#include "game/interface/GoalList.h"
#include "game/objects/Workplace.h"
#include "game/world/EventManager.h"
#include "game/world/Location.h"
#include "game/world/Makers.h"
#include "game/world/iLevel.h"

#include <algorithm>

namespace Game {

namespace {

const char* const kCompletedEvent = "completed";

Goal* findLevelGoal(const RBS::String& name)
{
    iLevel* level = iLevel::getInstance();
    return level ? level->getGoals().findGoal(name) : nullptr;
}

} // namespace

// For example "a, b,,c," gives four names: "a", "b", an empty one and "c".
std::vector<RBS::String> splitGoalNames(const RBS::String& text)
{
    std::vector<RBS::String> names;
    split(text, ",", names, true, false);
    return names;
}

// An object that exists but is no workplace gives null too, so callers need only one check.
Workplace* findWorkplace(const RBS::String& name)
{
    Location* world = Location::getInstance();
    return world ? dynamic_cast<Workplace*>(world->findObject(name)) : nullptr;
}

Goal::Goal(const iXml& node)
    : m_name(node.getAttributeValue("name")),
      m_nextGoal(node.getAttributeValue("next_goal")),
      m_blinkObjects(splitGoalNames(node.getAttributeValue("blink_objects")))
{
    if (iResourceManager* resources = iResourceManager::getInstance())
        m_sound = resources->getIni(iLevel::kCommonIni)->getValue("SOUND", "goal_complete");
    registerEvent(kCompletedEvent);
}

Goal::~Goal()
{
    // A watcher may stop watching while it hears: walk a copy.
    const std::vector<GoalWatcher*> watchers = std::move(m_watchers);
    // A removeWatcher called from the loop below works on this empty list and leaves the walked
    // copy alone. The kind's own part is already destroyed here, so a watcher may use only what
    // Goal itself holds.
    m_watchers.clear();
    for (GoalWatcher* watcher : watchers)
        watcher->onGoalDestroyed(*this);
}

// Needs the level's goals to be findable, so it cannot run from the constructor of a goal whose
// successor is not made yet. In a chain A, B, C, linking A and B holds B and C; completing A then
// frees only B.
void Goal::linkNextGoal()
{
    if (m_nextGoal.isEmpty())
        return;
    Goal* next = findLevelGoal(m_nextGoal);
    if (!next)
        throwError(RBS::format("The next goal \"%1%\" is not found.", m_nextGoal));
    next->setActive(false);
}

const std::vector<RBS::String>& Goal::getObjects() const
{
    // Static because the method returns a reference, which must outlive the call.
    static const std::vector<RBS::String> none;
    return none;
}

void Goal::startBlink()
{
    for (const RBS::String& name : m_blinkObjects)
        if (Workplace* workplace = findWorkplace(name); workplace && workplace->isVisibleInTree())
            workplace->startBlinking(BLINK_REASON_GOAL);
}

void Goal::stopBlink()
{
    // Visibility is not asked here, so a workplace hidden while blinking is stopped as well.
    for (const RBS::String& name : m_blinkObjects)
        if (Workplace* workplace = findWorkplace(name))
            workplace->stopBlinking();
}

void Goal::registerEvent(const RBS::String& event)
{
    if (!m_scriptEvents.emplace(event, RBS::String()).second)
        throwError(RBS::format("Can't register an event: the event \"%1%\" is already registered.", event));
}

void Goal::fireEvent(const RBS::String& event)
{
    const auto found = m_scriptEvents.find(event);
    if (found == m_scriptEvents.end() || found->second.isEmpty())
        return;
    if (iLevel* level = iLevel::getInstance())
        level->runScript(found->second);
}

void Goal::throwError(const RBS::String& message) const
{
    throw Debug::Exception(RBS::format("The object \"%1%\" has thrown an error:\n%2%", m_name, message));
}

void Goal::complete(const RBS::String& key)
{
    // Set before anything is fired, so handlers reached from here that test isCompleted turn away.
    // The method has no such test itself: callers must make it.
    m_completed = true;
    if (!m_nextGoal.isEmpty())
        if (Goal* next = findLevelGoal(m_nextGoal))
            next->setActive(true);
    if (!m_name.isEmpty())
    {
        if (EventManager* bus = EventManager::getInstance())
            bus->fire(EVENT_GOAL_COMPLETED, m_name, ParamList::getEmpty());
        fireEvent(kCompletedEvent);
    }
    if (cSoundPlayer* player = cSoundPlayer::getInstance(); player && !m_sound.isEmpty())
        player->play(m_sound);
    const Makers& makers = Makers::get();
    if (!makers.goalTrail || key.isEmpty())
        return;
    if (Workplace* workplace = findWorkplace(key))
        makers.goalTrail(workplace->getPosition(), *this);
}

void Goal::addWatcher(GoalWatcher* watcher) { m_watchers.push_back(watcher); }

void Goal::removeWatcher(GoalWatcher* watcher)
{
    m_watchers.erase(std::remove(m_watchers.begin(), m_watchers.end(), watcher), m_watchers.end());
}

unsigned Goal::readUnsigned(const iXml& node, const RBS::String& attribute, unsigned defaultValue) const
{
    const RBS::String& text = node.getAttributeValue(attribute);
    if (text.isEmpty())
        return defaultValue;
    const RBS::String trimmed = text.trim();
    uint32_t position = 0;
    uint32_t value = 0;
    // The whole trimmed text must be used up: "12" gives 12, while "12x" is an error and not 12.
    if (!readCount(trimmed, position, value) || position != trimmed.length())
        throwError(RBS::format("The attribute \"%1%\" is not an unsigned number: \"%2%\".", attribute, text));
    return value;
}

} // namespace Game
