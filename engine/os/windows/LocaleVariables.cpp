#include "engine/os/LocaleVariables.h"

#include "engine/os/windows/WideText.h"

#include <windows.h>

#include <cstdlib>

namespace os {

namespace {

std::string orEmpty(const char* value) { return value ? value : ""; }

// The user's display language as a locale name ("de_DE"); empty when unknown.
std::string userInterfaceLocale()
{
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    if (!LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name, LOCALE_NAME_MAX_LENGTH, 0))
        return {};
    std::string locale = narrow(name);
    for (char& c : locale)
        if (c == '-')
            c = '_';
    return locale;
}

} // namespace

// Variables set by hand (as in a console) win; otherwise the user's display language is LANG.
sLocaleVariables readLocaleVariables()
{
    sLocaleVariables variables{orEmpty(std::getenv("LANGUAGE")), orEmpty(std::getenv("LC_ALL")),
                               orEmpty(std::getenv("LC_MESSAGES")), orEmpty(std::getenv("LANG"))};
    if (variables.all.empty() && variables.messages.empty() && variables.lang.empty())
        variables.lang = userInterfaceLocale();
    return variables;
}

} // namespace os
