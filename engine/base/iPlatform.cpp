/*
 * Keeps the chosen language and a folder name read once.
 */
#include "engine/base/iPlatform.h"

#include "engine/base/Language.h"

#include <utility>

void iPlatform::setLanguages(const RBS::String& list) { m_language = Language::firstOf(list); }

// The exchange empties the member while returning its old value.
RBS::String iPlatform::takeSetAsideStore() { return std::exchange(m_setAsideStore, RBS::String()); }
