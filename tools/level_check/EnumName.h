#pragma once

#include "engine/base/EnumRegistry.h"

#include <cstdint>
#include <iterator>
#include <string>

// The value's name in its vocabulary, for printing.
template <class E>
std::string nameOf(E value)
{
    return EnumRegistry<E>::get().toName(value).toUtf8();
}

// A skill's state (Game::Skills::eState) by name, "?" for none of them.
inline const char* skillStateName(int32_t state)
{
    constexpr const char* kNames[] = {"locked", "disabled", "charging", "ready", "active"};
    return state >= 0 && size_t(state) < std::size(kNames) ? kNames[state] : "?";
}
