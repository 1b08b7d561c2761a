#include "engine/base/Language.h"


namespace Language {

namespace {

RBS::String g_language;

} // namespace

void setLanguages(const RBS::String& list)
{
    const uint32_t comma = list.find(RBS::String::Unit(','));
    g_language = (comma == RBS::String::npos ? list : list.substr(0, comma)).trim();
}

RBS::String getLanguage() { return g_language; }

} // namespace Language
