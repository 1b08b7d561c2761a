#pragma once

#include "engine/base/Color.h"
#include "engine/base/EnumRegistry.h"
#include "engine/base/String.h"
#include "game/world/ParamList.h"
#include "game/world/Vocabulary.h"

#include <array>
#include <cstddef>
#include <cstdint>

class iIni;

namespace Game {

// The pieces of the hint clouds' rich text: "<color r,g,b>", "</color>", "<img src=name
// valign=center>" and line breaks (code 10). Titles, labels and lines are appended as they are
// typed; only the fixed pieces go through RBS::format, so a "%" in a title shows as typed.
namespace HintMarkup {

inline const char* const kIni = "config/game/interface/hint_popup.ini";

// What counts are compared with: the stock, the characters of each kind and the warehouse bonus
// (zeros for the managers that do not exist).
struct sWorld
{
    ResourceList stock{};
    std::array<size_t, CHARACTER_COUNT> characters{};
    int32_t warehouseBonus = 0;

    static sWorld current();
    bool operator==(const sWorld&) const = default;
};

// The icon's texture name from the section of kIni; a missing or empty key logs one warning
// naming the file, section and key, and gives the empty name (a count without its picture).
RBS::String readIcon(const iIni& ini, const RBS::String& section, const RBS::String& key);

// readIcon of the key "<prefix><name>" for every value of the vocabulary, in value order.
template <class E, size_t Count>
void readIcons(const iIni& ini, const RBS::String& section, const char* prefix, std::array<RBS::String, Count>& icons)
{
    for (size_t value = 0; value < Count; ++value)
        icons[value] = readIcon(ini, section, prefix + EnumRegistry<E>::get().toName(E(value)));
}

// The colours of the text on the cloud: a title, a line and a count, a count that is short (a
// dark red that reads on the cloud).
inline constexpr Color kTitleColour(0xFF7F0000u);
inline constexpr Color kLineColour(0xFF000000u);
inline constexpr Color kMissingColour(0xFFB00000u);

// "<color 127,0,0>" and the title; nothing for an empty title.
void appendTitle(RBS::String& text, const RBS::String& title);
// A newline unless the text is empty, then "<color 0,0,0>".
void startLine(RBS::String& text);
// "<img src=icon valign=center>"; nothing for an empty icon.
void appendPicture(RBS::String& text, const RBS::String& icon);
// "<color r,g,b>count</color>", dark red (176,0,0) or black (0,0,0).
void appendCount(RBS::String& text, bool red, int64_t count);

} // namespace HintMarkup
} // namespace Game
