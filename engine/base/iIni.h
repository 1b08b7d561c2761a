#pragma once

#include "engine/base/String.h"

#include <list>

// The sections and keys of an ini file. Names compare by code units (case-sensitive); listings come
// out in that order, not in file order. Lookups never fail: absent entries read as empty.
class iIni
{
public:
    // The file name.
    virtual const RBS::String& getName() const = 0;
    // The value, or the empty String when the section or the key is absent.
    virtual const RBS::String& getValue(const RBS::String& section, const RBS::String& key) const = 0;
    virtual bool hasSection(const RBS::String& section) const = 0;
    virtual bool hasValue(const RBS::String& section, const RBS::String& key) const = 0;
    // Appends every section name.
    virtual void getSections(std::list<RBS::String>& out) const = 0;
    // Appends the key names of the section; nothing for an absent section.
    virtual void getKeys(const RBS::String& section, std::list<RBS::String>& out) const = 0;
    virtual ~iIni() = default;
};
