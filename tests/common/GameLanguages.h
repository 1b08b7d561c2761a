#pragma once

#include <string>

namespace test {

// A language of the game: its code (a string-table column) and its name in its own words, which
// the options dialog's language button shows in every language.
struct sGameLanguage
{
    std::string code;
    std::string ownName;
};

// The game's languages in the order of the string tables' columns.
inline const sGameLanguage kGameLanguages[] = {
    {"en", "English"}, {"de", "Deutsch"},  {"fr", "Français"},
    {"es", "Español"}, {"it", "Italiano"}, {"pt", "Português (Brasil)"},
    {"pl", "Polski"},  {"ru", "Русский"},
};

} // namespace test
