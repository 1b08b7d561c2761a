/*
 * Answers ini lookups from one map keyed by section and key together, so a section exists only
 * through the values set in it.
 */
#pragma once

#include "engine/base/iIni.h"

#include <map>
#include <utility>

namespace test {

// The keys of one ini document in memory; sections and keys list in name order.
class FakeIni : public iIni
{
public:
    void set(const RBS::String& section, const RBS::String& key, const RBS::String& value)
    {
        m_values[{section, key}] = value;
    }

    const RBS::String& getName() const override { return m_name; }
    const RBS::String& getValue(const RBS::String& section, const RBS::String& key) const override
    {
        const auto found = m_values.find({section, key});
        // A missing value gives a member rather than a temporary, so the returned reference
        // outlives the call.
        return found == m_values.end() ? m_empty : found->second;
    }
    bool hasSection(const RBS::String& section) const override
    {
        // Finds the first entry at or after the section's start; it may belong to a later section,
        // hence the name check.
        const auto next = m_values.lower_bound({section, RBS::String()});
        return next != m_values.end() && next->first.first == section;
    }
    bool hasValue(const RBS::String& section, const RBS::String& key) const override
    {
        return m_values.count({section, key}) != 0;
    }
    void getSections(std::list<RBS::String>& out) const override
    {
        // A section's entries are adjacent, so checking the last name drops repeats: A/x, A/y, B/x
        // add A, B to an empty list.
        for (const auto& entry : m_values)
            if (out.empty() || out.back() != entry.first.first)
                out.push_back(entry.first.first);
    }
    void getKeys(const RBS::String& section, std::list<RBS::String>& out) const override
    {
        // Appends to out without clearing it.
        for (const auto& entry : m_values)
            if (entry.first.first == section)
                out.push_back(entry.first.second);
    }

private:
    std::map<std::pair<RBS::String, RBS::String>, RBS::String> m_values;
    RBS::String m_name = "test.ini";
    RBS::String m_empty;
};

} // namespace test
