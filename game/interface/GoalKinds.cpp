/*
 * Implements the goal kinds on top of a listening base that records its event subscriptions and
 * takes them back on destruction. Artifact, clean and skill goals decide inside the event handler.
 * The resource goal and the recounting kinds, upgrade and ruin, only mark a check as pending there
 * and decide in the next update. Each handler drops events once the goal is completed, and those
 * that reach the target pass the event's key to complete as the trail's start. Blinking marks the
 * workplaces that can still help the goal.
 */
#include "game/interface/GoalKinds.h"

#include "engine/base/EnumRegistry.h"
#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/iXml.h"
#include "engine/platform/CounterText.h"
#include "game/objects/Building.h"
#include "game/world/EventManager.h"
#include "game/world/Location.h"
#include "game/world/Storage.h"
#include "game/world/iWorkplace.h"

#include <algorithm>

namespace Game {

namespace {

// Calls visit on every workplace of the level.
template <class Visit>
void forEachWorkplace(Visit&& visit)
{
    // A listed workplace whose object is not a Workplace is skipped, and without a world nothing
    // is visited.
    if (Location* world = Location::getInstance())
        for (iWorkplace* face : world->getWorkplaces())
            if (auto* workplace = dynamic_cast<Workplace*>(&face->getObject()))
                visit(*workplace);
}

// Calls visit on every listed name that is a workplace.
template <class Visit>
void forEachListedName(const std::vector<RBS::String>& names, Visit&& visit)
{
    for (const RBS::String& name : names)
        if (Workplace* workplace = findWorkplace(name))
            visit(*workplace);
}

bool isListed(const std::vector<RBS::String>& names, const RBS::String& key)
{
    return std::find(names.begin(), names.end(), key) != names.end();
}

template <class E>
E parseEnum(const RBS::String& text, E none)
{
    // Starts at the caller's "none" value, which the constructors compare against to refuse a goal
    // without a target.
    E value = none;
    EnumRegistry<E>::get().parse(value, text);
    return value;
}

// The kinds of workplace a clean goal may make blink; other listed objects are left alone.
bool isCleanTarget(const Workplace& workplace)
{
    const eObjectType type = workplace.getType();
    return type == OBJECT_TYPE_OBSTACLE || type == OBJECT_TYPE_GHOST || type == OBJECT_TYPE_ENEMY_SPAWNER;
}

unsigned countOf(const std::vector<RBS::String>& names) { return unsigned(names.size()); }

} // namespace

// ---- listening base ---------------------------------------------------------------------------------

GoalListening::GoalListening(const iXml& node) : Goal(node), m_text(getLocalizedText(node.getAttributeValue("text"))) {}

GoalListening::~GoalListening()
{
    EventManager* bus = EventManager::getInstance();
    if (!bus)
        return;
    // The listener is built anew from the same object and method as in subscribe, so the bus has
    // to match it by content and not by address. The stored event, key and method exist for this.
    for (const sSubscription& subscription : m_subscriptions)
        bus->unsubscribe(subscription.event, subscription.key, makeEventListener(this, subscription.method));
}

void GoalListening::subscribe(eEvent event, const RBS::String& key, Listener method)
{
    EventManager* bus = EventManager::getInstance();
    if (!bus)
        return;
    // Recorded only when there is a bus, so the destructor takes back just what was really
    // subscribed.
    m_subscriptions.push_back({event, key, method});
    bus->subscribe(event, key, makeEventListener(this, method));
}

RBS::String GoalListening::counterText(unsigned current, unsigned target, bool inGame) const
{
    return formatGoalCounter(m_text, current, target, inGame);
}

// ---- artifact -----------------------------------------------------------------------------------------

GoalArtifact::GoalArtifact(const iXml& node) : GoalListening(node)
{
    m_artifact = parseEnum(node.getAttributeValue("artifact"), ARTIFACT_COUNT);
    m_count = readUnsigned(node, "count", 1);
    // ARTIFACT_COUNT serves as "no artifact". The check stands before listen, so a goal without a
    // target never subscribes.
    if (m_artifact == ARTIFACT_COUNT)
        throw Debug::Exception("The goal has not specified the target artifact.");
    listen(EVENT_ARTIFACT_COLLECTED, EventManager::kAnyKey, &GoalArtifact::onArtifactCollected);
}

RBS::String GoalArtifact::getText(bool inGame) const { return counterText(m_collected, m_count, inGame); }

RBS::String GoalArtifact::getWidestText() const { return counterText(m_count, m_count, true); }

// The goal's activity is not asked, so a goal still held back counts too. With a count of 3, the
// first two matching artifacts fire changed and the third completes the goal instead. A count of 0
// behaves like 1, as the counter is raised before it is compared.
void GoalArtifact::onArtifactCollected(eEvent, const RBS::String& key, const ParamList& params)
{
    if (isCompleted() || parseEnum(params.get("artifact"), ARTIFACT_COUNT) != m_artifact)
        return;
    ++m_collected;
    if (m_collected < m_count)
        changed.fire();
    else
        complete(key);
}

void GoalArtifact::startBlink()
{
    Goal::startBlink();
    forEachWorkplace([this](Workplace& workplace) {
        if (workplace.getType() == OBJECT_TYPE_ARTIFACT && workplace.getCollectedId() == int32_t(m_artifact))
            workplace.startBlinking(BLINK_REASON_GOAL);
    });
}

void GoalArtifact::stopBlink()
{
    Goal::stopBlink();
    // Goes by type alone, so artifacts of every id stop blinking, not just those of this goal.
    forEachWorkplace([](Workplace& workplace) {
        if (workplace.getType() == OBJECT_TYPE_ARTIFACT)
            workplace.stopBlinking();
    });
}

// ---- clean --------------------------------------------------------------------------------------------

GoalClean::GoalClean(const iXml& node)
    : GoalListening(node), m_objects(splitGoalNames(node.getAttributeValue("objects")))
{
    listen(EVENT_OBJECT_CLEARED, EventManager::kAnyKey, &GoalClean::onObjectCleared);
}

RBS::String GoalClean::getText(bool inGame) const { return counterText(m_cleared, countOf(m_objects), inGame); }

RBS::String GoalClean::getWidestText() const { return counterText(countOf(m_objects), countOf(m_objects), true); }

void GoalClean::onObjectCleared(eEvent, const RBS::String& key, const ParamList&)
{
    if (isCompleted() || !isListed(m_objects, key))
        return;
    // The target is the length of the list: with three names, the counter fires changed at 1 and 2
    // and completes at 3.
    ++m_cleared;
    if (m_cleared < countOf(m_objects))
        changed.fire();
    else
        complete(key);
}

void GoalClean::startBlink()
{
    Goal::startBlink();
    forEachListedName(m_objects, [](Workplace& workplace) {
        // Objects already cleared have nothing left to do and stay still.
        if (isCleanTarget(workplace) && !workplace.isCleared())
            workplace.startBlinking(BLINK_REASON_GOAL);
    });
}

void GoalClean::stopBlink()
{
    Goal::stopBlink();
    forEachListedName(m_objects, [](Workplace& workplace) {
        // Does not ask isCleared, so an object cleared while it was blinking stops as well.
        if (isCleanTarget(workplace))
            workplace.stopBlinking();
    });
}

// ---- resource -----------------------------------------------------------------------------------------

GoalResource::GoalResource(const iXml& node) : GoalListening(node)
{
    m_resource = parseEnum(node.getAttributeValue("resource"), RESOURCE_NONE);
    // Without a "count" the target is 0, which any stock meets at the first check.
    m_count = readUnsigned(node, "count", 0);
    // Without a resource there is no stock to count, no counter and no blink mask.
    if (m_resource == RESOURCE_NONE)
        throw Debug::Exception("The goal has not specified the target resource.");
    listen(EVENT_STORAGE_CHANGED, RBS::String(), &GoalResource::onStorageChanged);
    listen(EVENT_RESOURCE_COLLECTED, EventManager::kAnyKey, &GoalResource::onResourceCollected);
}

unsigned GoalResource::getStock() const
{
    const Storage* storage = Storage::getInstance();
    return storage ? storage->getAmount(m_resource) : 0;
}

// A list with 1 at the goal's resource and 0 elsewhere, the form in which givesResources is asked.
ResourceList GoalResource::getMask() const
{
    ResourceList mask{};
    mask[size_t(m_resource)] = 1;
    return mask;
}

// Deciding here and not in the event handler lets the collected and storage events come in either
// order, as long as both precede this update: the key for the trail is then in place. The stock is
// read afresh, so with a target of 10, a stock that touched 10 and was spent down to 8 before the
// update does not complete the goal.
void GoalResource::update()
{
    if (!m_checkPending)
        return;
    if (!isCompleted() && m_count <= getStock())
        complete(m_lastDelivery);
    m_checkPending = false;
}

RBS::String GoalResource::getText(bool inGame) const { return counterText(getStock(), m_count, inGame); }

RBS::String GoalResource::getWidestText() const { return counterText(m_count, m_count, true); }

// Kept for every resource collected, not only the goal's own; update uses the latest one.
void GoalResource::onResourceCollected(eEvent, const RBS::String& key, const ParamList&) { m_lastDelivery = key; }

void GoalResource::onStorageChanged(eEvent, const RBS::String&, const ParamList& params)
{
    if (isCompleted() || parseEnum(params.get("resource"), RESOURCE_NONE) != m_resource)
        return;
    // At or above the target no text change is announced; the pending check is left to settle the
    // goal.
    if (getStock() < m_count)
        changed.fire();
    m_checkPending = true;
}

void GoalResource::startBlink()
{
    Goal::startBlink();
    const ResourceList mask = getMask();
    // Workplaces that answer the question with true take precedence. Only if there were none does
    // the second pass ask with false, so that the player still gets a hint.
    bool any = false;
    forEachWorkplace([&](Workplace& workplace) {
        if (workplace.givesResources(mask, true))
        {
            workplace.startBlinking(BLINK_REASON_GOAL);
            any = true;
        }
    });
    if (any)
        return;
    forEachWorkplace([&](Workplace& workplace) {
        if (workplace.givesResources(mask, false))
            workplace.startBlinking(BLINK_REASON_GOAL);
    });
}

void GoalResource::stopBlink()
{
    Goal::stopBlink();
    const ResourceList mask = getMask();
    forEachWorkplace([&](Workplace& workplace) {
        // Asks with false, as the second pass of startBlink does, and so needs no memory of which
        // pass made the workplace blink.
        if (workplace.givesResources(mask, false))
            workplace.stopBlinking();
    });
}

// ---- skill --------------------------------------------------------------------------------------------

GoalSkill::GoalSkill(const iXml& node) : GoalListening(node)
{
    m_skill = parseEnum(node.getAttributeValue("skill"), SKILL_NONE);
    if (m_skill == SKILL_NONE)
        throw Debug::Exception("The goal has not specified the target skill.");
    // There is no counter: the first matching skill completes the goal.
    listen(EVENT_SKILL_COLLECTED, EventManager::kAnyKey, &GoalSkill::onSkillCollected);
}

// The text holds no counter, so it reads the same in game and on the start panel.
RBS::String GoalSkill::getText(bool) const { return getPattern(); }

void GoalSkill::onSkillCollected(eEvent, const RBS::String& key, const ParamList& params)
{
    if (!isCompleted() && parseEnum(params.get("skill"), SKILL_NONE) == m_skill)
        complete(key);
}

void GoalSkill::startBlink()
{
    Goal::startBlink();
    forEachWorkplace([this](Workplace& workplace) {
        if (workplace.getType() == OBJECT_TYPE_SKILL && workplace.getCollectedId() == int32_t(m_skill))
            workplace.startBlinking(BLINK_REASON_GOAL);
    });
}

void GoalSkill::stopBlink()
{
    Goal::stopBlink();
    forEachWorkplace([](Workplace& workplace) {
        if (workplace.getType() == OBJECT_TYPE_SKILL)
            workplace.stopBlinking();
    });
}

// ---- recounting kinds ---------------------------------------------------------------------------------

using RecountRemovedDelegate = MethodDelegate1<GoalRecount, void, Object*>;

// m_found starts with one null slot for each name, at the same index. Its size is taken from
// m_objects, so m_objects must stay declared before it in the class.
GoalRecount::GoalRecount(const iXml& node)
    : GoalListening(node), m_objects(splitGoalNames(node.getAttributeValue("objects"))), m_found(m_objects.size())
{
    if (Location* world = Location::getInstance())
    {
        world->objectRemoved.add(new RecountRemovedDelegate(this, &GoalRecount::onObjectRemoved));
        // Remembers that removals will be heard, which is what makes it valid to keep pointers in
        // m_found.
        m_watchingWorld = true;
    }
}

GoalRecount::~GoalRecount()
{
    if (Location* world = Location::getInstance(); world && m_watchingWorld)
        world->objectRemoved.remove(new RecountRemovedDelegate(this, &GoalRecount::onObjectRemoved));
}

void GoalRecount::onObjectRemoved(Object* object)
{
    // The removal must be announced while the object is still whole, or the cast could not tell
    // its type. An object that is no workplace casts to null, and the call then replaces null by
    // null. The typed null gives std::replace two values of one type.
    std::replace(m_found.begin(), m_found.end(), dynamic_cast<Workplace*>(object), static_cast<Workplace*>(nullptr));
}

Workplace* GoalRecount::findListed(size_t index)
{
    // Nobody would clear a kept pointer in this case, so the name is looked up each time.
    if (!m_watchingWorld)
        return findWorkplace(m_objects[index]);
    // An empty slot is tried again at each recount, so an object that appears later, or comes back
    // under the same name, is found.
    if (!m_found[index])
        m_found[index] = findWorkplace(m_objects[index]);
    return m_found[index];
}

void GoalRecount::update()
{
    if (!isActive() || isCompleted() || !m_recountPending)
        return;
    // Counted from zero each time, because progress can be lost: if two of three buildings counted
    // and one is ruined, an upgrade goal falls back to 1. A name listed twice adds to both the
    // count and the target.
    m_counted = 0;
    for (size_t index = 0; index < m_objects.size(); ++index)
        if (Workplace* workplace = findListed(index))
            m_counted += counts(*workplace) ? 1 : 0;
    if (m_counted >= countOf(m_objects))
        complete(m_lastKey);
    // Cleared last, so a change announced while the goal completes does not leave another recount
    // waiting.
    m_recountPending = false;
}

RBS::String GoalRecount::getText(bool inGame) const { return counterText(m_counted, countOf(m_objects), inGame); }

RBS::String GoalRecount::getWidestText() const { return counterText(countOf(m_objects), countOf(m_objects), true); }

void GoalRecount::stopBlink()
{
    Goal::stopBlink();
    // Stops every listed workplace whatever its state, including those that began to count while
    // blinking.
    forEachListedName(m_objects, [](Workplace& workplace) { workplace.stopBlinking(); });
}

void GoalRecount::onObjectChanged(eEvent, const RBS::String& key, const ParamList&)
{
    if (!isActive() || isCompleted() || !isListed(m_objects, key))
        return;
    changed.fire();
    m_recountPending = true;
    // If several listed objects change before the next update, the trail starts from the last one.
    m_lastKey = key;
}

GoalUpgrade::GoalUpgrade(const iXml& node) : GoalRecount(node)
{
    m_level = readUnsigned(node, "level", 1);
    listen(EVENT_OBJECT_UPGRADED, EventManager::kAnyKey, &GoalUpgrade::onObjectChanged);
    // A ruined building no longer counts and a repaired one may count again, so both events ask
    // for a recount, not just upgrades.
    listen(EVENT_OBJECT_RUINED, EventManager::kAnyKey, &GoalUpgrade::onObjectChanged);
    listen(EVENT_OBJECT_REPAIRED, EventManager::kAnyKey, &GoalUpgrade::onObjectChanged);
}

bool GoalUpgrade::counts(Workplace& workplace) const
{
    const auto* building = dynamic_cast<const Building*>(&workplace);
    // With a level of 2, a building at level 2 or 3 counts, one at level 1 does not, and a ruined
    // one does not at any level.
    return building && !building->isRuined() && building->getLevel() >= m_level;
}

void GoalUpgrade::startBlink()
{
    Goal::startBlink();
    forEachListedName(getObjects(), [this](Workplace& workplace) {
        // Only a building can ever satisfy counts, so other listed workplaces are not pointed out.
        if (dynamic_cast<const Building*>(&workplace) && !counts(workplace))
            workplace.startBlinking(BLINK_REASON_GOAL);
    });
}

GoalRuin::GoalRuin(const iXml& node) : GoalRecount(node)
{
    listen(EVENT_OBJECT_UPGRADED, EventManager::kAnyKey, &GoalRuin::onObjectChanged);
    listen(EVENT_OBJECT_RUINED, EventManager::kAnyKey, &GoalRuin::onObjectChanged);
    listen(EVENT_OBJECT_REPAIRED, EventManager::kAnyKey, &GoalRuin::onObjectChanged);
    // Obstacles and enemy spawners are cleared and not ruined, so this goal needs one event more
    // than the upgrade goal.
    listen(EVENT_OBJECT_CLEARED, EventManager::kAnyKey, &GoalRuin::onObjectChanged);
}

// A building is judged by its ruined state alone, so repairing it takes it out of the count.
// Spawners and obstacles count once cleared; a workplace of another type never does.
bool GoalRuin::counts(Workplace& workplace) const
{
    if (const auto* building = dynamic_cast<const Building*>(&workplace))
        return building->isRuined();
    const eObjectType type = workplace.getType();
    return (type == OBJECT_TYPE_ENEMY_SPAWNER || type == OBJECT_TYPE_OBSTACLE) && workplace.isCleared();
}

void GoalRuin::startBlink()
{
    Goal::startBlink();
    forEachListedName(getObjects(), [this](Workplace& workplace) {
        const eObjectType type = workplace.getType();
        // Names the same kinds that counts can accept. The two must change together, or a
        // workplace that can never count would blink.
        const bool target = dynamic_cast<const Building*>(&workplace) || type == OBJECT_TYPE_ENEMY_SPAWNER ||
                            type == OBJECT_TYPE_OBSTACLE;
        if (target && !counts(workplace))
            workplace.startBlinking(BLINK_REASON_GOAL);
    });
}

} // namespace Game
