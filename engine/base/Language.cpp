/*
 * Routes the language code to the platform when an instance exists and to a file-local string
 * otherwise. Each call looks the platform up anew, so the source of the answer can change between
 * calls.
 */
#include "engine/base/Language.h"

#include "engine/base/iPlatform.h"

namespace Language {

namespace {

// The language while no platform exists.
RBS::String g_language;

} // namespace

RBS::String firstOf(const RBS::String& list)
{
    const uint32_t comma = list.find(RBS::String::Unit(','));
    // For " de,en" the comma is at 3 and the piece " de" trims to "de".
    return (comma == RBS::String::npos ? list : list.substr(0, comma)).trim();
}

void setLanguages(const RBS::String& list)
{
    if (iPlatform* platform = iPlatform::getInstance())
        platform->setLanguages(list);
    else
        g_language = firstOf(list);
}

RBS::String getLanguage()
{
    const iPlatform* platform = iPlatform::getInstance();
    return platform ? platform->getLanguage() : g_language;
}

RBS::String getTextLanguage()
{
    const RBS::String language = getLanguage();
    return language.isEmpty() ? RBS::String("en") : language;
}

} // namespace Language
