#pragma once

#include "engine/base/iSettings.h"

#include <map>
#include <string>

namespace test {

// Settings held in memory (save writes nothing); a key never set reads as the empty text.
class FakeSettings : public iSettings
{
public:
    RBS::String get(const RBS::String& section, const RBS::String& key) const override
    {
        const auto found = values.find(section.toUtf8() + "/" + key.toUtf8());
        return found == values.end() ? RBS::String() : RBS::String::fromUtf8(found->second);
    }
    void set(const RBS::String& section, const RBS::String& key, const RBS::String& value) override
    {
        values[section.toUtf8() + "/" + key.toUtf8()] = value.toUtf8();
    }
    void save() override {}

    // By "section/key".
    std::map<std::string, std::string> values;
};

} // namespace test
