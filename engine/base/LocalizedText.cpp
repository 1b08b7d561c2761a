/*
 * Turns a text key into display text: the string manager answers when one exists, else the first
 * matching fallback entry, else the key itself.
 */
#include "engine/base/Format.h"

#include "engine/base/iStringManager.h"

using RBS::String;

namespace {

// Only a view: the caller's table must outlive every lookup.
std::span<const sFallbackText> g_fallbackTexts;

} // namespace

void setFallbackTexts(std::span<const sFallbackText> texts) { g_fallbackTexts = texts; }

String getLocalizedText(const String& key)
{
    if (iStringManager* manager = iStringManager::getInstance())
        return manager->getString(key);
    for (const sFallbackText& fallback : g_fallbackTexts)
        if (key == fallback.key)
            return String::fromUtf8(fallback.text);
    return key;
}

String getLocalizedText(const String& key, unsigned n) { return RBS::format(getLocalizedText(key), n); }
