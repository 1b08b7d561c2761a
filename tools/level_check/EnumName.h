#pragma once

#include "engine/base/EnumRegistry.h"

#include <string>

// The value's name in its vocabulary, for printing.
template <class E>
std::string nameOf(E value)
{
    return EnumRegistry<E>::get().toName(value).toUtf8();
}
