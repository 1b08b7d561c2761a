#pragma once

#include "engine/base/iIni.h"
#include "engine/base/iResource.h"

#include <cstdint>
#include <map>
#include <string>

// An ini document: sections of keys and values, read from 8-bit text (each byte one character).
//  - Lines end at CR, LF or any run of them.
//  - "//" outside double quotes starts a comment that runs to the end of the line.
//  - "[name]" opens a section; "key = value" (the first "=" splits) or a lone "key" adds a key.
//  - Names and values are trimmed: blanks and tabs, then one double quote, at each end; so quotes
//    keep blanks and "//" in a value.
// Sections and keys are unique and compare by code units (case-sensitive).
class cIni : public iResource, public iIni
{
public:
    // Keeps the name; with load set, reads and parses the file through the file manager (which
    // throws when it is missing). Format errors throw Debug::Exception.
    explicit cIni(const RBS::String& name, bool load = true);

    // Replaces the document with the one the bytes hold. Throws Debug::Exception at the first bad
    // line and leaves the document empty then.
    void parse(const char* bytes, uint32_t size);
    // Stores the value, creating the section and the key when absent.
    void setValue(const RBS::String& section, const RBS::String& key, const RBS::String& value);
    // The text save writes: sections and keys in name order, "key = value" lines, CR LF line ends,
    // each character cut to its low 8 bits. Names and values that the reader would change (blanks
    // or a quote at an end, "//") are written with the quotes that bring them back unchanged.
    std::string serialize() const;
    // Writes serialize() to the file through the file manager.
    void save(const RBS::String& fileName) const;

    // iIni
    const RBS::String& getName() const override { return m_name; }
    const RBS::String& getValue(const RBS::String& section, const RBS::String& key) const override;
    bool hasSection(const RBS::String& section) const override;
    bool hasValue(const RBS::String& section, const RBS::String& key) const override;
    void getSections(std::list<RBS::String>& out) const override;
    void getKeys(const RBS::String& section, std::list<RBS::String>& out) const override;

    // iResource
    eResourceType getType() const override { return RESOURCE_TYPE_INI; }
    // Empties the document and parses the file again.
    void reload() override;
    void releaseDevice() override {}
    void restoreDevice() override {}

private:
    using Keys = std::map<RBS::String, RBS::String>;
    using Sections = std::map<RBS::String, Keys>;

    void load();
    // Parses one line (comment not yet cut) into the sections; `current` is the open section.
    void parseLine(const char* begin, const char* end, Sections& sections, Sections::value_type*& current) const;

    RBS::String m_name;
    Sections m_sections;
};
