/*
 * Holds a game event's parameters as named texts and turns lists of amounts or counts into such
 * text and back. ParamList stores plain text; its two list getters start from zeros and hand the
 * text to the parsers. Both parsers run through parseCounts, which calls readCount for one element
 * after another and carries a single position along the text. The resource and character functions
 * are thin wrappers over shared templates, so a change in a template reaches both kinds.
 */
#include "game/world/ParamList.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace Game {

namespace {

bool isBlank(uint32_t unit)
{
    return unit == ' ' || unit == '\t' || unit == '\n' || unit == '\r' || unit == '\v' || unit == '\f';
}

template <size_t N>
void parseCounts(std::array<uint32_t, N>& list, const RBS::String& text)
{
    uint32_t position = 0;
    for (uint32_t& element : list)
    {
        uint32_t value = 0;
        if (!readCount(text, position, value))
            return;
        element = value;
        // Thus "3 ,7" yields only the 3: the blank is taken as the separator, and the comma after
        // it is no digit. After the last number the position may pass the end by one, which
        // readCount treats as no number.
        ++position; // the separator, whatever it is
    }
}

template <size_t N>
RBS::String countsToString(const std::array<uint32_t, N>& list)
{
    RBS::String text;
    for (size_t index = 0; index < N; ++index)
    {
        if (index > 0)
            text += ",";
        text += RBS::String::printf("%u", list[index]);
    }
    return text;
}

template <size_t N>
bool allZero(const std::array<uint32_t, N>& list)
{
    return std::all_of(list.begin(), list.end(), [](uint32_t value) { return value == 0; });
}

template <size_t N>
uint64_t sumEntries(const std::array<uint32_t, N>& list)
{
    // The 64-bit start value makes the additions 64-bit; in 32 bits, 4294967295 and 1 would sum to
    // 0.
    return std::accumulate(list.begin(), list.end(), uint64_t(0));
}

} // namespace

bool readCount(const RBS::String& text, uint32_t& position, uint32_t& value)
{
    const uint32_t length = text.length();
    while (position < length && isBlank(text[position]))
        ++position;
    const uint32_t start = position;
    uint64_t number = 0;
    while (position < length && text[position] >= '0' && text[position] <= '9')
    {
        // The limit is tested after each digit, so the number is at most UINT32_MAX before the
        // next multiplication and cannot wrap in 64 bits, however long the run of digits.
        number = number * 10 + (text[position] - '0');
        if (number > UINT32_MAX)
            return false;
        ++position;
    }
    if (position == start)
        return false;
    value = uint32_t(number);
    return true;
}

const ParamList& ParamList::getEmpty()
{
    // Built on the first call and kept to the program's end, so the reference may be held.
    static const ParamList empty;
    return empty;
}

RBS::String ParamList::get(const RBS::String& name) const
{
    const auto found = m_values.find(name);
    return found == m_values.end() ? RBS::String() : found->second;
}

ParamList& ParamList::set(const RBS::String& name, const RBS::String& value)
{
    m_values[name] = value;
    return *this;
}

ResourceList ParamList::getResources(const RBS::String& name) const
{
    ResourceList list{};
    parseResourceList(list, get(name));
    return list;
}

CharacterList ParamList::getCharacters(const RBS::String& name) const
{
    CharacterList list{};
    parseCharacterList(list, get(name));
    return list;
}

RBS::String resourcesToString(const ResourceList& list) { return countsToString(list); }
RBS::String charactersToString(const CharacterList& list) { return countsToString(list); }

void parseResourceList(ResourceList& list, const RBS::String& text) { parseCounts(list, text); }
void parseCharacterList(CharacterList& list, const RBS::String& text) { parseCounts(list, text); }

bool isZeroResourceList(const ResourceList& list) { return allZero(list); }
bool isZeroCharacterList(const CharacterList& list) { return allZero(list); }

uint64_t sumOf(const ResourceList& list) { return sumEntries(list); }
uint64_t sumOf(const CharacterList& list) { return sumEntries(list); }

bool sharesResource(const ResourceList& mask, const ResourceList& list)
{
    for (size_t resource = 0; resource < RESOURCE_COUNT; ++resource)
        if (mask[resource] != 0 && list[resource] != 0)
            return true;
    return false;
}

} // namespace Game
