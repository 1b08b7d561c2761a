/*
 * Picks the start language from three sources in falling priority: the user's setting, the locale
 * and the data folder's default. The read functions gather the inputs, localeLanguages turns
 * environment values into an ordered wish list, and choose decides from its arguments alone.
 * readStartLanguage ties them together and keeps the offered languages in a variable that
 * getStartOfferedLanguages exposes.
 */
#include "engine/files/LanguageChoice.h"

#include "engine/base/Exception.h"
#include "engine/base/Language.h"
#include "engine/base/iFileManager.h"
#include "engine/files/Ini.h"
#include "engine/files/Settings.h"
#include "engine/files/StringManager.h"

#include <algorithm>
#include <sstream>

namespace LanguageChoice {

namespace {

bool isCLocale(const std::string& name) { return name == "C" || name == "POSIX"; }

// "de_AT" and "de" of "de_AT.UTF-8@euro"; the name alone when it has no territory.
void addLanguagesOf(const std::string& name, std::vector<RBS::String>& out)
{
    const std::string withTerritory = name.substr(0, name.find_first_of(".@"));
    const size_t underscore = withTerritory.find('_');
    if (underscore != std::string::npos)
        out.push_back(RBS::String::fromUtf8(withTerritory));
    // Without an underscore the position is npos and substr takes the whole name. An empty name
    // adds nothing, so "fr::en" in a list reads like "fr:en".
    const std::string language = withTerritory.substr(0, underscore);
    if (!language.empty())
        out.push_back(RBS::String::fromUtf8(language));
}

bool contains(const std::vector<RBS::String>& list, const RBS::String& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// What the last start found the tables offer.
std::vector<RBS::String> g_startOffered;

} // namespace

std::vector<RBS::String> localeLanguages(const os::sLocaleVariables& locale)
{
    std::vector<RBS::String> languages;
    const std::string& messages =
        !locale.all.empty() ? locale.all : (!locale.messages.empty() ? locale.messages : locale.lang);
    // Tested on the chosen variable only: LC_ALL "C" ends the search even when LANG names a
    // language, and LANGUAGE is then ignored too.
    if (messages.empty() || isCLocale(messages))
        return languages;
    if (locale.language.empty())
    {
        addLanguagesOf(messages, languages);
        return languages;
    }
    // The list replaces the locale's own language: LANG "de_DE" with LANGUAGE "fr:en" asks for fr
    // and en, not de.
    std::istringstream entries(locale.language);
    for (std::string entry; std::getline(entries, entry, ':');)
    {
        if (isCLocale(entry))
            break;
        addLanguagesOf(entry, languages);
    }
    return languages;
}

RBS::String choose(const sSources& sources)
{
    const RBS::String own = Language::firstOf(sources.own);
    if (contains(sources.offered, own))
        return own;
    // Names must match exactly, which is why the bare language follows the one with territory:
    // with en and de offered, de_AT fails and de is taken.
    for (const RBS::String& wanted : sources.wanted)
        if (contains(sources.offered, wanted))
            return wanted;
    // Not checked against the offered languages, so a start without readable tables still gets the
    // default.
    return Language::firstOf(sources.fallback);
}

std::vector<RBS::String> readOfferedLanguages()
{
    iFileManager* files = iFileManager::getInstance();
    if (!files || !files->exists(cStringManager::kMainFile))
        return {};
    // A damaged table is the string table's to report, when it loads it.
    const Debug::UnloggedScope unlogged;
    try
    {
        std::vector<RBS::String> offered = cStringManager::readLanguages(cStringManager::kMainFile);
        if (files->exists(cStringManager::kExtraFile))
        {
            const std::vector<RBS::String> extra = cStringManager::readLanguages(cStringManager::kExtraFile);
            // Erasing keeps the main table's order: en, de, fr against de, en leaves en, de.
            std::erase_if(offered, [&extra](const RBS::String& language) { return !contains(extra, language); });
        }
        return offered;
    }
    catch (const Debug::Exception&)
    {
        return {};
    }
}

RBS::String readOwnChoice()
{
    if (!iFileManager::getInstance()->exists(cSettings::kUserFile))
        return RBS::String();
    // A damaged file is the settings' to report and set aside.
    const Debug::UnloggedScope unlogged;
    try
    {
        // The result is copied out before the temporary document dies, so this function must keep
        // returning by value.
        return cIni(cSettings::kUserFile).getValue(kSection, kKey);
    }
    catch (const Debug::Exception&)
    {
        return RBS::String();
    }
}

RBS::String readDataFolderLanguage() { return cIni(cSettings::kDefaultsFile).getValue(kSection, kKey); }

RBS::String readStartLanguage()
{
    // Read first because it may throw; the kept list is then still that of the previous start.
    const RBS::String fallback = readDataFolderLanguage();
    g_startOffered = readOfferedLanguages();
    return choose({readOwnChoice(), localeLanguages(os::readLocaleVariables()), g_startOffered, fallback});
}

const std::vector<RBS::String>& getStartOfferedLanguages() { return g_startOffered; }

} // namespace LanguageChoice
