#pragma once

#include "engine/base/String.h"
#include "engine/os/LocaleVariables.h"

#include <vector>

// Which language the game starts in: the player's own choice ("language" in section "Game" of the
// user's config.ini, written by the options dialog) when the string tables offer it; else the first
// language of the locale that they offer; else the data folder's "language" of section "Game" of
// config/config.ini. The tables offer the languages that both of them (xml/strings.xml and, when the
// data folder has it, the extra campaign's) have a column for.
namespace LanguageChoice {

constexpr const char* kSection = "Game";
constexpr const char* kKey = "language";

// The languages the locale asks for, best first, as gettext reads the variables: LC_ALL, else
// LC_MESSAGES, else LANG (the first that is not empty) names the locale, none of them the C locale;
// under the C locale ("C" or "POSIX") no language is asked for. Otherwise LANGUAGE, when not empty,
// lists the languages (separated by ":", a "C" or "POSIX" entry ends the list), else the locale does.
// Each name gives its language with territory ("de_AT" of "de_AT.UTF-8@euro") and then the bare
// language ("de").
std::vector<RBS::String> localeLanguages(const os::sLocaleVariables& locale);

struct sSources
{
    RBS::String own;                  // the user's setting, possibly empty or a list
    std::vector<RBS::String> wanted;  // localeLanguages
    std::vector<RBS::String> offered; // readOfferedLanguages
    RBS::String fallback;             // the data folder's setting, possibly empty or a list
};

// The first piece of the own choice when offered, else the first wanted language offered, else the
// first piece of the fallback (Language::firstOf).
RBS::String choose(const sSources& sources);

// The languages both string tables have a column for, in the main table's order; none without a file
// manager, when the main table is missing, or when either table cannot be read (the string table
// reports that when it loads).
std::vector<RBS::String> readOfferedLanguages();

// The player's own choice in the user's config.ini; empty without the file or the key, and when the
// file is damaged (the settings report that and set the file aside).
RBS::String readOwnChoice();

// "language" of section "Game" of the data folder's config/config.ini (untranslated), possibly empty
// or a list. Throws the file manager's error when that file is missing.
RBS::String readDataFolderLanguage();

// choose over the user's and the data folder's config.ini, the environment and the string tables;
// keeps the languages the tables offer for getStartOfferedLanguages.
RBS::String readStartLanguage();
// The languages the tables offered at the last readStartLanguage (the tables do not change while the
// program runs); none before it.
const std::vector<RBS::String>& getStartOfferedLanguages();

} // namespace LanguageChoice
