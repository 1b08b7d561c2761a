/*
 * Turns a title and requirement lines into hint markup and caches the result. The setters store
 * data and set m_dirty; getText takes a snapshot of the world and composes again if the data is
 * dirty or the snapshot differs from the one last used. That one snapshot is passed through
 * compose to appendLine, so all counts and colours of a text rest on the same state.
 */
#include "game/interface/HintDataResource.h"

#include "engine/base/iResourceManager.h"
#include "engine/base/iUserData.h"

#include <utility>

namespace Game {

namespace {

void appendPiece(RBS::String& text, const RBS::String& icon, bool red, int64_t count)
{
    text += "  ";
    HintMarkup::appendPicture(text, icon);
    HintMarkup::appendCount(text, red, count);
}

} // namespace

// The icons are read once, here, so a hint keeps the icons of the campaign it was made in.
HintDataResource::HintDataResource()
{
    const iIni& ini = *iResourceManager::getInstance()->getIni(HintMarkup::kIni);
    const RBS::String section = currentCampaign() == CAMPAIGN_EXTRA ? "ICONS_EXTRA" : "ICONS";
    HintMarkup::readIcons<eCharacter>(ini, section, "character_", m_characterIcons);
    HintMarkup::readIcons<eResource>(ini, section, "resource_", m_resourceIcons);
}

RBS::String HintDataResource::getText()
{
    const HintMarkup::sWorld world = HintMarkup::sWorld::current();
    if (m_dirty || !(world == m_composedFor))
        compose(world);
    return m_composed;
}

void HintDataResource::compose(const HintMarkup::sWorld& world)
{
    RBS::String text;
    HintMarkup::appendTitle(text, m_title);
    for (const sLine& line : m_lines)
        appendLine(text, line, world);
    m_composed = std::move(text);
    m_composedFor = world;
    m_dirty = false;
}

void HintDataResource::appendLine(RBS::String& text, const sLine& line, const HintMarkup::sWorld& world) const
{
    // A line with nothing to count is left out, label included, unless keepWhenEmpty is set; then
    // the label stands alone.
    if (isZeroCharacterList(line.characters) && isZeroResourceList(line.resources) && !line.keepWhenEmpty)
        return;
    HintMarkup::startLine(text);
    text += line.label;
    const auto isRed = [&line](bool lacking) { return line.alwaysRed || (line.redWhenLacking && lacking); };
    for (size_t kind = 0; kind < line.characters.size(); ++kind)
    {
        const uint32_t count = line.characters[kind];
        if (count != 0)
            appendPiece(text, m_characterIcons[kind], isRed(world.characters[kind] < count), count);
    }
    const int64_t bonus = line.warehouseBonus ? world.warehouseBonus : 0;
    for (size_t resource = 0; resource < line.resources.size(); ++resource)
    {
        if (line.resources[resource] == 0)
            continue;
        // The bonus is added to amounts that are not zero, and the stock is compared with the sum:
        // an amount of 50 with a bonus of 10 shows 60, and a stock of 55 makes it red under
        // redWhenLacking.
        const int64_t shown = int64_t(line.resources[resource]) + bonus;
        appendPiece(text, m_resourceIcons[resource], isRed(int64_t(world.stock[resource]) < shown), shown);
    }
}

void HintDataResource::setTitle(const RBS::String& title)
{
    m_title = title;
    m_dirty = true;
}

void HintDataResource::addLine(const RBS::String& label, const CharacterList& characters, const ResourceList& resources,
                               unsigned flags)
{
    // Each bit is tested on its own, so flags combine: 5 is 1 + 4, red when lacking together with
    // the warehouse bonus.
    m_lines.push_back(sLine{label, characters, resources, (flags & LINE_RED_WHEN_LACKING) != 0,
                            (flags & LINE_ALWAYS_RED) != 0, (flags & LINE_WAREHOUSE_BONUS) != 0,
                            (flags & LINE_KEEP_WHEN_EMPTY) != 0});
    m_dirty = true;
}

void HintDataResource::clear()
{
    m_title = RBS::String();
    m_lines.clear();
    m_dirty = true;
}

} // namespace Game
