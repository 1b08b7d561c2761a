#include "engine/base/iPlatform.h"

#include "engine/base/Language.h"

void iPlatform::setLanguages(const RBS::String& list) { m_language = Language::firstOf(list); }
