#pragma once

#include "game/objects/Building.h"

#include <vector>

namespace Game {

// Where characters of every kind drop what they carry. Its level gives a bonus to every delivery
// of the level: a delivery here brings its amounts plus the bonus, one anywhere else brings the
// bonus for each resource delivered. An unbuilt or ruined warehouse takes nothing and gives no bonus.
class Warehouse : public Building
{
public:
    eObjectType getType() const override { return OBJECT_TYPE_WAREHOUSE; }
    void deinit() override;
    void loadParameters(const iIni& parameters, const RBS::String& section) override;
    void loadPlacement(const iXml& element) override;

    int32_t getDeliveryNode(eCharacter kind) const override;
    int32_t getWarehouseBonus() const override { return getBonus(); }
    int32_t getBonus() const;
    int32_t getDoorNode() const { return m_doorNode; }

private:
    void onResourceCollected(eEvent event, const RBS::String& key, const ParamList& params);

    int32_t m_doorNode = -1;
    // Per level from 0 (no bonus at level 0).
    std::vector<int32_t> m_levelBonus;
    bool m_subscribed = false;
};

} // namespace Game
