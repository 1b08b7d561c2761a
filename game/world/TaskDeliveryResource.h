#pragma once

#include "game/world/ParamList.h"
#include "game/world/Task.h"

#include <cstdint>

namespace Game {

class Character;
class Workplace;

// Carries resources to a delivery workplace's node for the character's kind (taken once, at
// construction) and hands them over there: into its own hut the character goes inside first;
// resource_collected keyed by the workplace's name adds them to the stock; the kind's trophies
// count them.
class TaskDeliveryResource : public ComplexTask
{
public:
    TaskDeliveryResource(Character* character, const ResourceList& resources, Workplace* delivery);

    eTaskType getType() const override { return TASK_DELIVERY_RESOURCE; }
    // A released delivery workplace is forgotten; the goods still go to its name.
    void onObjectReleased(Object* object) override;

    const ResourceList& getResources() const { return m_resources; }
    int32_t getDeliveryNode() const { return m_deliveryNode; }
    const RBS::String& getDeliveryName() const { return m_deliveryName; }

protected:
    void nextStep() override;

private:
    enum eStep : int32_t
    {
        STEP_CARRY = 0,
        STEP_ARRIVED = 1,
    };

    void handOver();
    void countTrophies() const;

    Character* m_character;
    ResourceList m_resources;
    Workplace* m_delivery;
    RBS::String m_deliveryName;
    int32_t m_deliveryNode;
};

} // namespace Game
