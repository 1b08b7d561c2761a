/*
 * Builds a hint's rich text by appending tagged pieces to a string the caller owns, and gathers
 * the world's numbers that counts are compared with. A title or a line opens a colour tag and
 * leaves it open for the text that follows, while a count closes its own. Pictures and counts
 * therefore go after startLine, within the line it began.
 */
#include "game/interface/HintMarkup.h"

#include "engine/base/Color.h"
#include "engine/base/Format.h"
#include "engine/base/iIni.h"
#include "engine/base/iLogManager.h"
#include "game/world/BoostCalculator.h"
#include "game/world/Storage.h"
#include "game/world/iLocation.h"

namespace Game::HintMarkup {

namespace {

// The scaled components can carry rounding noise; %g keeps six significant digits and drops
// trailing zeros, so 0x7F comes out as "127".
RBS::String colorText(const Color& color)
{
    return RBS::format("%g,%g,%g", color.r * 255.0f, color.g * 255.0f, color.b * 255.0f);
}

} // namespace

sWorld sWorld::current()
{
    sWorld world;
    if (const Storage* storage = Storage::getInstance())
        world.stock = storage->stock;
    // Walks the kinds by index, which relies on eCharacter values running from 0 without gaps.
    if (const iLocation* location = iLocation::getInstance())
        for (size_t kind = 0; kind < world.characters.size(); ++kind)
            world.characters[kind] = location->getCharacterCount(eCharacter(kind));
    if (const BoostCalculator* boosts = BoostCalculator::getInstance())
        world.warehouseBonus = boosts->getWarehouseBonus();
    return world;
}

RBS::String readIcon(const iIni& ini, const RBS::String& section, const RBS::String& key)
{
    const RBS::String& icon = ini.getValue(section, key);
    if (icon.isEmpty())
        writeLogLine("game", eLogLevel::Warning,
                     RBS::format("'%1%': section \"%2%\" has no icon \"%3%\"; hints show its counts without a picture.",
                                 ini.getName(), section, key));
    return icon;
}

void appendTitle(RBS::String& text, const RBS::String& title)
{
    if (title.isEmpty())
        return;
    // Built on the first call and reused, since the colour is a constant.
    static const RBS::String titleTag = "<color " + colorText(kTitleColour) + ">";
    text += titleTag;
    text += title;
}

void startLine(RBS::String& text)
{
    // The break goes before a line rather than after it, so finished text has no trailing empty
    // line.
    if (!text.isEmpty())
        text += RBS::String::Unit('\n');
    static const RBS::String lineTag = "<color " + colorText(kLineColour) + ">";
    text += lineTag;
}

void appendPicture(RBS::String& text, const RBS::String& icon)
{
    static const RBS::String pattern("<img src=%s valign=center>");
    if (!icon.isEmpty())
        text += RBS::format(pattern, icon);
}

void appendCount(RBS::String& text, bool red, int64_t count)
{
    static const RBS::String pattern("<color %s>%d</color>");
    static const RBS::String redText = colorText(kMissingColour);
    static const RBS::String blackText = colorText(kLineColour);
    text += RBS::format(pattern, red ? redText : blackText, count);
}

} // namespace Game::HintMarkup
