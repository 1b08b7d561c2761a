#pragma once

#include "engine/base/String.h"
#include "engine/base/Vector2.h"
#include "game/world/Vocabulary.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace Game {

class Workplace;

// Amounts of food, wood, stone and money, indexed by eResource.
using ResourceList = std::array<uint32_t, RESOURCE_COUNT>;
// Counts of workers, clerks and warriors, indexed by eCharacter.
using CharacterList = std::array<uint32_t, CHARACTER_COUNT>;

// The named text parameters of a game event.
class ParamList
{
public:
    // The one shared empty list, passed by every firer without parameters.
    static const ParamList& getEmpty();

    // The value, or the empty text when the name is absent.
    RBS::String get(const RBS::String& name) const;
    // Sets or replaces the value; returns the list so that calls chain.
    ParamList& set(const RBS::String& name, const RBS::String& value);
    // The value read as a resource list over zeros (parseResourceList).
    ResourceList getResources(const RBS::String& name) const;
    // The value read as a character list over zeros (parseCharacterList).
    CharacterList getCharacters(const RBS::String& name) const;
    // Every name with its value, in name order.
    const std::map<RBS::String, RBS::String>& getValues() const { return m_values; }

private:
    std::map<RBS::String, RBS::String> m_values;
};

// The amounts as unsigned decimals joined by ",": food,wood,stone,money.
RBS::String resourcesToString(const ResourceList& list);
// The counts joined by ",": worker,clerk,warrior.
RBS::String charactersToString(const CharacterList& list);

// Read the numbers in index order, each followed by one separator character of any kind; blanks
// before a number are skipped. Empty text leaves the list. At the first element that is not an
// unsigned 32-bit decimal ("-1", "4294967296", a letter, the end of the text) the reading stops:
// that element and the later ones keep their values.
void parseResourceList(ResourceList& list, const RBS::String& text);
void parseCharacterList(CharacterList& list, const RBS::String& text);

// Reads an unsigned 32-bit decimal at the position, after blanks, and moves the position past it;
// false, with the value untouched, when there is none there or it does not fit.
bool readCount(const RBS::String& text, uint32_t& position, uint32_t& value);

bool isZeroResourceList(const ResourceList& list);
bool isZeroCharacterList(const CharacterList& list);
// The sum of the amounts or counts.
uint64_t sumOf(const ResourceList& list);
uint64_t sumOf(const CharacterList& list);
// Whether some resource is non-zero in both lists (a mask and what is given).
bool sharesResource(const ResourceList& mask, const ResourceList& list);

// One work order of a workplace: who orders it, what it costs and gives, where and how long
// characters work. `kind` belongs to the workplace kind that sets it.
struct WorkParams
{
    Workplace* owner = nullptr; // not owned
    int kind = 0;
    RBS::String animation; // also the key of the speed factor of the working characters
    std::vector<int> workNodes;
    Vector2 offset;
    float time = 0.0f; // seconds
    float done = 0.0f; // 0 to 1
    CharacterList characters{};
    ResourceList cost{};
    ResourceList gives{};
};

} // namespace Game
