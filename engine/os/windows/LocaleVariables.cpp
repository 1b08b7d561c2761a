#include "engine/os/LocaleVariables.h"

#include "engine/os/windows/WideText.h"

#include <windows.h>

namespace os {

namespace {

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

// Windows names the language itself: the user's display language is LANG. Variables of a Unix shell
// (a console, Wine) do not override it.
sLocaleVariables readLocaleVariables() { return {{}, {}, {}, userInterfaceLocale()}; }

} // namespace os
