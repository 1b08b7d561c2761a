#pragma once

#include "game/interface/iHintData.h"
#include "game/world/Vocabulary.h"

#include <array>
#include <cstdint>

namespace Game {

// A hint of a dark red title and one trade: what the player pays (red while the stock holds less),
// an arrow, what the player gets. The icons come from section "ICONS" of hint_popup.ini in every
// campaign.
class HintDataTrade : public iHintData
{
public:
    // Reads the icon names.
    HintDataTrade();

    // Composed again only when the data or the stock of the paid resource changed.
    RBS::String getText() override;
    // No title and both counts 0.
    bool isEmpty() const override { return m_title.isEmpty() && m_needCount == 0 && m_giveCount == 0; }
    void setActive(bool) override {}

    void setTitle(const RBS::String& title);
    void setTrade(eResource needResource, int32_t needCount, eResource giveResource, int32_t giveCount);

private:
    bool hasTrade() const;
    // The stock of the paid resource; 0 without a trade or a store.
    int64_t heldOfNeed() const;
    void compose(int64_t held);

    RBS::String m_title;
    eResource m_needResource = RESOURCE_NONE;
    int32_t m_needCount = 0;
    eResource m_giveResource = RESOURCE_NONE;
    int32_t m_giveCount = 0;
    std::array<RBS::String, RESOURCE_COUNT> m_resourceIcons;
    RBS::String m_changeArrowIcon;
    RBS::String m_composed;
    // The stock the composed text was made for.
    int64_t m_composedFor = 0;
    bool m_dirty = true;
};

} // namespace Game
