/*
 * Composes the hint of one trade, price first and gain second, and caches it. The text depends on
 * the stored data and on the stock of the paid resource, so getText asks heldOfNeed on each call
 * and composes again when m_dirty is set or that stock differs from the last one used. hasTrade
 * guards both the stock lookup and the icon indexing.
 */
#include "game/interface/HintDataTrade.h"

#include "engine/base/iResourceManager.h"
#include "game/interface/HintMarkup.h"
#include "game/world/Storage.h"

#include <utility>

namespace Game {

HintDataTrade::HintDataTrade()
{
    const iIni& ini = *iResourceManager::getInstance()->getIni(HintMarkup::kIni);
    const RBS::String section("ICONS");
    HintMarkup::readIcons<eResource>(ini, section, "resource_", m_resourceIcons);
    m_changeArrowIcon = HintMarkup::readIcon(ini, section, "change_arrow");
}

RBS::String HintDataTrade::getText()
{
    const int64_t held = heldOfNeed();
    if (m_dirty || held != m_composedFor)
        compose(held);
    return m_composed;
}

// The casts to unsigned let one comparison reject negative values as well as those past the last
// resource.
bool HintDataTrade::hasTrade() const
{
    // A resource outside the four is no trade either: its icon and stock do not exist.
    return unsigned(m_needResource) < RESOURCE_COUNT && m_needCount != 0 && unsigned(m_giveResource) < RESOURCE_COUNT &&
           m_giveCount != 0;
}

int64_t HintDataTrade::heldOfNeed() const
{
    const Storage* storage = Storage::getInstance();
    return storage && hasTrade() ? int64_t(storage->getAmount(m_needResource)) : 0;
}

void HintDataTrade::compose(int64_t held)
{
    RBS::String text;
    HintMarkup::appendTitle(text, m_title);
    if (hasTrade())
    {
        HintMarkup::startLine(text);
        HintMarkup::appendPicture(text, m_resourceIcons[m_needResource]);
        // With 50 needed, a stock of 49 is red and a stock of 50 is not. The gain below is never
        // red.
        HintMarkup::appendCount(text, held < m_needCount, m_needCount);
        text += RBS::String::Unit(' ');
        HintMarkup::appendPicture(text, m_changeArrowIcon);
        text += RBS::String::Unit(' ');
        HintMarkup::appendPicture(text, m_resourceIcons[m_giveResource]);
        HintMarkup::appendCount(text, false, m_giveCount);
    }
    m_composed = std::move(text);
    m_composedFor = held;
    m_dirty = false;
}

void HintDataTrade::setTitle(const RBS::String& title)
{
    m_title = title;
    m_dirty = true;
}

// The values are stored unchecked; hasTrade judges them later, and a trade it rejects leaves just
// the title in the text.
void HintDataTrade::setTrade(eResource needResource, int32_t needCount, eResource giveResource, int32_t giveCount)
{
    m_needResource = needResource;
    m_needCount = needCount;
    m_giveResource = giveResource;
    m_giveCount = giveCount;
    m_dirty = true;
}

} // namespace Game
