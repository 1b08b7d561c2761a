/*
 * Walks a character to a workplace and books the carried resources there. The constructor copies
 * the workplace's name and node, so the walk and the event depend on these copies and not on the
 * pointer, which onObjectReleased may clear on the way. On arrival handOver deals with entering,
 * the event and the trophies in that order, and then the task finishes.
 */
#include "game/world/TaskDeliveryResource.h"

#include "game/objects/Character.h"
#include "game/objects/Hut.h"
#include "game/world/EventManager.h"
#include "game/world/TaskMove.h"
#include "game/world/iTrophyManager.h"

namespace Game {

namespace {

// The worker's trophies by resource, in the order they count.
struct sResourceTrophies
{
    eResource resource;
    eTrophy first;
    eTrophy second;
};

// Both trophies of a row receive the same amount: 5 wood adds 5 to each of the two lumberjack
// trophies.
constexpr sResourceTrophies kWorkerTrophies[] = {
    {RESOURCE_FOOD, TROPHY_GOOD_FARMER, TROPHY_SEASONED_FARMER},
    {RESOURCE_WOOD, TROPHY_HAPPY_LUMBERJACK, TROPHY_ADVANCED_LUMBERJACK},
    {RESOURCE_STONE, TROPHY_JOLLY_SCABBLER, TROPHY_ABLE_SCABBLER},
    {RESOURCE_MONEY, TROPHY_CASUAL_GOLDMINER, TROPHY_EFFICIENT_GOLDMINER},
};

} // namespace

// The delivery workplace must not be null, since its name and node are read here.
TaskDeliveryResource::TaskDeliveryResource(Character* character, const ResourceList& resources, Workplace* delivery)
    : ComplexTask("stand"),
      m_character(character),
      m_resources(resources),
      m_delivery(delivery),
      m_deliveryName(delivery->getName()),
      m_deliveryNode(delivery->getDeliveryNode(character->getKind()))
{}

void TaskDeliveryResource::onObjectReleased(Object* object)
{
    // With the pointer cleared, the own-hut test in handOver fails and the character stays
    // outside.
    if (object == m_delivery)
        m_delivery = nullptr;
}

void TaskDeliveryResource::nextStep()
{
    if (getStep() == STEP_CARRY)
    {
        setSubTask(new TaskMove(m_character, "carry", m_deliveryNode, false));
        setStep(STEP_ARRIVED);
        return;
    }
    handOver();
    finish(TASK_RESULT_DONE);
}

void TaskDeliveryResource::handOver()
{
    // The null test matters: a released workplace and a missing home are both null and would
    // otherwise compare equal.
    if (m_delivery && m_delivery == m_character->getHome())
        m_character->enterHome();
    if (EventManager* bus = EventManager::getInstance())
    {
        ParamList params;
        params.set("resources", resourcesToString(m_resources));
        bus->fire(EVENT_RESOURCE_COLLECTED, m_deliveryName, params);
    }
    countTrophies();
}

void TaskDeliveryResource::countTrophies() const
{
    iTrophyManager* trophies = iTrophyManager::getInstance();
    if (!trophies)
        return;
    switch (m_character->getKind())
    {
    case CHARACTER_WORKER:
        for (const sResourceTrophies& entry : kWorkerTrophies)
        {
            if (m_resources[entry.resource] == 0)
                continue;
            trophies->addProgress(entry.first, m_resources[entry.resource]);
            trophies->addProgress(entry.second, m_resources[entry.resource]);
        }
        return;
    case CHARACTER_CLERK:
        // Awarded on each clerk delivery whatever the amount, while the second trophy grows by the
        // money carried.
        trophies->award(TROPHY_DARING_RENT_COLLECTOR);
        trophies->addProgress(TROPHY_STORM_OF_THE_DEBTORS, m_resources[RESOURCE_MONEY]);
        return;
    default:
        return;
    }
}

} // namespace Game
