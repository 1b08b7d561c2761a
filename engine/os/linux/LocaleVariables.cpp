/*
 * Reads the locale variables as they stand; unset gives an empty string, since std::string cannot
 * take null.
 */
#include "engine/os/LocaleVariables.h"

#include <cstdlib>

namespace os {

namespace {

std::string orEmpty(const char* value) { return value ? value : ""; }

} // namespace

sLocaleVariables readLocaleVariables()
{
    return {orEmpty(std::getenv("LANGUAGE")), orEmpty(std::getenv("LC_ALL")), orEmpty(std::getenv("LC_MESSAGES")),
            orEmpty(std::getenv("LANG"))};
}

} // namespace os
