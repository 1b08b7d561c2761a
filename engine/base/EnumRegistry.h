#pragma once

#include "engine/base/String.h"

#include <map>
#include <set>
#include <type_traits>

// Two-way table between the values of enum E and their names; one global registry per enum,
// filled at start-up and read-only afterwards. Names compare exactly.
template <class E>
class EnumRegistry
{
    static_assert(std::is_enum_v<E>);

public:
    static EnumRegistry& get()
    {
        static EnumRegistry registry;
        return registry;
    }

    // The first name of a value and the first value of a name stay.
    void add(E value, const RBS::String& name)
    {
        m_names.emplace(value, name);
        m_values.emplace(name, value);
    }

    bool hasName(E value) const { return m_names.count(value) != 0; }

    // The registered name; a value without one prints as its number in decimal ("20").
    RBS::String toName(E value) const
    {
        auto it = m_names.find(value);
        if (it == m_names.end())
            return RBS::String::printf("%lld", (long long)value);
        return it->second;
    }

    E find(const RBS::String& name, E defaultValue) const
    {
        auto it = m_values.find(name);
        return it == m_values.end() ? defaultValue : it->second;
    }

    // fromString of the enum: empty text takes the empty name when one is registered; other text
    // is trimmed and looked up. An unregistered name leaves the target: the caller's default
    // decides. A reader that must refuse a name uses find.
    void parse(E& target, const RBS::String& text) const { target = find(text.isEmpty() ? text : text.trim(), target); }

private:
    EnumRegistry() = default;

    std::map<E, RBS::String> m_names;
    std::map<RBS::String, E> m_values;
};

template <class E>
RBS::String joinEnumNames(const std::set<E>& values, const RBS::String& separator)
{
    RBS::String result;
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (it != values.begin())
            result += separator;
        result += EnumRegistry<E>::get().toName(*it);
    }
    return result;
}
