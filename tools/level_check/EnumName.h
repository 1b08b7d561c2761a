#pragma once

#include "engine/base/EnumRegistry.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The value's name in its vocabulary, for printing.
template <class E>
std::string nameOf(E value)
{
    return EnumRegistry<E>::get().toName(value).toUtf8();
}

// The name of the state in its table of names, "?" outside the table.
template <size_t Count>
const char* stateName(const char* const (&names)[Count], int state)
{
    return state >= 0 && size_t(state) < Count ? names[state] : "?";
}

// A skill's state (Game::Skills::eState) by name, "?" for none of them.
inline const char* skillStateName(int32_t state)
{
    constexpr const char* kNames[] = {"locked", "disabled", "charging", "ready", "active"};
    return stateName(kNames, state);
}
