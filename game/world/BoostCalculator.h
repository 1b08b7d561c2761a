#pragma once

#include "engine/base/Singleton.h"
#include "engine/base/String.h"
#include "game/world/ParamList.h"
#include "game/world/Vocabulary.h"

#include <array>
#include <cstdint>
#include <map>

namespace Game {

// How fast the level's characters walk and work: faster with every order queued in the world, up
// to a cap per character kind, and times a skill's factor while that skill is active. Production
// timers run faster while "produce" is active or the tutorial boosts production. Also keeps the sum
// of the warehouses' delivery bonuses for the hints. Main thread only.
class BoostCalculator : public Singleton<BoostCalculator>
{
public:
    enum eQueueKind : int32_t
    {
        QUEUE_MOVING = 0,
        QUEUE_WORKING = 1,
        QUEUE_NONE = 2,
    };
    struct sActionBoost
    {
        int32_t queueKind = QUEUE_NONE;
        int32_t skill = SKILL_NONE;
    };
    struct sKindBoost
    {
        std::array<float, 2> queueBoost{0.0f, 0.0f}; // per queued order, by queue kind
        std::array<float, 2> cap{1.0f, 1.0f};        // largest factor from queueing
    };

    // Reads config/game/characters/<kind>.ini, skills.ini and common.ini. Throws the resource
    // manager's not-loaded error for a missing file, and an error naming the file and key for a
    // "moving_speed_base" or a cap of 0 or below.
    BoostCalculator();
    ~BoostCalculator() override;

    // The factor of one character kind playing one animation; 1 for an animation not in the table.
    float getSpeedFactor(const RBS::String& action, eCharacter kind) const;
    // The factor of a production timer: the skill's boost while it is active; for "produce" also
    // times the tutorial's boost while the tutorial boosts production.
    float getSkillBoost(eSkill skill) const;
    // The warehouses' delivery bonuses, summed when a building was upgraded, ruined or repaired.
    int32_t getWarehouseBonus() const { return m_warehouseBonus; }

    // Sums the bonuses again; fires warehouse_bonus_changed when the sum changed.
    void recomputeWarehouseBonus(eEvent event, const RBS::String& key, const ParamList& params);

private:
    void readKind(eCharacter kind);
    void readSkillBoosts();
    static bool isSkillActive(int32_t skill);

    std::map<RBS::String, sActionBoost> m_actions;
    std::array<sKindBoost, CHARACTER_COUNT> m_kinds;
    std::array<float, SKILL_COUNT> m_skillBoosts{1.0f, 1.0f, 1.0f, 1.0f};
    float m_produceBoost = 1.0f;
    int32_t m_warehouseBonus = 0;
};

} // namespace Game
