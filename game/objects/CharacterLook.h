#pragma once

#include "engine/base/String.h"
#include "engine/base/iIni.h"

#include <cstddef>
#include <map>
#include <utility>

namespace Game {

// A kind's looks, named by its character file:
//   [LOOKS]
//   look_1 = characters/worker/
//   look_2 = characters/worker_2/
//   look_3 = ...
// "look_1" is the folder of the pictures the file names, the first look's; every other look has the
// same pictures under its own folder. Without "look_1" the kind has the one look.
namespace CharacterLooks {

// The number of looks: "look_1" and the "look_<n>" keys from 2 on without a gap; 1 without "look_1".
size_t count(const iIni& characterIni);
// The look a kind's figure takes by how many of its kind the world had when it was made: they
// take the looks in turn.
size_t choose(const iIni& characterIni, size_t madeBefore);

} // namespace CharacterLooks

// The character file as the look sees it: each value that begins with the first look's folder
// begins with the look's folder instead; the rest reads through unchanged.
class CharacterLookIni : public iIni
{
public:
    // Look 0 (or one the file does not name) reads the file unchanged.
    CharacterLookIni(const iIni& characterIni, size_t look);

    const RBS::String& getName() const override { return m_ini.getName(); }
    const RBS::String& getValue(const RBS::String& section, const RBS::String& key) const override;
    bool hasSection(const RBS::String& section) const override { return m_ini.hasSection(section); }
    bool hasValue(const RBS::String& section, const RBS::String& key) const override
    {
        return m_ini.hasValue(section, key);
    }
    void getSections(std::list<RBS::String>& out) const override { m_ini.getSections(out); }
    void getKeys(const RBS::String& section, std::list<RBS::String>& out) const override
    {
        m_ini.getKeys(section, out);
    }

private:
    const iIni& m_ini;
    RBS::String m_folder;
    RBS::String m_lookFolder;
    // The values read with the look's folder, kept for the references handed out.
    mutable std::map<std::pair<RBS::String, RBS::String>, RBS::String> m_changed;
};

} // namespace Game
