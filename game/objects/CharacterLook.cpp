/*
 * Lets one character ini serve several looks. A look is picked in rotation, and the ini wrapper
 * then replaces the first look's folder with the chosen one's in the values it hands out.
 */
#include "game/objects/CharacterLook.h"

#include "engine/base/Format.h"

namespace Game {

namespace {

const char* const kLooks = "LOOKS";

// Keys count from 1, so look 0 is "look_1".
RBS::String lookKey(size_t look) { return RBS::format("look_%1%", look + 1); }

} // namespace

size_t CharacterLooks::count(const iIni& characterIni)
{
    if (characterIni.getValue(kLooks, lookKey(0)).trim().isEmpty())
        return 1;
    size_t looks = 1;
    // Stops at the first gap: "look_1", "look_2" and "look_4" make 2 looks.
    while (!characterIni.getValue(kLooks, lookKey(looks)).trim().isEmpty())
        ++looks;
    return looks;
}

size_t CharacterLooks::choose(const iIni& characterIni, size_t madeBefore) { return madeBefore % count(characterIni); }

CharacterLookIni::CharacterLookIni(const iIni& characterIni, size_t look) : m_ini(characterIni)
{
    if (look == 0 || look >= CharacterLooks::count(characterIni))
        return;
    m_folder = characterIni.getValue(kLooks, lookKey(0)).trim();
    m_lookFolder = characterIni.getValue(kLooks, lookKey(look)).trim();
}

const RBS::String& CharacterLookIni::getValue(const RBS::String& section, const RBS::String& key) const
{
    const RBS::String& value = m_ini.getValue(section, key);
    if (m_folder.isEmpty() || section == kLooks || !value.startsWith(m_folder))
        return value;
    // The returned reference points into this wrapper, so it must not outlive it.
    RBS::String& changed = m_changed[{section, key}];
    changed = m_lookFolder + value.substr(m_folder.length());
    return changed;
}

} // namespace Game
